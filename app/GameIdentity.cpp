#include "app/GameIdentity.h"

namespace app {

eng::AppIdentity gameIdentity() {
  eng::AppIdentity id;
  id.name = "fivetowers";
  id.dataDirName = "data";
  id.dataDirVariable = "FIVETOWERS_RESOURCES";
  id.fontDirVariable = "FIVETOWERS_FONT_DIR";
  id.moreDataDirs = {FIVETOWERS_INSTALL_DATA_DIR, FIVETOWERS_SOURCE_DATA_DIR};
  return id;
}

}  // namespace app
