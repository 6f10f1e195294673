#pragma once
// The art names that draw every item, as the inventory holds them. Weapon arrays hold, per
// tier in turn, the four grades NORMAL, UNIQUE, LEGENDARY, HELL; the epic arrays one entry per
// tier; the god arrays one entry per weapon type; the card arrays one entry per card number.

#include <string>
#include <vector>

namespace core {

using SpriteList = std::vector<std::string>;

struct ItemSprites {
  SpriteList arrSprite_SwordIcon, arrSprite_SpearIcon, arrSprite_ClawIcon;
  SpriteList arrSprite_EpicIcon, arrSprite_GodIcon;
  SpriteList arrSprite_Sword, arrSprite_Spear, arrSprite_Claw, arrSprite_Epic, arrSprite_God;
  SpriteList arrSprite_ShieldIcon, arrSprite_Shield;
  SpriteList arrSprite_ArmorIcon, arrSprite_Head, arrSprite_Body, arrSprite_Leg;
};

// The entry at `index`, clamped to the list (older data may point past its end); the empty
// name for an empty list.
const std::string& spriteAt(const SpriteList& list, int index);

}  // namespace core
