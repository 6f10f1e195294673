/*
 * Turns a name pattern into sprites by filling in tower and band numbers that count from 1, while
 * callers pass indexes that count from 0.
 */
#include "battle/SpriteNames.h"

#include "engine/util/Format.h"

namespace battle {

std::string ExpandSprite(std::string_view pattern, int tower, int band) {
  if (pattern.find('{') == std::string_view::npos) return std::string(pattern);
  // Tower 2 and band 0 turn "wall_{0}_{1}" into "wall_3_1".
  return eng::format(pattern, tower + 1, band + 1);
}

std::vector<eng::Sprite> SpriteBands(std::string_view pattern) {
  std::vector<eng::Sprite> out;
  for (int t = 0; t < kSpriteTowers; ++t)
    for (int b = 0; b < kSpriteBands; ++b)
      out.emplace_back(ExpandSprite(pattern, t, b));
  return out;
}

std::vector<eng::Sprite> SpriteTowers(std::string_view pattern) {
  std::vector<eng::Sprite> out;
  // The band index stays 0, so a "{1}" in the pattern reads 1.
  for (int t = 0; t < kSpriteTowers; ++t)
    out.emplace_back(ExpandSprite(pattern, t, 0));
  return out;
}

}  // namespace battle
