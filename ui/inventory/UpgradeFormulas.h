#pragma once
// The inventory panel's numbers and texts, as pure functions of a weapon, a card and the
// tuning: prices, yields, the level-up's new stats, the info panel's strings and the capacity
// unlock price. Single precision; "rounded" means rounded half to even. The screens call these
// and only move the results into their widgets, so every figure is testable without a scene.

#include <array>
#include <string>
#include <vector>

#include "core/Draws.h"
#include "core/items/ItemKinds.h"
#include "core/items/Weapon.h"

namespace core {
class DataManager;
}

namespace ui::upgrade {

// The tuning constants the upgrades read. Grade-indexed tables hold NORMAL..HELL; EPIC and GOD
// read the HELL entry (the tables have no entries of their own for them).
struct UpgradeTuning {
  std::array<float, core::kCardGradeCount> damageGradeFactor{1.0f, 1.2f, 1.4f, 1.6f};
  std::array<float, core::kCardGradeCount> destroyGradeFactor{0.5f, 1, 2, 5};
  float enchantItemLevelFactor = 1.02f;
  float enchantBigHitRate = 0.1f;
  float enchantBigHitFactor = 1;
  float destroySplitFactor = 3;
  float destroyBigHitRate = 0.1f;
  float destroyBigHitFactor = 0.1f;
  float towerFactor = 1.5f;
  // Base damage pairs by weapon kind.
  std::array<float, core::kWeaponTypeCount> baseMin{3, 2, 1.2f};
  std::array<float, core::kWeaponTypeCount> baseMax{4.5f, 3, 1.8f};
  // Reroll price factor by grade NORMAL..GOD.
  std::array<float, core::kItemGradeCount> rerollGradeFactor{1, 1.2f, 1.5f, 2, 3, 4};
};
UpgradeTuning TuningFrom(const core::DataManager& data);
// The live tuning, or the defaults without a tuning object.
UpgradeTuning CurrentTuning();

// The grade clamped to HELL, as an index into the four-entry tables.
int CardGradeIndex(core::ITEM_GRADE grade);

// rounded(GF x L x ((enchant + 1) x 1.02^(L + 1) + 0.5)).
int EnchantPrice(const core::Weapon& w, const UpgradeTuning& t);
// max(1, floor(destroy factor x L + floor(totalSoul / split))).
int DismantleYieldOne(const core::Weapon& w, const UpgradeTuning& t);
// The souls of dismantling: the one weapon, or with `all` every weapon of its grade except the
// equipped one, then scaled by the GET_SOUL_UP talent and kept at least 1.
int DismantleYield(const std::vector<const core::Weapon*>& list, int selected, int equiped,
                   bool all, float soulUpTalent, const UpgradeTuning& t);
// The positions `DismantleYield` with the same arguments takes away, in ascending order.
std::vector<int> DismantleTargets(const std::vector<const core::Weapon*>& list, int selected,
                                  int equiped, bool all);
// The equipped position once the weapons at `removed` are gone.
int EquipedAfterRemoval(int equiped, const std::vector<int>& removed);
// The big-hit souls of an enchant paid `price` and of a dismantle that yielded `souls`.
int EnchantBigHit(int price, const UpgradeTuning& t);
int DismantleBigHit(int souls, const UpgradeTuning& t);

// rounded(grade factor x 200 x (1 + 0.25 x rerollCount)).
int RerollPrice(const core::Weapon& w, const UpgradeTuning& t);
inline constexpr int kGoldRerollPrice = 10;
inline constexpr float kRerollHighlightFill = 0.77f;
// Where a stat sits between its bounds, 0..1 (0 for empty bounds).
float GaugeFill(float value, float min, float max);

// Whether the weapon can be levelled up with the cap C (the reached level).
constexpr bool CanLevelUp(int itemLevel, int cap) {
  return cap >= itemLevel;
}
inline constexpr int kMaxWeaponLevel = 30;
// The souls an enchanted weapon gives back when it reaches level `newLevel`:
// 2 x max(1, floor(destroy factor x P + getSoul)); 0 for a weapon never enchanted.
int LevelUpRefund(const core::Weapon& w, int newLevel, const UpgradeTuning& t);
// The weapon after a level-up to L + 1: refund paid by the caller, enchant and souls cleared,
// the icon fixed, new bounds R(base x P x GF3 x TF^(P / 6)) and fresh stats drawn.
void ApplyLevelUp(core::Weapon& w, const UpgradeTuning& t, core::Draws& draws);

// clamp(1000 x (unlocks + 1), 1000, 5000) gold skulls.
int UnlockPrice(int unlockCount);

// --- Info panel texts ------------------------------------------------------------------------
// "+{0}" when the enchant is at least 1, else empty.
std::string EnchantText(int enchant);
// "{0:F0}" from 10000 up, else "{0:F1}".
std::string PowerText(float power);
// "{0:F1}" of the damage, then "+{0:F1}" of damage x 0.1 x enchant when enchanted.
std::string DamageText(float damage, int enchant);
// "{0:F1}%" of the chance x 100.
std::string CriticalText(float critical);
// The grade's rich-text colour "#RRGGBBAA", NORMAL..GOD.
const std::string& GradeColorHex(core::ITEM_GRADE grade);
// "Lv.{0} <color={1}>{2}</color>" with the level, the grade colour and the grade's text.
std::string LevelLine(int level, core::ITEM_GRADE grade, const std::string& gradeText);
// The language key of a weapon's attack kind.
const char* AttackTypeKey(core::WEAPON_TYPE type);

// A card's passive line values (display only), by card number and line; 0 outside the table.
int ArmorPassiveRate(int cardNum, int line);
int ShieldPassiveRate(int cardNum, int line);
// The devil-power value a card line shows: armour rounded to an integer, shields as is.
float CardDevilPowerShown(core::ITEM_TYPE type, float devilPower);
// The skill line of a card: nothing (SKILL_NONE) without passives or at NORMAL, else the
// "SHIELD_SKILL" / "ARMOR_SKILL" text followed by " Lv.{0}" with the grade number.
std::string CardSkillLine(core::ITEM_TYPE type, core::ITEM_GRADE grade, int passiveCount,
                          const std::string& skillNoneText, const std::string& skillText);

// --- Trophies ----------------------------------------------------------------------------------
// The percent a trophy shows: rounded(bonus x 100).
int TrophyBonusPercent(int i);
// " + {0}%" of rounded(devil power x bonus x 100) when that is above 0, else empty.
std::string DevilBonusSuffix(float devilPower, float bonus);

}  // namespace ui::upgrade
