#pragma once
// Finds the slide nearest the centre of the strip as it scrolls and announces each change
// (new index, last index; slides count from 1, the last index starts at -1). While dragging the
// test leans 540 units in the drag's direction, so a short flick already picks the next slide.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
}

namespace Quorvex::View {

class CenterOnChild : public eng::Component {
 public:
  static constexpr float CENTER_FIX = 540;

  eng::Event<int, int> OnChangeCenterContent;

  // Collects the slides under "Content" (done by itself when a slide promotion has loaded).
  void collect();
  // The content moved: while `dragging`, `dragDelta` gives the lean.
  void onScroll(float dragDelta = 0, bool dragging = false);
  int lastIndex() const { return lastIndex_; }

 protected:
  void onCreate() override;

 private:
  eng::Handle<eng::GameObject> content_;
  std::vector<eng::Handle<eng::GameObject>> entries_;
  float dragDirection_ = 0;
  int lastIndex_ = -1;
};

}  // namespace Quorvex::View
