#include "app/GameIdentity.h"

#include "engine/core/Paths.h"

namespace app {

bool isBuildTreeBinary() {
  const std::filesystem::path exe = eng::paths::executable();
  if (exe.empty()) return false;
  const auto rel = exe.lexically_relative(FIVETOWERS_BUILD_DIR);
  return !rel.empty() && *rel.begin() != "..";
}

const char* sourceDataDir() {
  return FIVETOWERS_SOURCE_DATA_DIR;
}

eng::AppIdentity gameIdentity() {
  eng::AppIdentity id;
  id.name = "fivetowers";
  id.dataDirName = "data";
  id.dataDirVariable = "FIVETOWERS_RESOURCES";
  id.fontDirVariable = "FIVETOWERS_FONT_DIR";
  id.moreDataDirs = {FIVETOWERS_INSTALL_DATA_DIR};
  // The source tree's data only for a binary still in its build tree: an installed or copied
  // binary with no data beside it must say so, not play with whatever the source tree holds.
  if (isBuildTreeBinary()) id.moreDataDirs.emplace_back(sourceDataDir());
  return id;
}

}  // namespace app
