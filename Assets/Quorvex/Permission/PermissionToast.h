#pragma once
// The short confirmation under the consent popup ("Base/Toast"). Each OnToast switches it off
// and on, so its fade-in starts again, and hides it kHideAfter seconds after the last one.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace eng::ui {
class Label;
class Graphic;
}  // namespace eng::ui

namespace Quorvex {

class PermissionToast : public eng::Cloneable<PermissionToast> {
 public:
  static constexpr float kHideAfter = 2.175f;  // seconds (scaled)
  static constexpr float kFadeIn = 0.25f;

  eng::ui::Label* text = nullptr;

  // Shows `message` in `font` (empty: the template's font).
  void OnToast(const std::string& message, const std::string& font);

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  eng::Sequence HideLater();
  void setAlpha(float a) const;

  eng::SequenceHandle hide_;
  float shownFor_ = 0;
};

}  // namespace Quorvex
