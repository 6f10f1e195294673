#pragma once
// The item data of the game (data/items/): the art names of every item, the shield and armour
// catalogues and the weapon templates.

#include <memory>
#include <vector>

#include "core/items/Armor.h"
#include "core/items/ItemSprites.h"
#include "core/items/Shield.h"
#include "core/items/WeaponData.h"

namespace core {

struct ItemCatalogue {
  ItemSprites sprites;
  // Ordered by card number, level 0. Each holds a card of every grade NORMAL..HELL and ends
  // with a HELL card.
  std::vector<std::unique_ptr<Shield>> shields;
  std::vector<std::unique_ptr<Armor>> armors;
  std::vector<WeaponData> baseWeapons;  // by WEAPON_TYPE
  std::vector<WeaponData> epicWeapons;  // by tier
};

struct WeaponTemplates {
  std::vector<WeaponData> base;  // by WEAPON_TYPE
  std::vector<WeaponData> epic;  // by tier
};

// Reads data/items/weapon_templates.json; an entry without a weapon type is left out.
WeaponTemplates LoadWeaponTemplates();

// Reads weapon_sprites, shields, armors and weapon_templates under data/items. A card whose
// grade is not NORMAL..HELL is left out, and a broken rule of the catalogues (order, grades,
// HELL last) is logged as an error; everything readable is kept.
ItemCatalogue LoadItemCatalogue();

// Checks the catalogue rules; each problem is one text.
std::vector<std::string> CheckCards(const std::vector<const Card*>& cards);

}  // namespace core
