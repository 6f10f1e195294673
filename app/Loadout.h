#pragma once
// The play driver's equipment sets (data/dev/loadouts.json): `--autoplay --loadout NAME` fights
// with the set's weapon, shield and armour, equipped in memory for that run only; the player's
// saved items are never read or written for it.

#include <optional>
#include <string>
#include <vector>

#include "core/items/Weapon.h"

namespace core {
class InventoryManager;
}

namespace app {

struct Loadout {
  std::string name;
  core::Weapon weapon;
  int shield = 0;  // card numbers
  int armor = 0;
};

// The names of the shipped sets, in name order.
std::vector<std::string> loadoutNames();
// The set `name`; nothing (with the reason in `error`) when it is unknown or faulty.
std::optional<Loadout> findLoadout(const std::string& name, std::string& error);
// The set a command line asks for (none without --loadout) in `out`; the reason, naming the
// sets, when the name is unknown or --autoplay is missing; empty when all is well.
std::string loadoutFromOptions(bool autoplay, const std::string& name, std::optional<Loadout>& out);
// Equips the set in the inventory's memory: the weapon joins the in-memory weapon list and
// the equip numbers name it and the cards (in the run's own, in-memory store).
void equipLoadout(core::InventoryManager& inventory, const Loadout& loadout);

}  // namespace app
