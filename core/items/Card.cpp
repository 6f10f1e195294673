/*
 * Derives a card's duplicate cost and damage share from its level, and turns level and count into
 * stored text and back.
 */
#include "core/items/Card.h"

#include <algorithm>

#include "core/ListCodec.h"
#include "engine/util/Numbers.h"

namespace core {

int Card::needCount() const {
  // Halves go to the even neighbour, so the cost climbs unevenly: levels 1 to 6 need 1, 2, 3, 3, 3
  // and 4.
  return static_cast<int>(eng::roundHalfEven(level * 0.5)) + 1;
}

float Card::devilPower() const {
  const int g = toInt(grade);
  // EPIC and GOD lie past the four-entry power table, so they give 0 instead of indexing it.
  if (level <= 0 || g < 0 || g >= kCardGradeCount) return 0;
  return arrFloat_AttackPower[static_cast<std::size_t>(g)] * static_cast<float>(level);
}

bool Card::SetData(std::string_view text, bool* bounded) {
  const auto fields = lists::splitFields(text);
  int l = 0;
  int c = 0;
  if (fields.size() < 2 || !eng::parseInt(fields[0], l) || !eng::parseInt(fields[1], c))
    return false;
  // Past these the level-up sums would overflow; no play reaches them.
  constexpr int kMaxLevel = 1'000'000;
  constexpr int kMaxCount = 1'000'000'000;
  const int boundedLevel = std::clamp(l, 0, kMaxLevel);
  const int boundedCount = std::clamp(c, 0, kMaxCount);
  // Negative numbers count as bounded too: "-3/5" loads as level 0, count 5.
  if (bounded) *bounded = boundedLevel != l || boundedCount != c;
  level = boundedLevel;
  count = boundedCount;
  return true;
}

std::string Card::GetSaveData() const {
  return std::to_string(level) + "/" + std::to_string(count);
}

}  // namespace core
