#pragma once
// Eases the slide strip onto the slide nearest the centre: each frame a share of the remaining
// distance (unscaled time × 15, at most all of it), placed exactly once within 20 units.
// Dragging stops it; letting go resumes it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quorvex::View {

class ScrollSnapper : public eng::Component {
 public:
  static constexpr float SNAP_SPEED = 15;
  static constexpr float LAST_SNAP = 20;

  const std::vector<int>& snapPoints() const { return points_; }
  int target() const { return target_; }
  bool snapping() const { return snapping_; }

  // From the centre finder: the slide (from 1) now nearest the centre.
  void onChangeCenterContent(int indexOfCenter, int lastIndex);
  void onBeginDrag() { snapping_ = false; }
  void onEndDrag() { snapping_ = !points_.empty(); }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void prepare();
  std::vector<int> points_;
  int target_ = 0;
  bool snapping_ = false;
};

}  // namespace Quorvex::View
