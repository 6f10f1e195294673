/*
 * Expands the registry's patterns and joins them with its plain names into one list of full keys.
 */
#include "core/LanguageKeys.h"

#include "engine/util/Format.h"

namespace core::lang {

std::vector<std::string> expand(const KeyPattern& pattern) {
  std::vector<std::string> keys;
  if (!pattern.names.empty()) {
    for (std::string_view name : pattern.names)
      keys.push_back(eng::format(pattern.pattern, name));
    return keys;
  }
  // Both ends count: EPIC_SKILL_{0} with 1 and 5 gives five keys, while the default 0 to -1 gives
  // none.
  for (int i = pattern.first; i <= pattern.last; ++i)
    keys.push_back(eng::format(pattern.pattern, i));
  return keys;
}

std::vector<std::string> allLanguageKeys() {
  std::vector<std::string> keys(std::begin(kFixedKeys), std::end(kFixedKeys));
  for (const KeyPattern& p : kPatternKeys) {
    std::vector<std::string> more = expand(p);
    keys.insert(keys.end(), more.begin(), more.end());
  }
  // Duplicates stay: EPIC is also a fixed key, so it appears twice.
  keys.insert(keys.end(), std::begin(kItemGradeNames), std::end(kItemGradeNames));
  keys.insert(keys.end(), std::begin(kSkillNames), std::end(kSkillNames));
  return keys;
}

}  // namespace core::lang
