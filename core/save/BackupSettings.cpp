/*
 * Loads the backup addresses field by field over the built-in defaults.
 */
#include "core/save/BackupSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace core {

BackupSettings BackupSettings::load() {
  BackupSettings s;
  const std::optional<eng::Json> doc = eng::resources::loadJson("settings/backup");
  if (!doc || !doc->is_object()) {
    eng::log::warning("backup settings missing; using the defaults");
    return s;
  }
  // A field that is not text counts as missing and keeps its default, while an empty text does
  // replace it.
  auto read = [&doc](const char* name, std::string& out) {
    if (auto it = doc->find(name); it != doc->end() && it->is_string())
      out = it->get<std::string>();
  };
  read("baseUrl", s.baseUrl);
  read("url", s.url);
  read("urlSave", s.urlSave);
  read("urlLoad", s.urlLoad);
  return s;
}

}  // namespace core
