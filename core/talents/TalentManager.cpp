/*
 * Answers questions about talents by joining the list given at construction with the levels kept
 * in the preference store. Lookups go through entry(), which turns a bad index or an empty list
 * into null and so into 0 or an empty text. Levels are read from the store through GetLevel on
 * every call, so a change there shows at once in values, descriptions and weights.
 */
#include "core/talents/TalentManager.h"

#include <algorithm>

#include "core/JsonManager.h"
#include "core/LanguageKeys.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/core/Log.h"
#include "engine/util/Format.h"
#include "engine/util/Numbers.h"

namespace core {
namespace {

// The value's percent in seven significant digits, so 0.15 reads "15", not "15.0000006".
constexpr int kPercentDigits = 7;

// The cast indexes the name table without a bounds check, so callers look the talent up with
// entry() first.
std::string_view memberName(TALENT t) {
  return lang::kTalentNames[static_cast<std::size_t>(t)];
}

}  // namespace

TalentManager::TalentManager(std::optional<std::vector<Talent>> talents) {
  if (talents) defaultTalents = std::move(*talents);
}

void TalentManager::onCreate() {
  if (!instance_.claim(*this)) return;
  if (defaultTalents.empty())
    eng::log::warning("TalentManager: no talent list; every talent reads 0");
}

void TalentManager::onDestroy() {
  instance_.release(*this);
}

const Talent* TalentManager::entry(int num) const {
  if (num < 0 || num >= static_cast<int>(defaultTalents.size())) return nullptr;
  return &defaultTalents[static_cast<std::size_t>(num)];
}

int TalentManager::storedLevel(const Talent& t) const {
  return Prefs(store_.store(world())).get(keys::TALENT(memberName(t.type)));
}

int TalentManager::GetLevel(TALENT talent) const {
  const Talent* t = entry(static_cast<int>(talent));
  if (!t) return 0;
  const int stored = storedLevel(*t);
  // Clamping changes only what is read; the store keeps its number. With a maximum of 10, a stored
  // 12 reads as 10 and a stored -3 as 0.
  const int level = std::clamp(stored, 0, t->maxLevel);
  bool& warned = warned_[static_cast<std::size_t>(talent)];
  if (level != stored && !warned) {
    warned = true;
    eng::log::warning("TalentManager: stored level {} of \"TALENT_{}\" reads as {}", stored,
                      memberName(talent), level);
  }
  return level;
}

int TalentManager::GetMaxLevel(TALENT talent) const {
  const Talent* t = entry(static_cast<int>(talent));
  return t ? t->maxLevel : 0;
}

float TalentManager::GetValue(TALENT talent) const {
  const Talent* t = entry(static_cast<int>(talent));
  const int level = GetLevel(talent);
  // Level 0 needs its own answer, since the formula would give defaultValue minus addValue. With
  // 0.05 and 0.02, level 3 gives 0.05 + 0.02 x 2 = 0.09.
  if (!t || level <= 0) return 0;
  return t->defaultValue + t->addValue * static_cast<float>(level - 1);
}

int TalentManager::GetTotalLevel() const {
  int total = 0;
  for (const Talent& t : defaultTalents)
    total += GetLevel(t.type);
  return total;
}

std::string TalentManager::GetName(int num) const {
  const Talent* t = entry(num);
  if (!t) return {};
  JsonManager* texts = JsonManager::instance();
  return texts ? texts->GetLanguageText("TALENT_{0}", memberName(t->type))
               : eng::format("TALENT_{0}", memberName(t->type));
}

std::string TalentManager::GetDiscription(int num) const {
  const Talent* t = entry(num);
  if (!t) return {};
  JsonManager* texts = JsonManager::instance();
  // Formatting happens twice: the first pass builds the text key from the member name, the second
  // puts the percent into the text found. Without a JsonManager the key itself is the pattern, and
  // having no placeholder it shows no number.
  const std::string pattern =
      texts ? texts->GetLanguageText("TALENT_{0}_DISCRIPTION", memberName(t->type))
            : eng::format("TALENT_{0}_DISCRIPTION", memberName(t->type));
  return eng::format(pattern, eng::formatFloat(GetValue(t->type) * 100, kPercentDigits));
}

std::string TalentManager::GetIcon(TALENT talent) const {
  const Talent* t = entry(static_cast<int>(talent));
  return t ? t->icon : std::string();
}

void TalentManager::TalentLevelUp(int num) {
  const Talent* t = entry(num);
  if (!t) return;
  const int level = GetLevel(t->type);
  if (level >= t->maxLevel) return;
  // Counts from the clamped level, so a stored -3 becomes 1, and writing replaces the out-of-range
  // number.
  Prefs(store_.store(world())).set(keys::TALENT(memberName(t->type)), level + 1);
}

int TalentManager::ball(int num) const {
  const Talent* t = entry(num);
  return t ? TalentBall(t->maxLevel, GetLevel(t->type)) : 0;
}

int TalentManager::totalBall() const {
  // The fixed 10 stands in for entry 0, whatever its level or maximum. With two more entries of
  // maximum 20 and 10, both below it, the total is 10 + 10 + 5 = 25, and it drops to 15 once the
  // first of them is full. An empty list still gives 10.
  int total = 10;
  for (int i = 1; i < static_cast<int>(defaultTalents.size()); ++i)
    total += ball(i);
  return total;
}

}  // namespace core
