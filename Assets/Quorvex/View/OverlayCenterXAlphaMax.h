#pragma once
// Fades a slide by its distance from the screen centre: opaque within 300 units, clear at 600
// or more, linear between; applied every frame once started to each raw image in target.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng::ui {
class RawImage;
}

namespace Quorvex::View {

class OverlayCenterXAlphaMax : public eng::Component {
 public:
  float fixedCenterX = 0;
  std::vector<eng::Handle<eng::ui::RawImage>> target;

  float centerX() const { return centerX_; }
  void startAnimation() { animating_ = true; }
  // The alpha for this frame's position (also what onUpdate applies).
  float currentAlpha() const;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  float centerX_ = 0;
  bool animating_ = false;
};

}  // namespace Quorvex::View
