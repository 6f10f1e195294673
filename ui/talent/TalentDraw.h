#pragma once
// The rules of the talent panel that need no widgets: the shown percentage, where the page strip
// stands, which talent a draw yields and which slots the roulette and its feint may light.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Random.h"

namespace ui {

inline constexpr int kTalentSlots = 18;

// A talent as the draw sees it.
struct TalentState {
  int level = 0;
  int maxLevel = 1;
  int weight = 0;  // its balls in the draw
  bool isMax() const { return level >= maxLevel; }
};
using TalentStates = std::array<TalentState, kTalentSlots>;

// The value as a whole percentage: value x 100 rounded to 1e-4 first, so single-precision noise
// (0.15f x 100 = 15.0000005) does not lift it to the next whole number.
int TalentPercent(float value);

// The strip's x for the left or right page at a screen `width` pixels wide.
float TalentPageX(int width, bool rightPage);

// The order in which a draw walks the talents.
inline constexpr std::array<int, kTalentSlots> kDrawOrder{0,  1,  2,  9, 10, 11, 3,  4,  5,
                                                          12, 13, 14, 6, 7,  8,  15, 16, 17};

// The drawn talent: the first draw ever (every level 0) one of 6, 7 and 8 alike; otherwise the
// walk's first talent at which v (in [0, 1)) falls under the running sum of weight / totalBall,
// skipping talents at their maximum. Nothing when the walk ends without one.
std::optional<int> DrawTalent(const TalentStates& talents, int totalBall, float v,
                              eng::Random& random);

// The talents of n's page (0..8 or 9..17).
std::vector<int> PageOf(int n);
// A roulette step's pick: a talent of n's page other than `previous` and below its maximum, n
// itself always allowed; n when there is no other.
int RoulettePick(const TalentStates& talents, int n, int previous, eng::Random& random);
// The feint's pick: a talent of n's page that is neither `previous` nor n nor at its maximum;
// nothing when there is none (the feint is skipped).
std::optional<int> FeintPick(const TalentStates& talents, int n, int previous, eng::Random& random);

}  // namespace ui
