/*
 * Turns a named entry of the JSON resource "dev/loadouts" into a Loadout and puts it into the
 * inventory. loadoutFromOptions checks the command line and calls findLoadout, which looks the
 * name up in sets() and lets readWeapon check and fill the weapon. Problems travel back as text
 * that ends with the known set names, and no Loadout is handed out then. equipLoadout is a
 * separate, later step.
 */
#include "app/Loadout.h"

#include <array>
#include <memory>
#include <string_view>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace app {
namespace {

constexpr const char* kResource = "dev/loadouts";

// The position in the table becomes the enum value, so each table must keep its enum's order:
// "CLAW" at index 2 gives the value 2. The match is exact, and out stays untouched when nothing
// matches.
template <typename E, std::size_t N>
bool byName(const std::array<std::string_view, N>& names, const std::string& text, E& out) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == text) {
      out = static_cast<E>(i);
      return true;
    }
  return false;
}

constexpr std::array<std::string_view, 3> kTypes = {"SWORD", "SPEAR", "CLAW"};
constexpr std::array<std::string_view, 6> kGrades = {"NORMAL", "UNIQUE", "LEGENDARY",
                                                     "HELL",   "EPIC",   "GOD"};
constexpr std::array<std::string_view, 4> kSwordSkills = {"NONE", "SWORD_BUFF_1", "SWORD_ACTIVE_1",
                                                          "SWORD_ACTIVE_2"};
constexpr std::array<std::string_view, 4> kSpearSkills = {"NONE", "SPEAR_BUFF_1", "SPEAR_ACTIVE_1",
                                                          "SPEAR_ACTIVE_2"};
constexpr std::array<std::string_view, 4> kClawSkills = {"NONE", "CLAW_BUFF_1", "CLAW_ACTIVE_1",
                                                         "CLAW_ACTIVE_2"};

// The document is loaded on the first call and kept for the rest of the run, so the returned
// pointer stays valid, and a failed load is not tried again. Null means no document, or one
// without a "sets" object.
const eng::Json* sets() {
  static const std::optional<eng::Json> doc = eng::resources::loadJson(kResource);
  if (!doc || !doc->is_object()) return nullptr;
  const auto it = doc->find("sets");
  return it != doc->end() && it->is_object() ? &*it : nullptr;
}

std::string joinedNames() {
  std::string out;
  for (const std::string& n : loadoutNames())
    out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none (no data in \"" + std::string(kResource) + "\")" : out;
}

bool readWeapon(const eng::Json& j, core::Weapon& w, std::string& why) {
  if (!j.is_object()) return why = "weapon is not an object", false;
  if (!byName(kTypes, j.value("type", std::string()), w.weapon_type))
    return why = "weapon.type is unknown", false;
  if (!byName(kGrades, j.value("grade", std::string()), w.grade))
    return why = "weapon.grade is unknown", false;
  w.itemLevel = j.value("itemLevel", 1);
  if (w.itemLevel < 1) return why = "weapon.itemLevel is below 1", false;
  // One number sets the value and both ends of its range, so there is no spread: damage 12 gives
  // 12, 12 and 12.
  w.damage = w.minDamage = w.maxDamage = j.value("damage", 3.0f);
  w.critical = w.minCritical = w.maxCritical = j.value("critical", 0.0f);
  if (const auto s = j.find("skill"); s != j.end()) {
    const std::string skill = s->is_string() ? s->get<std::string>() : "";
    // The first table that knows the name ends the search: "SPEAR_BUFF_1" fails in the sword
    // table, then sets spearSkill from index 1. "NONE" is in all three, so it touches swordSkill
    // alone.
    const bool known = byName(kSwordSkills, skill, w.swordSkill) ||
                       byName(kSpearSkills, skill, w.spearSkill) ||
                       byName(kClawSkills, skill, w.clawSkill);
    if (!known) return why = "weapon.skill is unknown", false;
  }
  w.name = core::Weapon::NameKey(w.weapon_type, w.grade, w.tier());
  return true;
}

}  // namespace

std::vector<std::string> loadoutNames() {
  std::vector<std::string> out;
  if (const eng::Json* all = sets())
    for (auto it = all->begin(); it != all->end(); ++it)
      out.push_back(it.key());
  return out;
}

std::optional<Loadout> findLoadout(const std::string& name, std::string& error) {
  const eng::Json* all = sets();
  // Without sets this iterator is a mere placeholder; the test of all comes first below, so it is
  // not compared then.
  const auto it = all ? all->find(name) : eng::Json::const_iterator{};
  if (!all || it == all->end()) {
    error = "unknown loadout \"" + name + "\"; the sets are: " + joinedNames();
    return std::nullopt;
  }
  Loadout l;
  l.name = name;
  std::string why;
  // A missing weapon becomes a null value, which readWeapon refuses. If the set itself is no
  // object, readWeapon is not called and why stays empty, which picks the text "not an object".
  if (!it->is_object() || !readWeapon(it->value("weapon", eng::Json()), l.weapon, why)) {
    error = "loadout \"" + name + "\" is faulty (" + (why.empty() ? "not an object" : why) +
            "); the sets are: " + joinedNames();
    return std::nullopt;
  }
  l.shield = it->value("shield", 0);
  l.armor = it->value("armor", 0);
  return l;
}

std::string loadoutFromOptions(bool autoplay, const std::string& name,
                               std::optional<Loadout>& out) {
  out.reset();
  if (name.empty()) return "";
  if (!autoplay) return "--loadout goes with --autoplay; the sets are: " + joinedNames();
  std::string why;
  out = findLoadout(name, why);
  return why;
}

void equipLoadout(core::InventoryManager& inventory, const Loadout& loadout) {
  // Read the player's state first (the equipped entries load it), then add in memory only.
  (void)inventory.equipedWeapon();
  inventory.listItem.push_back(std::make_unique<core::Weapon>(loadout.weapon));
  eng::PrefStore* store = inventory.world().prefs();
  if (!store) return;
  core::Prefs prefs(*store);
  // The equip number is an index into listItem, so it is taken after the push: with 4 items
  // before, the new weapon is number 4.
  prefs.set(core::keys::EquipedWeaponNum, static_cast<int>(inventory.listItem.size()) - 1);
  prefs.set(core::keys::EquipedShieldNum, loadout.shield);
  prefs.set(core::keys::EquipedArmorNum, loadout.armor);
}

}  // namespace app
