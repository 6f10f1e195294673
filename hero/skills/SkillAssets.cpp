/*
 * Loads the weapon, shield and armour skill files into the inventory's lists. InstallSkillAssets
 * makes sure the templates are registered, then hands each JSON document to LoadSkillFile, which
 * picks the reading function by file name; readList runs it over the entries, and a Reader fetches
 * the fields and remembers whether one failed. A rejected entry is logged and stored as nullptr
 * and loading goes on, so one run reports problems across all the lists. The bool results only
 * tell whether everything loaded; the inventory is filled either way.
 */
#include "hero/skills/SkillAssets.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/inventory/InventoryManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "hero/skills/PassiveSkillData.h"
#include "hero/skills/SkillEffectPrefab.h"
#include "hero/skills/SkillTemplates.h"
#include "hero/skills/WeaponSkillData.h"

namespace hero {
namespace {

using eng::Json;

// The order must match ARMOR_PASSIVE_SKILL, because passives() casts a name's position to the
// enumerator and templatesFor lists the templates in the same order. HEALTH_UP sits at index 4 and
// so becomes value 4.
constexpr std::array<std::string_view, ArmorPassiveSkillData::kPassiveCount> kArmorPassives = {
    "SWORD_POWER_UP", "CLAW_POWER_UP", "SPEAR_POWER_UP", "ALL_POWER_UP", "HEALTH_UP", "CRITICAL"};
constexpr std::array<std::string_view, ShieldPassiveSkillData::kPassiveCount> kShieldPassives = {
    "POWER_UP_PER_ATTACK", "SKULL_COLLECTOR", "SHIELD_PUSH", "CRITICAL"};

// Reads the fields of one asset, logging the first faulty one with its file and place.
class Reader {
 public:
  // Holds the file name as a view and the JSON by reference, so both must outlive the Reader.
  Reader(std::string_view file, std::string where, const Json& j)
      : file_(file), where_(std::move(where)), j_(j) {}

  bool ok() const { return ok_; }
  // Logs just the first failure, but ok_ stays false for good, so a reading function can go on
  // through the remaining fields and test ok() at the end.
  bool fail(std::string_view field, std::string_view why) {
    if (ok_)
      eng::log::warning("skills: {}: {}.{}: {}; the asset is left out", file_, where_, field, why);
    ok_ = false;
    return false;
  }
  // An absent optional field leaves `out` untouched, which is how the defaults in the asset class
  // survive; a field of the wrong type fails even when optional.
  void text(const char* field, std::string& out, bool required = false) {
    const auto it = j_.find(field);
    if (it == j_.end()) {
      if (required) fail(field, "missing");
      return;
    }
    if (!it->is_string()) {
      fail(field, "not a text");
      return;
    }
    out = it->get<std::string>();
  }
  template <typename T>
  void number(const char* field, T& out) {
    const auto it = j_.find(field);
    if (it == j_.end()) return;
    if (!it->is_number()) {
      fail(field, "not a number");
      return;
    }
    out = it->get<T>();
  }
  void flag(const char* field, bool& out) {
    const auto it = j_.find(field);
    if (it == j_.end()) return;
    if (!it->is_boolean()) {
      fail(field, "not true or false");
      return;
    }
    out = it->get<bool>();
  }
  void expectClass(std::string_view wanted) {
    std::string c;
    text("class", c, true);
    if (ok_ && c != wanted)
      fail("class", "unknown class \"" + c + "\" (this file holds " + std::string(wanted) + ")");
  }
  // Names of the passive enumeration in "listPassive", as their values.
  template <typename E, std::size_t N>
  std::vector<E> passives(const std::array<std::string_view, N>& names) {
    std::vector<E> out;
    const auto it = j_.find("listPassive");
    if (it == j_.end()) return out;
    if (!it->is_array()) {
      fail("listPassive", "not a list");
      return out;
    }
    for (const Json& v : *it) {
      std::size_t i = 0;
      // A value that is not a text matches nothing and so ends with i == N, like an unknown name.
      while (i < N && !(v.is_string() && v.get<std::string>() == names[i]))
        ++i;
      if (i == N) {
        fail("listPassive", "unknown passive " + v.dump());
        return {};
      }
      out.push_back(static_cast<E>(i));
    }
    return out;
  }

