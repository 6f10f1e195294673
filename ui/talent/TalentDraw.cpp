/*
 * Pure calculations for the talent panel: they keep no state and work from the talents, screen
 * width and random source handed in, so the caller decides when the talents are sampled.
 */
#include "ui/talent/TalentDraw.h"

#include <algorithm>
#include <cmath>

namespace ui {

int TalentPercent(float value) {
  const double hundred = static_cast<double>(value) * 100.0;
  // 0.15f gives about 15.0000006, which rounds to 15 and stays 15 under ceil; a real fraction such
  // as 12.5 still becomes 13.
  const double rounded = std::round(hundred * 1e4) / 1e4;
  return static_cast<int>(std::ceil(rounded));
}

float TalentPageX(int width, bool rightPage) {
  // Width 1242 gives s = 1 and an x of 0 or -1242; width 2048 gives s = 0 and 200 or -1042. Other
  // widths beyond these are held at the ends.
  const float s = std::clamp((2048.0f - static_cast<float>(width)) / 806.0f, 0.0f, 1.0f);
  return rightPage ? -1042.0f - 200.0f * s : 200.0f - 200.0f * s;
}

std::optional<int> DrawTalent(const TalentStates& talents, int totalBall, float v,
                              eng::Random& random) {
  int levels = 0;
  for (const TalentState& t : talents)
    levels += t.level;
  if (levels == 0) return 6 + random.index(3);
  if (totalBall <= 0) return std::nullopt;
  float sum = 0;
  for (const int i : kDrawOrder) {
    const TalentState& t = talents[static_cast<std::size_t>(i)];
    if (t.isMax()) continue;
    // With weights 10 and 10 first in a totalBall of 100, v = 0.15 fails against 0.1 and passes at
    // 0.2, which yields talent 1.
    sum += static_cast<float>(t.weight) / static_cast<float>(totalBall);
    if (v < sum) return i;
  }
  return std::nullopt;
}

std::vector<int> PageOf(int n) {
  const int first = n > 8 ? 9 : 0;
  std::vector<int> page;
  for (int i = first; i < first + 9; ++i)
    page.push_back(i);
  return page;
}

// n is exempt from the maximum test because the caller may already have raised it to its last
// level.
int RoulettePick(const TalentStates& talents, int n, int previous, eng::Random& random) {
  std::vector<int> candidates;
  for (const int i : PageOf(n))
    if (i != previous && (i == n || !talents[static_cast<std::size_t>(i)].isMax()))
      candidates.push_back(i);
  if (candidates.empty()) return n;
  return candidates[static_cast<std::size_t>(random.index(static_cast<int>(candidates.size())))];
}

std::optional<int> FeintPick(const TalentStates& talents, int n, int previous,
                             eng::Random& random) {
  std::vector<int> candidates;
  for (const int i : PageOf(n))
    if (i != previous && i != n && !talents[static_cast<std::size_t>(i)].isMax())
      candidates.push_back(i);
  if (candidates.empty()) return std::nullopt;
  return candidates[static_cast<std::size_t>(random.index(static_cast<int>(candidates.size())))];
}

}  // namespace ui
