/*
 * Works out what weapon upgrades cost, give back and change, and builds the texts the inventory
 * shows. The numbers come from an UpgradeTuning, normally taken once from CurrentTuning and handed
 * to each formula, so the formulas themselves read no global data. ApplyLevelUp is the one
 * function that changes a weapon. It clears the enchant and the souls, so LevelUpRefund must be
 * asked before it. For dismantling, DismantleTargets lists the indices, DismantleYield sums their
 * souls and EquipedAfterRemoval corrects the equipped index afterwards.
 */
#include "ui/inventory/UpgradeFormulas.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "core/items/DevilPowerBonus.h"
#include "engine/util/Format.h"
#include "engine/util/Numbers.h"

namespace ui::upgrade {

namespace {

template <std::size_t N>
void copyInto(std::array<float, N>& to, const std::vector<float>& from) {
  // A data list that is too short leaves the remaining entries at their defaults; extra values are
  // ignored.
  for (std::size_t i = 0; i < N && i < from.size(); ++i)
    to[i] = from[i];
}

int floorToInt(float v) {
  return static_cast<int>(std::floor(v));
}

// Limits the grade to the table's size: with four entries, grade 5 uses entry 3.
int gradeIndex(core::ITEM_GRADE g, int count) {
  return std::clamp(core::toInt(g), 0, count - 1);
}

// Souls an enchanted weapon gives back, as the dismantle split keeps them.
int keptSouls(const core::Weapon& w, const UpgradeTuning& t) {
  return w.getSoul(t.destroySplitFactor);
}

}  // namespace

// rerollGradeFactor is not among the copied values and keeps what UpgradeTuning gives it.
UpgradeTuning TuningFrom(const core::DataManager& data) {
  UpgradeTuning t;
  copyInto(t.damageGradeFactor, data.WEAPON_DAMAGE_GRADE_FACTOR);
  copyInto(t.destroyGradeFactor, data.WEAPON_DESTROY_GRADE_FACTOR);
  t.enchantItemLevelFactor = data.WEAPON_ENCHANT_ITEM_LEVEL_FACTOR;
  t.enchantBigHitRate = data.WEAPON_ENCHANT_BIGHIT_RATE;
  t.enchantBigHitFactor = data.WEAPON_ENCHANT_BIGHIT_FACTOR;
  t.destroySplitFactor = data.WEAPON_DESTROY_SPLIT_FACTOR;
  t.destroyBigHitRate = data.WEAPON_DESTROY_BIGHIT_RATE;
  t.destroyBigHitFactor = data.WEAPON_DESTROY_BIGHIT_FACTOR;
  t.towerFactor = data.WEAPON_TOWER_FACTOR;
  // Sword, spear, claw: ApplyLevelUp indexes these by the weapon type's number, so the order must
  // match WEAPON_TYPE.
  t.baseMin = {data.WEAPON_MIN_DAMAGE_SWORD, data.WEAPON_MIN_DAMAGE_SPEAR,
               data.WEAPON_MIN_DAMAGE_CLAW};
  t.baseMax = {data.WEAPON_MAX_DAMAGE_SWORD, data.WEAPON_MAX_DAMAGE_SPEAR,
               data.WEAPON_MAX_DAMAGE_CLAW};
  return t;
}

UpgradeTuning CurrentTuning() {
  const core::DataManager* data = core::DataManager::instance();
  // Before the data manager exists, the defaults of UpgradeTuning apply.
  return data ? TuningFrom(*data) : UpgradeTuning{};
}

int CardGradeIndex(core::ITEM_GRADE grade) {
  // Grades above the last card grade are priced like the last one.
  return gradeIndex(grade, core::kCardGradeCount);
}

int EnchantPrice(const core::Weapon& w, const UpgradeTuning& t) {
  const float gf = t.damageGradeFactor[static_cast<std::size_t>(CardGradeIndex(w.grade))];
  const float l = static_cast<float>(w.itemLevel);
  // With a grade factor of 1, level 2, enchant 0 and a level factor of 1.1, growth is 1.1^3 =
  // 1.331 and the price 2 * (1.331 + 0.5) = 3.66, rounded to 4.
  const float growth = std::pow(t.enchantItemLevelFactor, static_cast<float>(w.itemLevel + 1));
  return eng::roundToInt(gf * l * (static_cast<float>(w.enchant + 1) * growth + 0.5f));
}

int DismantleYieldOne(const core::Weapon& w, const UpgradeTuning& t) {
  const float df = t.destroyGradeFactor[static_cast<std::size_t>(CardGradeIndex(w.grade))];
  const float y = df * static_cast<float>(w.itemLevel) + static_cast<float>(keptSouls(w, t));
  // Rounded down, but never below one soul: factor 1.5, level 3 and 10 kept souls make 14.5, so
  // 14.
  return std::max(1, floorToInt(y));
}

// Returns ascending indices and never the equipped weapon. An invalid selection gives an empty
// list even with all set, because the selected weapon supplies the grade. Grades 0, 0, 1, 0 with 0
// selected and 3 equipped give {0, 1}.
std::vector<int> DismantleTargets(const std::vector<const core::Weapon*>& list, int selected,
                                  int equiped, bool all) {
  std::vector<int> out;
  const int n = static_cast<int>(list.size());
  if (selected < 0 || selected >= n || !list[static_cast<std::size_t>(selected)]) return out;
  if (!all) {
    if (selected != equiped) out.push_back(selected);
    return out;
  }
  const core::ITEM_GRADE grade = list[static_cast<std::size_t>(selected)]->grade;
  for (int i = 0; i < n; ++i) {
    const core::Weapon* w = list[static_cast<std::size_t>(i)];
    if (w && i != equiped && w->grade == grade) out.push_back(i);
  }
  return out;
}

// The single case does not look at equiped, so a yield here does not mean DismantleTargets would
// release the weapon. The result is at least 1, even when nothing is counted.
int DismantleYield(const std::vector<const core::Weapon*>& list, int selected, int equiped,
                   bool all, float soulUpTalent, const UpgradeTuning& t) {
  int sum = 0;
  if (all) {
    for (int i : DismantleTargets(list, selected, equiped, true))
      sum += DismantleYieldOne(*list[static_cast<std::size_t>(i)], t);
  } else if (selected >= 0 && selected < static_cast<int>(list.size()) &&
             list[static_cast<std::size_t>(selected)]) {
    sum = DismantleYieldOne(*list[static_cast<std::size_t>(selected)], t);
  }
  // The talent is applied to the sum, after each weapon was rounded down: 25 souls with a talent
  // of 0.1 make 27.5, so 27.
  return std::max(1, floorToInt((1 + soulUpTalent) * static_cast<float>(sum)));
}

// Each removed index below the equipped one moves it down a place: 5 with {1, 3, 7} removed
// becomes 3. It expects that the equipped weapon itself was not removed.
int EquipedAfterRemoval(int equiped, const std::vector<int>& removed) {
  const auto before =
      std::count_if(removed.begin(), removed.end(), [equiped](int i) { return i < equiped; });
  return std::max(0, equiped - static_cast<int>(before));
}

int EnchantBigHit(int price, const UpgradeTuning& t) {
  return eng::roundToInt(t.enchantBigHitFactor * static_cast<float>(price));
}

int DismantleBigHit(int souls, const UpgradeTuning& t) {
  return std::max(1, eng::roundToInt(t.destroyBigHitFactor * static_cast<float>(souls)));
}

int RerollPrice(const core::Weapon& w, const UpgradeTuning& t) {
  // Covers all item grades, where the enchant and dismantle formulas stop at the card grades.
  const float gf =
      t.rerollGradeFactor[static_cast<std::size_t>(gradeIndex(w.grade, core::kItemGradeCount))];
  // Each earlier reroll adds a quarter of the base: factor 1 after two rerolls costs 200 * 1.5 =
  // 300.
  return eng::roundToInt(gf * 200 * (1 + 0.25f * static_cast<float>(w.rerollCount)));
}

float GaugeFill(float value, float min, float max) {
  // Written as a negation so that an empty range and a NaN limit both end here, before the
  // division.
  if (!(max > min)) return 0;
  return std::clamp((value - min) / (max - min), 0.0f, 1.0f);
}

int LevelUpRefund(const core::Weapon& w, int newLevel, const UpgradeTuning& t) {
  // Only an enchanted weapon gives a refund.
  if (w.enchant <= 0) return 0;
  const float df = t.destroyGradeFactor[static_cast<std::size_t>(CardGradeIndex(w.grade))];
  // The dismantle formula with the new level in place of the current one, then doubled: factor
  // 1.5, level 4 and 10 kept souls make 16, so 32.
  const float y = df * static_cast<float>(newLevel) + static_cast<float>(keptSouls(w, t));
  return 2 * std::max(1, floorToInt(y));
}

void ApplyLevelUp(core::Weapon& w, const UpgradeTuning& t, core::Draws& draws) {
  // Fixes the picture while the weapon still has its old level, so the changes below cannot alter
  // the look; -1 means no picture was fixed yet.
  if (w.iconNum == -1) w.iconNum = w.spriteIndex();
  const int p = w.itemLevel + 1;
  w.itemLevel = p;
  w.enchant = 0;
  w.totalSoul = 0;
  const auto kind = static_cast<std::size_t>(
      std::clamp(core::toInt(w.weapon_type), 0, core::kWeaponTypeCount - 1));
  // Every grade grows with the HELL factor, and the tower step is P / 6 (integer division).
  const float growth = static_cast<float>(p) * t.damageGradeFactor[3] *
                       std::pow(t.towerFactor, static_cast<float>(p / 6));
  w.minDamage = eng::roundTo1(t.baseMin[kind] * growth);
  w.maxDamage = eng::roundTo1(t.baseMax[kind] * growth);
  // Needs the new limits from the two lines above. Damage is drawn before critical; swapping the
  // draws would change the outcome of a given random sequence.
  w.damage = eng::roundTo1(draws.range(w.minDamage, w.maxDamage));
  // Critical is a fraction: level 10 gives a range from 0.065 to 0.13.
  w.minCritical = 0.05f + static_cast<float>(p) * 0.0015f;
  w.maxCritical = static_cast<float>(p) * 0.003f + 0.1f;
  w.critical = draws.range(w.minCritical, w.maxCritical);
}

int UnlockPrice(int unlockCount) {
  // Computed in long long so a huge count cannot overflow before the clamp. Two unlocks give 3000;
  // from four on the price stays at 5000.
  const long long raw = 1000LL * (static_cast<long long>(unlockCount) + 1);
  return static_cast<int>(std::clamp(raw, 1000LL, 5000LL));
}

std::string EnchantText(int enchant) {
  return enchant >= 1 ? eng::format("+{0}", enchant) : std::string();
}

std::string PowerText(float power) {
  // From 10000 up the decimal is dropped to keep the text short.
  return eng::format(power >= 10000 ? "{0:F0}" : "{0:F1}", power);
}

std::string DamageText(float damage, int enchant) {
  std::string out = eng::format("{0:F1}", damage);
  // Each enchant step adds a tenth of the base damage, shown apart: 50 at enchant 3 reads
  // "50.0+15.0".
  if (enchant > 0) out += eng::format("+{0:F1}", damage * 0.1f * static_cast<float>(enchant));
  return out;
}

std::string CriticalText(float critical) {
  return eng::format("{0:F1}%", critical * 100);
}

const std::string& GradeColorHex(core::ITEM_GRADE grade) {
  // Static, so the returned reference stays valid. The last two digits of each string are the
  // alpha.
  static const std::array<std::string, core::kItemGradeCount> hex{
      "#0088FFFF", "#A600FFFF", "#FF8400FF", "#E91000FF", "#16BD00FF", "#FFF8D4FF"};
  return hex[static_cast<std::size_t>(gradeIndex(grade, core::kItemGradeCount))];
}

std::string LevelLine(int level, core::ITEM_GRADE grade, const std::string& gradeText) {
  return eng::format("Lv.{0} <color={1}>{2}</color>", level, GradeColorHex(grade), gradeText);
}

const char* AttackTypeKey(core::WEAPON_TYPE type) {
  // No default label, so compilers that check enum switches can report a new type; until handled,
  // it reads as a normal attack.
  switch (type) {
    case core::WEAPON_TYPE::SPEAR:
      return "LONG_ATTACK";
    case core::WEAPON_TYPE::CLAW:
      return "DOUBLE_ATTACK";
    case core::WEAPON_TYPE::SWORD:
      break;
  }
  return "NORMAL_ATTACK";
}

namespace {

using RateTable = std::array<std::array<int, 3>, 11>;  // by card number - 1

// One row per card from card 1, one column per passive line; 0 stands for a line without a rate.
constexpr RateTable kArmorRates{{{10, 0, 0},
                                 {10, 0, 0},
                                 {10, 0, 0},
                                 {15, 0, 0},
                                 {25, 0, 0},
                                 {25, 0, 0},
                                 {25, 0, 0},
                                 {50, 10, 0},
                                 {50, 10, 0},
                                 {50, 10, 0},
                                 {100, 10, 0}}};
constexpr RateTable kShieldRates{{{50, 0, 0},
                                  {10, 0, 0},
                                  {3, 0, 0},
                                  {10, 0, 0},
                                  {100, 0, 0},
                                  {20, 0, 0},
                                  {6, 0, 0},
                                  {200, 10, 0},
                                  {30, 10, 0},
                                  {10, 10, 0},
                                  {40, 300, 15}}};

int rateOf(const RateTable& table, int cardNum, int line) {
  // Card 0 has no passive lines.
  if (cardNum < 1 || cardNum > static_cast<int>(table.size()) || line < 0 || line >= 3) return 0;
  return table[static_cast<std::size_t>(cardNum - 1)][static_cast<std::size_t>(line)];
}

}  // namespace

int ArmorPassiveRate(int cardNum, int line) {
  return rateOf(kArmorRates, cardNum, line);
}

int ShieldPassiveRate(int cardNum, int line) {
  return rateOf(kShieldRates, cardNum, line);
}

float CardDevilPowerShown(core::ITEM_TYPE type, float devilPower) {
  const float percent = devilPower * 100;
  // Armour is rounded to a whole percent, other types keep the fraction: 0.126 gives 13 for armour
  // and 12.6 for a shield.
  if (type == core::ITEM_TYPE::ARMOR) return static_cast<float>(eng::roundToInt(percent));
  return percent;
}

std::string CardSkillLine(core::ITEM_TYPE type, core::ITEM_GRADE grade, int passiveCount,
                          const std::string& skillNoneText, const std::string& skillText) {
  (void)type;
  // Both conditions count: a NORMAL card gets the "none" text even if it has passives.
  if (passiveCount <= 0 || grade == core::ITEM_GRADE::NORMAL) return skillNoneText;
  return skillText + eng::format(" Lv.{0}", core::toInt(grade));
}

int TrophyBonusPercent(int i) {
  const auto& bonus = core::kTrophyBonusDevil;
  if (i < 0 || i >= static_cast<int>(bonus.size())) return 0;
  // Rounded, not cut off, so a product just under a whole number does not lose a percent.
  return eng::roundToInt(bonus[static_cast<std::size_t>(i)] * 100);
}

std::string DevilBonusSuffix(float devilPower, float bonus) {
  // Power 0.2 with bonus 0.5 gives " + 10%"; a share that rounds to 0 gives no suffix.
  const int b = eng::roundToInt(devilPower * bonus * 100);
  return b > 0 ? eng::format(" + {0}%", b) : std::string();
}

}  // namespace ui::upgrade
