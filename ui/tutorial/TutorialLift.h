#pragma once
// One control lifted above the tutorial's dark overlay: it is moved under the overlay where it
// stood on the screen, and put back later under its old parent, at its old place among its
// siblings and with its old layout.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace ui {

class TutorialLift {
 public:
  // Moves `control` under `overlay` (a full-screen element of a canvas drawn above the
  // control's own), keeping its place and size on the screen. A control still lifted is put
  // back first.
  void Lift(eng::GameObject& control, eng::GameObject& overlay);
  // Back under the remembered parent at the remembered sibling index; nothing when none is
  // lifted or the old parent is gone.
  void PutBack();
  eng::GameObject* lifted() const { return control_.get(); }

 private:
  eng::Handle<eng::GameObject> control_, parent_;
  int siblingIndex_ = -1;
  eng::Vec2 anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_;
  eng::Vec3 localScale_;
};

}  // namespace ui
