#include "engine/core/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace eng::paths {

std::filesystem::path defaultUserDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "fivetowers";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
  }
  return std::filesystem::path(home ? home : ".") / ".local" / "share" / "fivetowers";
}

}  // namespace eng::paths