 private:
  std::string_view file_;
  std::string where_;
  const Json& j_;
  bool ok_ = true;
};

// Has to pass before a Reader is built, whose lookups go by field name and so need an object.
bool isAsset(std::string_view file, const std::string& where, const Json& j) {
  if (!j.is_object()) eng::log::warning("skills: {}: {}: not an asset; left out", file, where);
  return j.is_object();
}

// What an effect template lacks for its class, as "template \"T\" lacks field" (or empty). The
// template is built under a switched-off holder, so none of its hooks or sequences run.
std::string templateFault(eng::World& world, const std::string& name) {
  eng::GameObject& holder = world.createObject("TemplateCheck");
  // Must come before the template is created below; switched off afterwards, the hooks could
  // already have run.
  holder.setActive(false);
  std::string why;
  eng::GameObject* o = world.instantiate(name, &holder);
  const SkillEffectPrefab* effect =
      o ? o->getComponentInChildren<SkillEffectPrefab>(true) : nullptr;
  if (!effect)
    why = "template \"" + name + "\" carries no skill effect";
  else if (const std::string part = effect->MissingPart(); !part.empty())
    why = "template \"" + name + "\" lacks " + part;
  world.destroy(holder);
  return why;
}

std::unique_ptr<WeaponSkillData> readWeaponSkill(eng::World& world, std::string_view file,
                                                 const std::string& where, const Json& j) {
  if (!isAsset(file, where, j)) return nullptr;
  Reader r(file, where, j);
  auto a = std::make_unique<WeaponSkillData>(world);
  r.expectClass("EffectSkillData");
  r.text("name", a->name, true);
  r.text("icon", a->icon);
  r.number("pauseTime", a->pauseTime);
  r.flag("isPlayerPosition", a->isPlayerPosition);
  r.number("distanceFromPlayer", a->distanceFromPlayer);
  r.number("damageFactor", a->damageFactor);
  r.number("destroyTime", a->destroyTime);
  r.number("range", a->range);
  r.text("prefSkillEffect", a->prefSkillEffect);
  // An empty template is an asset whose effect does not exist yet: it casts the trigger only.
  if (r.ok() && !a->prefSkillEffect.empty() && !world.templates().has(a->prefSkillEffect))
    r.fail("prefSkillEffect", "no template named \"" + a->prefSkillEffect + "\"");
  // Building the template is the last check, reached only when the fields are good and the name is
  // registered.
  if (r.ok() && !a->prefSkillEffect.empty())
    if (const std::string why = templateFault(world, a->prefSkillEffect); !why.empty())
      r.fail("prefSkillEffect", why);
  return r.ok() ? std::move(a) : nullptr;
}

// Keeps the order of `names`, so castList can index the result by enum value: SHIELD_PUSH, value
// 2, finds the third shield template.
template <typename Names>
std::vector<std::string> templatesFor(const Names& names) {
  std::vector<std::string> out;
  for (std::string_view n : names)
    out.push_back(passiveTemplateName(std::string(n)));
  return out;
}

std::unique_ptr<core::SkillData> readArmor(eng::World& world, std::string_view file,
                                           const std::string& where, const Json& j) {
  if (!isAsset(file, where, j)) return nullptr;
  Reader r(file, where, j);
  auto a = std::make_unique<ArmorPassiveSkillData>(world);
  r.expectClass("ArmorPassiveSkillData");
  r.text("name", a->name, true);
  a->listPassive = r.passives<ArmorPassiveSkillData::ARMOR_PASSIVE_SKILL>(kArmorPassives);
  r.number("damageUp", a->damageUp);
  r.number("healthUp", a->healthUp);
  r.number("criticalUp", a->criticalUp);
  // Filled from the whole table, not just from listPassive: as the cast indexes by value, a card
  // with only HEALTH_UP still needs slot 4.
  a->arrPrefSkillEffect = templatesFor(kArmorPassives);
  return r.ok() ? std::unique_ptr<core::SkillData>(std::move(a)) : nullptr;
}

std::unique_ptr<core::SkillData> readShield(eng::World& world, std::string_view file,
                                            const std::string& where, const Json& j) {
  if (!isAsset(file, where, j)) return nullptr;
  Reader r(file, where, j);
  auto a = std::make_unique<ShieldPassiveSkillData>(world);
  r.expectClass("ShieldPassiveSkillData");
  r.text("name", a->name, true);
  r.number("shieldLevel", a->shieldLevel);
  // An absent listPassive is accepted and yields a card that attaches nothing.
  a->listPassive = r.passives<ShieldPassiveSkillData::SHIELD_PASSIVE_SKILL>(kShieldPassives);
  r.number("powerUp", a->powerUp);
  r.number("maxPowerUp", a->maxPowerUp);
  r.number("skullBonus", a->skullBonus);
  r.number("shieldPush", a->shieldPush);
  r.number("critical", a->critical);
  a->arrPrefSkillEffect = templatesFor(kShieldPassives);
  return r.ok() ? std::unique_ptr<core::SkillData>(std::move(a)) : nullptr;
}

// Reads list `key` of `doc` with `read`; false when anything was left out or it is no list.
template <typename Asset, typename Read>
bool readList(std::string_view file, const Json& doc, const char* key,
              std::vector<std::unique_ptr<Asset>>& out, Read read) {
  // Emptied first, so loading again replaces the old entries, and a missing list leaves it empty
  // rather than stale.
  out.clear();
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_array()) {
    eng::log::warning("skills: {}: \"{}\" is missing or not a list", file, key);
    return false;
  }
  bool clean = true;
  for (std::size_t i = 0; i < it->size(); ++i) {
    // A rejected entry still takes its place as nullptr, so the others keep their index from the
    // file: if sword[1] fails, sword[2] stays at position 2. Code that walks the list must expect
    // null.
    out.push_back(read(std::string(key) + "[" + std::to_string(i) + "]", (*it)[i]));
    clean = clean && out.back() != nullptr;
  }
  return clean;
}

}  // namespace

