#pragma once
// The skill assets of the items, read from data/skills/ ("weapon", "shield", "armor") into the
// inventory's arrays when "Main" is built. Every field is checked: an asset with an unknown
// class, template or passive, or a field of the wrong kind, is logged with its file and field
// and left out (its slot casts nothing); the rest load.

#include <string_view>

#include "engine/core/Json.h"

namespace core {
class InventoryManager;
}
namespace eng {
class World;
}

namespace hero {

// Reads one skill file's document into the inventory; false when anything was left out.
bool LoadSkillFile(eng::World& world, core::InventoryManager& inventory, std::string_view file,
                   const eng::Json& doc);
// Registers the skill templates and reads the three shipped files.
bool InstallSkillAssets(eng::World& world, core::InventoryManager& inventory);

}  // namespace hero
