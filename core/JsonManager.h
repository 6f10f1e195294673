#pragma once
// The language table of the run: loaded once, when "Main" is first entered, in the device's
// language (Korean for "ko", English for any other), and kept across scene loads. Every text
// the player reads is looked up here by key.
//
// The first manager created is `instance()`; a later one (from the next load of "Main") destroys
// its own object at once, so give the manager an object of its own.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/LanguageKey.h"
#include "core/ManagerInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/util/Format.h"

namespace core {

class JsonManager : public eng::Component {
 public:
  static JsonManager* instance() { return instance_.get(); }

  // The text of a key. A key the table lacks gives the key itself and is logged once.
  std::string GetLanguageText(lang::Key key) { return lookup(key.text()); }
  std::string GetLanguageText(const lang::DataKey& key) { return lookup(key.text()); }
  // The text of the key made by filling the pattern's {0} with `value` (a number or a name).
  template <typename T>
  std::string GetLanguageText(lang::Pattern pattern, const T& value) {
    return lookup(eng::format(pattern.text(), value));
  }

  // Reads the table resource "lang/<resourceName>" and keeps it as the "Language" table. The
  // resource is a JSON array whose first element maps each key to its text.
  void Load(std::string_view resourceName);

  // Parsed tables by name; "Language" is the one lookups read.
  std::map<std::string, eng::Json, std::less<>> dic_Data;

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  std::string lookup(std::string_view key);
  std::set<std::string, std::less<>> reportedMissing_;
  static inline ManagerInstance<JsonManager> instance_;
};

}  // namespace core
