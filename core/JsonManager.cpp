/*
 * Loads the text table for the device's language at creation and answers key lookups from it. A
 * missing table or entry yields the key itself, so a failed load shows up as raw keys on screen.
 */
#include "core/JsonManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace core {
namespace {
constexpr std::string_view kLanguageTable = "Language";
}  // namespace

void JsonManager::onCreate() {
  if (!instance_.claim(*this)) return;
  Load(world().device().language == "ko" ? "Language_KR" : "Language_EN");
  world().keepAcrossScenes(gameObject());
}

void JsonManager::onDestroy() {
  instance_.release(*this);
}

void JsonManager::Load(std::string_view resourceName) {
  const std::string path = "lang/" + std::string(resourceName);
  std::optional<eng::Json> doc = eng::resources::loadJson(path);
  if (!doc) {
    eng::log::error("language table \"{}\" could not be loaded", path);
    return;
  }
  // lookup takes element 0 without checking, so a document of another shape must be turned away
  // before it is stored.
  if (!doc->is_array() || doc->empty() || !(*doc)[0].is_object()) {
    eng::log::error("language table \"{}\" is not an array starting with an object", path);
    return;
  }
  dic_Data.insert_or_assign(std::string(kLanguageTable), std::move(*doc));
}

std::string JsonManager::lookup(std::string_view key) {
  if (auto table = dic_Data.find(kLanguageTable); table != dic_Data.end()) {
    const eng::Json& texts = table->second[0];
    if (auto it = texts.find(key); it != texts.end() && it->is_string())
      return it->get<std::string>();
  }
  // emplace reports an insertion only the first time a key is seen, so a text looked up repeatedly
  // warns once.
  if (reportedMissing_.emplace(key).second)
    eng::log::warning("language text \"{}\" is missing", key);
  return std::string(key);
}

}  // namespace core
