#pragma once
// The slide promotion's geometry: slides 1200 apart, a content strip as wide as the slides plus
// 50, one snap point per slide, and the fade of a slide by its distance from the screen centre.
// Integer steps, as the strip and the snaps must line up exactly.

#include <vector>

namespace Quorvex::View {

struct SlideLayout {
  static constexpr int TERM = 1200;  // slide spacing
  static constexpr int VIEW_W = 1000, VIEW_H = 1500;
  static constexpr float alphaMaxDistance = 300, alphaZeroDistance = 600;

  // N × 1200 + 50.
  static int contentWidth(int slideCount) { return slideCount * TERM + 50; }
  // Point k (from 0): W/2 − k × (W / N); empty for no slides.
  static std::vector<int> snapPoints(int slideCount);
  // Local x of slide `index` (from 1): ((N − 1) × 1200) / 2 − (index − 1) × 1200.
  static int slideX(int slideCount, int index) {
    return ((slideCount - 1) * TERM) / 2 - (index - 1) * TERM;
  }
  // The picture URL a slide loads: N − index (from 0).
  static int slideUrlIndex(int slideCount, int index) { return slideCount - index; }
  // 1 within 300 of the centre, 0 at 600 or more, linear between.
  static float centerAlpha(float distance);
};

}  // namespace Quorvex::View
