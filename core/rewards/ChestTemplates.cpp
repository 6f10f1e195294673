/*
 * Builds the template of each chest kind by laying JSON values over the defaults of ChestTemplate.
 * The small readers change their target only when the value has the right shape, so a missing or
 * mistyped field leaves its default. LoadChestTemplates then adds the weapon templates, which come
 * from a separate source, and ForCode looks up the result by chest code.
 */
#include "core/rewards/ChestTemplates.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/items/ItemCatalogue.h"
#include "core/items/RewardTypeNames.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace core {
namespace {

// The position is the index into byKind, so the order has to follow the values of ChestKind.
constexpr std::array<std::string_view, kChestKindCount> kKindNames{
    "floor", "high", "boss", "weaponBox", "highWeaponBox", "shieldBox", "armorBox"};
void readFloat(const eng::Json& j, std::string_view key, float& out) {
  const auto it = j.find(key);
  if (it != j.end() && it->is_number()) out = it->get<float>();
}

// Both ends change together or not at all: a list that does not hold exactly two integers leaves
// the default range.
void readRange(const eng::Json& j, std::string_view key, int& lo, int& hi) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  std::vector<int> ends;
  for (const auto& v : *it)
    if (v.is_number_integer()) ends.push_back(v.get<int>());
  if (ends.size() != 2) return;
  lo = ends[0];
  hi = ends[1];
}

// Positions count even for entries that are not numbers: [0.1, "x", 0.3] sets the first and third
// values and leaves the second at its default. Entries past N are ignored.
template <std::size_t N>
void readArray(const eng::Json& j, std::string_view key, std::array<float, N>& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  std::size_t i = 0;
  for (const auto& v : *it) {
    if (i >= N) break;
    if (v.is_number()) out[i] = v.get<float>();
    ++i;
  }
}

ChestTemplate readTemplate(const eng::Json& j, std::string_view kind) {
  ChestTemplate t;
  if (const auto it = j.find("rewards"); it != j.end() && it->is_array()) {
    for (const auto& r : *it) {
      const auto type = r.is_string() ? rewardTypeFromName(r.get<std::string>()) : std::nullopt;
      if (type)
        t.listType.push_back(*type);
      else
        eng::log::error("items/chests: {} lists an unknown reward {}", kind, r.dump());
    }
  }
  // Unlike in readArray, an entry that is not a number is dropped and the later ones move up,
  // which changes the weapon count they stand for.
  if (const auto it = j.find("weaponCount"); it != j.end() && it->is_array())
    for (const auto& v : *it)
      if (v.is_number()) t.listRate_WeaponCount.push_back(v.get<float>());
  readArray(j, "weaponGrade", t.arrRate_WeaponGrade);
  readArray(j, "cardGrade", t.arrRate_ArmorAndShieldGrade);
  readArray(j, "minCritical", t.arrWeaponMinCriticalWithGrade);
  readArray(j, "maxCritical", t.arrWeaponMaxCriticalWithGrade);
  readFloat(j, "epicRate", t.rate_EpicWeapon);
  readFloat(j, "shieldRate", t.rate_Shield);
  readFloat(j, "goldSkullRate", t.rate_GoldSkull);
  readFloat(j, "keyRate", t.rate_Key);
  readRange(j, "skull", t.minSkull, t.maxSkull);
  readRange(j, "goldSkull", t.minGoldSkull, t.maxGoldSkull);
  return t;
}

}  // namespace

// Null when the code has no kind; otherwise the pointer is into this object and lasts no longer
// than it does.
const ChestTemplate* ChestTemplates::ForCode(int code) const {
  const auto kind = chest::KindOf(code);
  return kind ? &Of(*kind) : nullptr;
}

ChestTemplates LoadChestTemplates() {
  ChestTemplates out;
  const WeaponTemplates weapons = LoadWeaponTemplates();
  const auto j = eng::resources::loadJson("items/chests");
  for (std::size_t k = 0; k < kKindNames.size(); ++k) {
    ChestTemplate& t = out.byKind[k];
    const eng::Json* entry = nullptr;
    if (j && j->is_object())
      if (const auto it = j->find(kKindNames[k]); it != j->end() && it->is_object()) entry = &*it;
    if (entry)
      t = readTemplate(*entry, kKindNames[k]);
    else
      eng::log::error("items/chests: no template for {}", kKindNames[k]);
    // Set after readTemplate, whose assignment replaces the whole template, and outside the
    // branch, so a kind without an entry gets its weapons too.
    t.epicData = weapons.epic;
    for (const WeaponData& base : weapons.base) {
      if (base.type == WEAPON_TYPE::SWORD) t.swordData = base;
      if (base.type == WEAPON_TYPE::SPEAR) t.spearData = base;
      if (base.type == WEAPON_TYPE::CLAW) t.clawData = base;
    }
  }
  return out;
}

}  // namespace core
