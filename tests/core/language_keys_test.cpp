// The language tables hold every key the code may look up, in both languages, with texts that
// callers can fill the same way in either language.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "core/LanguageKeys.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/util/Format.h"

namespace {

// Checks the two language tables against the keys registered in code and against each other. This
// loader parses a table once and hands out a reference to the cached object, which the tests walk
// through. Some tests run once per language; others compare both tables or examine the key
// registry alone. Together they catch a missing text, a broken placeholder or a key that only one
// language has.
const eng::Json& table(const std::string& name) {
  // A std::map keeps its elements in place when others are added, so a caller can hold references
  // to both tables at once.
  static std::map<std::string, eng::Json> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    std::optional<eng::Json> doc = eng::resources::loadJson("lang/" + name);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(doc && doc->is_array() && !doc->empty() && (*doc)[0].is_object()) << name;
    // If the file did not load or is not a filled array, an empty object is cached, so later tests
    // report missing keys instead of reading a null document.
    it = cache
             .emplace(name,
                      doc && doc->is_array() && !doc->empty() ? (*doc)[0] : eng::Json::object())
             .first;
  }
  return it->second;
}

// The argument numbers a text uses: "{1:F1} of {0}" gives {"0", "1"}; "{{" is a literal brace.
std::set<std::string> placeholders(const std::string& text) {
  std::set<std::string> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      // Together with the loop's own step this passes both braces, so "{{0}}" yields no
      // placeholder.
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    // The cast matters for Korean text: its UTF-8 bytes can be negative as char, which isdigit
    // must not be given.
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
      ++end;
    // Needs at least one digit and a closing brace somewhere after it, so "{x}" and an unclosed
    // "{0" are left out.
    if (end > i + 1 && text.find('}', end) != std::string::npos)
      out.insert(text.substr(i + 1, end - i - 1));
  }
  // Being a set, it ignores order and repeats: a translation may move {1} before {0}.
  return out;
}

class LanguageTables : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageTables, HoldEveryKeyTheCodeLooksUp) {
  const eng::Json& texts = table(GetParam());
  int missing = 0;
  for (const std::string& key : core::lang::allLanguageKeys()) {
    auto it = texts.find(key);
    if (it == texts.end() || !it->is_string() || it->get<std::string>().empty()) {
      // Records the failure and goes on, so one run lists all the missing keys.
      ADD_FAILURE() << GetParam() << " lacks a text for \"" << key << "\"";
      ++missing;
    }
  }
  EXPECT_EQ(missing, 0);
}

TEST_P(LanguageTables, TextsFormatWithoutFaults) {
  // Callers fill {0}.. {2} with numbers or names; a broken placeholder would log a warning.
  eng::testing::LogCapture logs;
  // The formatted text is thrown away; only what formatting logs is of interest.
  for (const auto& [key, text] : table(GetParam()).items())
    (void)eng::format(text.get<std::string>(), 1234, 5, std::string("x"));
  for (const auto& line : logs.lines())
    EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageTables,
                         ::testing::Values("Language_KR", "Language_EN"));

TEST(LanguageTables, BothLanguagesHaveTheSameKeysAndPlaceholders) {
  const eng::Json& kr = table("Language_KR");
  const eng::Json& en = table("Language_EN");
  for (const auto& [key, text] : kr.items()) {
    // ASSERT stops the test before en[key] is read for a key that English lacks.
    ASSERT_TRUE(en.contains(key)) << "only Korean has \"" << key << "\"";
    EXPECT_EQ(placeholders(text.get<std::string>()), placeholders(en[key].get<std::string>()))
        << key;
  }
  // The first loop has compared the shared keys, so this one only looks for extra English ones.
  for (const auto& [key, text] : en.items())
    EXPECT_TRUE(kr.contains(key)) << "only English has \"" << key << "\"";
}

TEST(LanguageTables, CountTextsHoldOneDigitOneForTheCallerToReplace) {
  // The reward popups show these with every "1" replaced by the amount granted.
  for (const char* name : {"Language_KR", "Language_EN"})
    for (const char* key : {"AD_BOX_MESSAGE", "FLOOR_REWARD_ARMOR_MESSAGE",
                            "FLOOR_REWARD_SHIELD_MESSAGE", "GET_WEAPON_HIGH_BOX"}) {
      const std::string text = table(name)[key].get<std::string>();
      // With a second "1" the amount would appear twice: "1 of 10" with 5 granted would read "5 of
      // 50".
      EXPECT_EQ(std::count(text.begin(), text.end(), '1'), 1) << name << " " << key;
    }
}

TEST(LanguageKeyRegistry, ListsEachFixedKeyOnce) {
  std::set<std::string_view> seen;
  for (std::string_view key : core::lang::kFixedKeys)
    EXPECT_TRUE(seen.insert(key).second) << key;
  // Checked at compile time: only a complete key or pattern matches, not one that is a character
  // longer or lacks its placeholder.
  static_assert(core::lang::isFixedKey("QUIT"));
  static_assert(!core::lang::isFixedKey("QUIT_"));
  static_assert(core::lang::isPatternKey("TOWER_NAME_{0}"));
  static_assert(!core::lang::isPatternKey("TOWER_NAME_"));
}

TEST(LanguageKeyRegistry, ExpandsPatternsByNumberAndByName) {
  struct Case {
    const char* pattern;
    std::size_t count;
    const char* first;
    const char* last;
  };
  // Number ranges include both ends and need not start at 0: EPIC_SKILL runs from 1 to 5.
  const Case cases[] = {
      {"TUTORIAL1_{0}", 7, "TUTORIAL1_0", "TUTORIAL1_6"},
      {"TUTORIAL2_{0}", 13, "TUTORIAL2_0", "TUTORIAL2_12"},
      {"EPIC_SKILL_{0}", 5, "EPIC_SKILL_1", "EPIC_SKILL_5"},
      {"TALENT_{0}_DISCRIPTION", 18, "TALENT_ATTACK_DAMAGE_UP_DISCRIPTION",
       "TALENT_SHIELD_PUSH_DISCRIPTION"},
  };
  for (const Case& c : cases) {
    const auto it =
        std::find_if(std::begin(core::lang::kPatternKeys), std::end(core::lang::kPatternKeys),
                     [&](const auto& p) { return p.pattern == c.pattern; });
    ASSERT_NE(it, std::end(core::lang::kPatternKeys)) << c.pattern;
    const std::vector<std::string> keys = core::lang::expand(*it);
    // ASSERT, because front() and back() below must not be called on an empty list.
    ASSERT_EQ(keys.size(), c.count) << c.pattern;
    EXPECT_EQ(keys.front(), c.first);
    EXPECT_EQ(keys.back(), c.last);
  }
}

}  // namespace
