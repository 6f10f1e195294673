#pragma once
// Sprite names from patterns: "{0}" is the tower number 1..5 and "{1}" the floor band 1..3. A
// pattern without them names one sprite for every tower and band.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace battle {

inline constexpr int kSpriteTowers = 5;
inline constexpr int kSpriteBands = 3;

// The name for tower index `tower` (0..4) and band index `band` (0..2).
std::string ExpandSprite(std::string_view pattern, int tower, int band);
// Fifteen sprites, index tower * 3 + band.
std::vector<eng::Sprite> SpriteBands(std::string_view pattern);
// Five sprites, index tower.
std::vector<eng::Sprite> SpriteTowers(std::string_view pattern);

}  // namespace battle
