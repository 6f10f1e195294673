/*
 * Finds the data folder and reads text and JSON from it. loadJson() goes through loadText(), which
 * goes through find(), where names are checked and resolved against the root. The root is shared
 * state, settled on first use and replaced by setRoot().
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace eng::resources {
namespace fs = std::filesystem;
namespace {

fs::path& rootRef() {
  // The search runs once, on first use, so changing the application identity or its environment
  // variable afterwards does not move the root.
  static fs::path r = search();
  return r;
}

bool safeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  // Compares whole path components, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
}

}  // namespace

fs::path search() {
  const AppIdentity& app = appIdentity();
  if (!app.dataDirVariable.empty())
    if (const char* env = std::getenv(app.dataDirVariable.c_str()); env && *env) return env;
  const fs::path exe = paths::executable().parent_path();
  // Order matters: the first candidate that is a directory wins, and the application's extra
  // folders come last.
  std::vector<fs::path> candidates{exe / ".." / app.dataDirName, exe / app.dataDirName};
  if (!app.name.empty()) candidates.push_back(exe / ".." / "share" / app.name / app.dataDirName);
  candidates.insert(candidates.end(), app.moreDataDirs.begin(), app.moreDataDirs.end());
  std::error_code ec;
  for (const auto& c : candidates)
    if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec);
  return {};
}

const fs::path& root() {
  return rootRef();
}
void setRoot(fs::path dir) {
  rootRef() = std::move(dir);
}

std::optional<fs::path> find(std::string_view name) {
  if (!safeName(name)) {
    log::warning("resource name \"{}\" is not inside the data folder", name);
    return std::nullopt;
  }
  std::error_code ec;
  const fs::path base = root() / fs::path(name);
  // The exact name is tried first. The extension is then appended, not substituted, so "a.b" leads
  // to "a.b.json" and then "a.b.txt".
  if (fs::is_regular_file(base, ec)) return base;
  for (const char* ext : {".json", ".txt"}) {
    fs::path p = base;
    p += ext;
    if (fs::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> loadText(std::string_view name) {
  const auto path = find(name);
  if (!path) {
    log::warning("resource \"{}\" not found under {}", name, root().string());
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    log::warning("resource \"{}\" cannot be read", path->string());
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<Json> loadJson(std::string_view name, std::string* parseError) {
  const auto text = loadText(name);
  // A missing or unreadable file has already been logged, and parseError is left untouched.
  if (!text) return std::nullopt;
  try {
    return Json::parse(*text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    if (parseError)
      *parseError = e.what();
    else
      log::warning("resource \"{}\" is not valid JSON: {}", name, e.what());
    return std::nullopt;
  }
}

}  // namespace eng::resources
