/*
 * Builds the item catalogue from four JSON resources. Weapon art is read first; the shield and
 * armour passes then create the cards and, through a callback, append each card's art names to the
 * same sprite lists. Because a card's number is its index in those lists, cards and art have to
 * grow in step. Damaged entries are logged and skipped rather than stopping the load, and
 * CheckCards reports what the finished card lists lack.
 */
#include "core/items/ItemCatalogue.h"

#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/util/Format.h"

namespace core {
namespace {

// Reads an array of names; an absent key or a value that is not an array gives an empty list. An
// element that is not a string becomes an empty name instead of being dropped, so the names after
// it keep their index.
SpriteList names(const eng::Json& j, std::string_view key) {
  SpriteList out;
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  for (const auto& v : *it)
    out.push_back(v.is_string() ? v.get<std::string>() : std::string());
  return out;
}

std::string text(const eng::Json& j, std::string_view key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void readWeaponSprites(ItemSprites& s) {
  const auto j = eng::resources::loadJson("items/weapon_sprites");
  if (!j || !j->is_object()) return;
  // An absent section is replaced by an empty object, so the names read from it come out as empty
  // lists.
  const auto part = [&](std::string_view key) {
    const auto it = j->find(key);
    return it != j->end() && it->is_object() ? *it : eng::Json::object();
  };
  s.arrSprite_SwordIcon = names(part("sword"), "icons");
  s.arrSprite_Sword = names(part("sword"), "sprites");
  s.arrSprite_SpearIcon = names(part("spear"), "icons");
  s.arrSprite_Spear = names(part("spear"), "sprites");
  s.arrSprite_ClawIcon = names(part("claw"), "icons");
  s.arrSprite_Claw = names(part("claw"), "sprites");
  s.arrSprite_EpicIcon = names(part("epic"), "icons");
  s.arrSprite_Epic = names(part("epic"), "sprites");
  s.arrSprite_GodIcon = names(part("god"), "icons");
  s.arrSprite_God = names(part("god"), "sprites");
}

// Fills the card fields shared by shields and armour; false when the entry cannot be a card.
bool readCard(const eng::Json& j, Card& c, std::string_view file) {
  // An unknown grade name and the weapon grades EPIC and GOD are both refused, since a card's
  // power table has entries for the first four grades alone.
  const auto grade = itemGradeFromName(text(j, "grade"));
  if (!grade || toInt(*grade) >= kCardGradeCount) {
    eng::log::error("{}: card \"{}\" has no grade NORMAL..HELL; left out", file, text(j, "name"));
    return false;
  }
  c.grade = *grade;
  c.name = text(j, "name");
  c.arrSprite_HellPiece = names(j, "pieces");
  const auto power = j.find("power");
  if (power != j.end() && power->is_array()) {
    std::size_t i = 0;
    for (const auto& v : *power) {
      if (i >= c.arrFloat_AttackPower.size()) break;
      // A value that is not a number keeps the default but still uses up its slot: [0.04, null,
      // 0.2] gives 0.04, 0.05, 0.2 and 0.2. Values past the fourth are ignored.
      if (v.is_number()) c.arrFloat_AttackPower[i] = v.get<float>();
      ++i;
    }
  }
  return true;
}

// Reads one kind of card. The fill callback takes what is specific to the kind and runs once for
// each card kept, after its number is set.
template <typename C, typename Fill>
std::vector<std::unique_ptr<C>> readCards(std::string_view file, Fill fill) {
  std::vector<std::unique_ptr<C>> out;
  const auto j = eng::resources::loadJson(file);
  if (!j || !j->contains("cards") || !(*j)["cards"].is_array()) {
    eng::log::error("{}: no card list", file);
    return out;
  }
  for (const auto& entry : (*j)["cards"]) {
    auto card = std::make_unique<C>();
    // A refused entry is skipped before it gets a number or any art, so the next card closes the
    // gap: if the second of three is refused, the third becomes number 1.
    if (!entry.is_object() || !readCard(entry, *card, file)) continue;
    // The card number is its position: the save text and the art are indexed by it.
    card->num = static_cast<int>(out.size());
    // A number written in the data is just compared with the position. On a mismatch the position
    // stands and the difference is logged.
    if (entry.contains("num") && entry["num"] != card->num)
      eng::log::error("{}: card \"{}\" stands at {} but is numbered {}", file, card->name,
                      card->num, entry["num"].dump());
    fill(entry, *card);
    out.push_back(std::move(card));
  }
  // CheckCards takes plain Card pointers so that it serves both kinds; the cards stay owned by the
  // list being returned.
  std::vector<const Card*> view;
  for (const auto& c : out)
    view.push_back(c.get());
  for (const auto& problem : CheckCards(view))
    eng::log::error("{}: {}", file, problem);
  return out;
}

// Reads one list of templates in file order. An entry left out moves the later ones down by one,
// which changes the index they are looked up by.
std::vector<WeaponData> readTemplates(const eng::Json& j, std::string_view key) {
  std::vector<WeaponData> out;
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  for (const auto& e : *it) {
    WeaponData d;
    d.name = text(e, "name");
    const auto type = weaponTypeFromName(text(e, "type"));
    if (!type) {
      eng::log::error("items/weapon_templates: \"{}\" has no weapon type; left out", d.name);
      continue;
    }
    d.type = *type;
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace

std::vector<std::string> CheckCards(const std::vector<const Card*>& cards) {
  std::vector<std::string> problems;
  // An empty catalogue ends the check here, because back() below needs at least one card.
  if (cards.empty()) {
    problems.emplace_back("the catalogue is empty");
    return problems;
  }
  for (int g = 0; g < kCardGradeCount; ++g) {
    bool found = false;
    for (const Card* c : cards)
      found = found || toInt(c->grade) == g;
    if (!found)
      problems.push_back(eng::format("no card of grade {0}", toString(static_cast<ITEM_GRADE>(g))));
  }
  // This looks at the last position alone; HELL cards elsewhere in the list are not a problem.
  if (cards.back()->grade != ITEM_GRADE::HELL) problems.emplace_back("the last card is not HELL");
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (cards[i]->num != static_cast<int>(i))
      problems.push_back(eng::format("card {0} has number {1}", i, cards[i]->num));
  return problems;
}

WeaponTemplates LoadWeaponTemplates() {
  WeaponTemplates out;
  if (const auto j = eng::resources::loadJson("items/weapon_templates"); j && j->is_object()) {
    out.base = readTemplates(*j, "base");
    out.epic = readTemplates(*j, "epic");
  }
  return out;
}

ItemCatalogue LoadItemCatalogue() {
  ItemCatalogue cat;
  readWeaponSprites(cat.sprites);
  // The lambda writes into the catalogue being built, one icon and one sprite per kept shield. A
  // key the entry lacks still adds an empty name, so the art index stays equal to the card number.
  cat.shields = readCards<Shield>("items/shields", [&cat](const eng::Json& j, Shield&) {
    cat.sprites.arrSprite_ShieldIcon.push_back(text(j, "icon"));
    cat.sprites.arrSprite_Shield.push_back(text(j, "sprite"));
  });
  cat.armors = readCards<Armor>("items/armors", [&cat](const eng::Json& j, Armor&) {
    cat.sprites.arrSprite_ArmorIcon.push_back(text(j, "icon"));
    cat.sprites.arrSprite_Head.push_back(text(j, "head"));
    cat.sprites.arrSprite_Body.push_back(text(j, "body"));
    cat.sprites.arrSprite_Leg.push_back(text(j, "leg"));
  });
  WeaponTemplates templates = LoadWeaponTemplates();
  cat.baseWeapons = std::move(templates.base);
  cat.epicWeapons = std::move(templates.epic);
  return cat;
}

}  // namespace core
