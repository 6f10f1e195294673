/*
 * Checks the start-up data from the outside in: the root folder, then the required files, then the
 * content of the boss templates. The first problem found ends the check and becomes the message.
 */
#include "app/DataCheck.h"

#include <filesystem>

#include "app/GameIdentity.h"
#include "battle/BossTemplates.h"
#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"

namespace app {
namespace {

// Without these the game cannot draw, sound or build its scene.
constexpr const char* kRequired[] = {
    "art/style",   "art/sprites", "art/fonts",      "art/particles", "art/sorting_layers",
    "sound/clips", "sound/music", "battle/enemies", "battle/tower",  "hero/hero",
};

}  // namespace

std::string checkGameData() {
  const std::filesystem::path& root = eng::resources::root();
  std::error_code ec;
  // The error_code overload keeps a file system error from throwing; an unreadable path simply
  // counts as no folder.
  if (!root.empty() && !std::filesystem::is_directory(root, ec))
    return "no data folder at " + root.string();
  if (root.empty())
    return "no data folder: expected " +
           (eng::paths::executable().parent_path().parent_path() / eng::appIdentity().dataDirName)
               .string() +
           " (or one named by " + eng::appIdentity().dataDirVariable + ")";
  const std::filesystem::path exeDir = eng::paths::executable().parent_path();
  // Looks for a data folder next to the binary or one level up: for /x/bin/game, /x/bin/data or
  // /x/data. Either one suppresses the source tree notice below, even when the root in use is
  // elsewhere.
  const bool beside = std::filesystem::is_directory(exeDir / ".." / "data", ec) ||
                      std::filesystem::is_directory(exeDir / "data", ec);
  if (!beside && std::filesystem::equivalent(root, sourceDataDir(), ec))
    eng::log::info("data: the source tree's {} (a build-tree binary)", root.string());
  for (const char* name : kRequired)
    if (!eng::resources::find(name))
      return "the data file " + std::string(name) + ".json is missing from " + root.string();
  // A boss that lacks a field would fail mid-climb; the start stops here instead.
  if (std::string bad = battle::CheckBossTemplates(); !bad.empty())
    return "enemy templates: " + bad;
  return {};
}

}  // namespace app
