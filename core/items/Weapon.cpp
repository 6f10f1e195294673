/*
 * Converts weapons to and from slash-joined save records, and derives from their fields the name
 * key, the souls given back, the power and the art. Reading goes through FieldReader, whose
 * failure flag stays set, so FromSaveData can issue its reads in a row and test once at the end.
 * Saving writes the same fields in the same order. Icon and sprite share one index but choose
 * among different lists.
 */
#include "core/items/Weapon.h"

#include <cmath>
#include <vector>

#include "core/ListCodec.h"
#include "core/items/WeaponTuningSource.h"
#include "engine/util/Format.h"
#include "engine/util/Numbers.h"

namespace core {
namespace {

// The length of a record without iconNum, and the least FromSaveData needs before it may index
// fields 0 to 16.
constexpr std::size_t kOldFieldCount = 17;
// Significant digits of the records' decimals.
constexpr int kDecimalDigits = 7;

// Reads the fields by position; stops at the first field that does not parse.
class FieldReader {
 public:
  // Keeps a reference, so the field vector must outlive the reader.
  explicit FieldReader(const std::vector<std::string_view>& fields) : fields_(fields) {}

  // The && short-circuits: after one failure ok_ stays false and later fields are not parsed.
  bool integer(std::size_t i, int& out) { return ok_ = ok_ && eng::parseInt(fields_[i], out); }
  bool decimal(std::size_t i, float& out) { return ok_ = ok_ && eng::parseFloat(fields_[i], out); }
  // A number past what the game can produce is brought into [lo, hi] (and noted).
  void integer(std::size_t i, int& out, int lo, int hi) {
    // Bounds apply only to a number that parsed. With the range 1 to 1,000,000, a stored level 0
    // becomes 1 and sets bounded_, while the record stays readable.
    if (integer(i, out) && (out < lo || out > hi)) {
      out = out < lo ? lo : hi;
      bounded_ = true;
    }
  }
  void decimal(std::size_t i, float& out, float lo, float hi) {
    // NaN fails both comparisons, so the negated test catches it where out < lo || out > hi would
    // let it through.
    if (decimal(i, out) && !(out >= lo && out <= hi)) {
      out = out > hi ? hi : lo;  // NaN too goes to lo
      bounded_ = true;
    }
  }
  bool bounded() const { return bounded_; }
  template <typename E>
  bool enumeration(std::size_t i, E& out, int count) {
    int v = 0;
    if (!integer(i, v)) return false;
    // Checked before the cast. Unlike the plain numbers, a value outside 0 to count - 1 refuses
    // the record instead of being brought into range.
    if (v < 0 || v >= count) return ok_ = false;
    out = static_cast<E>(v);
    return true;
  }
  bool ok() const { return ok_; }

