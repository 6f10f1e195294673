/*
 * Works out the user data folder from the environment, and the program's own path from /proc,
 * which ties executable() to Linux.
 */
#include "engine/core/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/core/AppIdentity.h"

namespace eng::paths {

std::filesystem::path defaultUserDataDir() {
  const std::string& appName = appIdentity().name;
  const std::filesystem::path folder =
      appName.empty() ? executable().filename() : std::filesystem::path(appName);
  // A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / folder;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    // Without HOME the account database supplies the home directory; the last resort is the
    // working directory.
    if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
  }
  return std::filesystem::path(home ? home : ".") / ".local" / "share" / folder;
}

std::filesystem::path executable() {
  std::array<char, 4096> buf{};
  // readlink() adds no terminator, so the returned count sets the string's length.
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  return std::string(buf.data(), static_cast<std::size_t>(n));
}

}  // namespace eng::paths
