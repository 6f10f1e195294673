#pragma once
// Effects on the view of the camera on the same object. Disabling the component switches
// the whole chain off.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class PostProcessing : public Cloneable<PostProcessing> {
 public:
  float chromaticAberration() const { return aberration_; }  // 0..1
  void setChromaticAberration(float intensity) { aberration_ = clamp01(intensity); }
  bool blur() const { return blur_; }
  void setBlur(bool on) { blur_ = on; }
  bool active() const { return isActiveAndEnabled() && (aberration_ > 0 || blur_); }

 private:
  float aberration_ = 0;
  bool blur_ = false;
};

}  // namespace eng