bool LoadSkillFile(eng::World& world, core::InventoryManager& inventory, std::string_view file,
                   const Json& doc) {
  if (!doc.is_object()) {
    eng::log::warning("skills: {}: not an object", file);
    return false;
  }
  const auto weapon = [&](const std::string& where, const Json& j) {
    return readWeaponSkill(world, file, where, j);
  };
  bool clean = true;
  // The tests go by substring and in this order, so a name containing both "weapon" and "shield"
  // counts as a weapon file.
  if (file.find("weapon") != std::string_view::npos) {
    // The &= operator evaluates its right side even when clean is already false, so a bad sword
    // list does not keep spear, claw and epic from being read.
    clean &= readList(file, doc, "sword", inventory.arrSwordSkillData, weapon);
    clean &= readList(file, doc, "spear", inventory.arrSpearSkillData, weapon);
    clean &= readList(file, doc, "claw", inventory.arrClawSkillData, weapon);
    clean &= readList(file, doc, "epic", inventory.arrEpicSkillData, weapon);
    const auto god = doc.find("god");
    // A single asset, not a list: when it is absent or rejected, the slot becomes nullptr and the
    // result false.
    inventory.godSkillData = god == doc.end() ? nullptr : weapon("god", *god);
    clean &= inventory.godSkillData != nullptr;
  } else if (file.find("shield") != std::string_view::npos) {
    clean &= readList(
        file, doc, "cards", inventory.arrShieldPassiveSkillData,
        [&](const std::string& where, const Json& j) { return readShield(world, file, where, j); });
  } else if (file.find("armor") != std::string_view::npos) {
    clean &= readList(
        file, doc, "cards", inventory.arrArmorPassiveSkillData,
        [&](const std::string& where, const Json& j) { return readArmor(world, file, where, j); });
  } else {
    eng::log::warning("skills: {}: not a weapon, shield or armour skill file", file);
    return false;
  }
  return clean;
}

bool InstallSkillAssets(eng::World& world, core::InventoryManager& inventory) {
  // Must come before the loop, as readWeaponSkill rejects an asset whose template is not
  // registered. This one template stands for the whole set, so a second call does not register
  // them again.
  if (!world.templates().has(kSummonDemonTemplate)) RegisterSkillTemplates(world);
  bool clean = true;
  for (const char* file : {"skills/weapon", "skills/shield", "skills/armor"}) {
    const std::optional<Json> doc = eng::resources::loadJson(file);
    if (!doc) {
      eng::log::warning("skills: no skill data in \"{}\"", file);
      // A missing file affects only its own lists, which keep what they held before; the other
      // files are still loaded.
      clean = false;
      continue;
    }
    clean &= LoadSkillFile(world, inventory, file, *doc);
  }
  return clean;
}

}  // namespace hero