 private:
  const std::vector<std::string_view>& fields_;
  bool ok_ = true;
  bool bounded_ = false;
};

// The ranges the game produces, with room to spare; past them the sums of levels, tiers and
// enchants would overflow.
constexpr int kMaxLevel = 1'000'000;
constexpr int kMaxCount = 1'000'000'000;
constexpr int kMaxIcon = 10'000;
constexpr float kMaxDamage = 1e12f;
constexpr float kMaxCritical = 1e6f;

}  // namespace

std::optional<Weapon> Weapon::FromSaveData(std::string_view record, bool* bounded) {
  const auto f = lists::splitFields(record);
  if (f.size() < kOldFieldCount) return std::nullopt;

  Weapon w;
  FieldReader r(f);
  ITEM_TYPE itemType = ITEM_TYPE::WEAPON;
  r.enumeration(0, itemType, kItemTypeCount);
  // A readable record of another item type ends here; a type field that did not parse is left to
  // the ok() test below.
  if (r.ok() && itemType != ITEM_TYPE::WEAPON) return std::nullopt;
  r.enumeration(1, w.grade, kItemGradeCount);
  r.enumeration(2, w.weapon_type, kWeaponTypeCount);
  r.enumeration(3, w.swordSkill, kWeaponSkillCount);
  r.enumeration(4, w.spearSkill, kWeaponSkillCount);
  r.enumeration(5, w.clawSkill, kWeaponSkillCount);
  w.name = std::string(f[6]);
  r.integer(7, w.itemLevel, 1, kMaxLevel);
  r.decimal(8, w.minDamage, 0, kMaxDamage);
  r.decimal(9, w.maxDamage, 0, kMaxDamage);
  r.decimal(10, w.damage, 0, kMaxDamage);
  r.decimal(11, w.minCritical, 0, kMaxCritical);
  r.decimal(12, w.maxCritical, 0, kMaxCritical);
  r.decimal(13, w.critical, 0, kMaxCritical);
  r.integer(14, w.enchant, 0, kMaxLevel);
  r.integer(15, w.totalSoul, 0, kMaxCount);
  r.integer(16, w.rerollCount, 0, kMaxCount);
  if (f.size() > kOldFieldCount) r.integer(17, w.iconNum, -1, kMaxIcon);
  if (!r.ok()) return std::nullopt;
  // Written only on success, so a refused record leaves the caller's flag as it was.
  if (bounded) *bounded = r.bounded();
  return w;
}

std::string Weapon::GetSaveData() const {
  std::vector<std::string> f;
  const auto add = [&f](std::string piece) { f.push_back(std::move(piece)); };
  // The order of these calls is the record format, since FromSaveData reads by position; a further
  // field belongs at the end, with its own size check there. arrPowerFactor is not stored, so a
  // loaded weapon has the default factors.
  add(std::to_string(toInt(type)));
  add(std::to_string(toInt(grade)));
  add(std::to_string(toInt(weapon_type)));
  add(std::to_string(static_cast<int>(swordSkill)));
  add(std::to_string(static_cast<int>(spearSkill)));
  add(std::to_string(static_cast<int>(clawSkill)));
  add(name);
  add(std::to_string(itemLevel));
  for (float v : {minDamage, maxDamage, damage, minCritical, maxCritical, critical})
    add(eng::formatFloat(v, kDecimalDigits));
  add(std::to_string(enchant));
  add(std::to_string(totalSoul));
  add(std::to_string(rerollCount));
  add(std::to_string(iconNum));
  return lists::joinFields(f);
}

std::string Weapon::NameKey(WEAPON_TYPE weaponType, ITEM_GRADE grade, int tier) {
  if (grade == ITEM_GRADE::GOD) return eng::format("{0}_NAME_{1}", toString(weaponType), "GOD");
  return eng::format("{0}_NAME_{1}_T{2}", toString(weaponType), toString(grade), tier);
}

int Weapon::getSoul() const {
  return getSoul(CurrentWeaponTuning().destroySplitFactor);
}

// With a factor of 3, 10 invested souls give floor(3.33) = 3.
int Weapon::getSoul(float splitFactor) const {
  return static_cast<int>(std::floor(static_cast<float>(totalSoul) / splitFactor));
}

// With damage 10, critical 0.5, enchant level 2 and a kind factor of 1.25: withEnchant is 10 + 10
// x 0.1 x 2 = 12, and the power is 1.5 x 12 x 1.25 = 22.5.
float Weapon::powerAt(int enchantLevel) const {
  const float withEnchant = damage + damage * 0.1f * static_cast<float>(enchantLevel);
  return (1.0f + critical) * withEnchant * arrPowerFactor[static_cast<std::size_t>(weapon_type)];
}

int Weapon::skillValue() const {
  if (swordSkill != SWORD_SKILL::NONE) return static_cast<int>(swordSkill);
  if (spearSkill != SPEAR_SKILL::NONE) return static_cast<int>(spearSkill);
  if (clawSkill != CLAW_SKILL::NONE) return static_cast<int>(clawSkill);
  return 0;
}

int Weapon::spriteIndex() const {
  // A fixed number wins over grade and tier; LevelUpWeapon sets it so that a weapon keeps its
  // picture when its tier rises.
  if (iconNum >= 0) return iconNum;
  switch (grade) {
    case ITEM_GRADE::GOD:
      return toInt(weapon_type);
    case ITEM_GRADE::EPIC:
      return tier();
    default:
      // Each tier takes a row of four grades: grade 2 at tier 3 gives 2 + 3 x 4 = 14.
      return toInt(grade) + tier() * kCardGradeCount;
  }
}

// Grade is tested before kind because GOD and EPIC weapons of different kinds share one list per
// grade, which is also how spriteIndex numbers them.
const SpriteList& Weapon::iconList(const ItemSprites& s) const {
  if (grade == ITEM_GRADE::GOD) return s.arrSprite_GodIcon;
  if (grade == ITEM_GRADE::EPIC) return s.arrSprite_EpicIcon;
  switch (weapon_type) {
    case WEAPON_TYPE::SPEAR:
      return s.arrSprite_SpearIcon;
    case WEAPON_TYPE::CLAW:
      return s.arrSprite_ClawIcon;
    default:
      return s.arrSprite_SwordIcon;
  }
}

// Must choose by the same rules as iconList, since one spriteIndex addresses both lists.
const SpriteList& Weapon::spriteList(const ItemSprites& s) const {
  if (grade == ITEM_GRADE::GOD) return s.arrSprite_God;
  if (grade == ITEM_GRADE::EPIC) return s.arrSprite_Epic;
  switch (weapon_type) {
    case WEAPON_TYPE::SPEAR:
      return s.arrSprite_Spear;
    case WEAPON_TYPE::CLAW:
      return s.arrSprite_Claw;
    default:
      return s.arrSprite_Sword;
  }
}

// spriteAt clamps, so an iconNum past the end of the list shows its last entry.
const std::string& Weapon::icon(const ItemSprites& sprites) const {
  return spriteAt(iconList(sprites), spriteIndex());
}
const std::string& Weapon::sprite(const ItemSprites& sprites) const {
  return spriteAt(spriteList(sprites), spriteIndex());
}

}  // namespace core
