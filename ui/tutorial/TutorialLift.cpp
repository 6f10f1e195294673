/*
 * Moves a control under an overlay without changing its screen rectangle, then restores its old
 * parent and layout. Lift records what PutBack needs, so the two work as a pair around one
 * remembered control.
 */
#include "ui/tutorial/TutorialLift.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ui {

void TutorialLift::Lift(eng::GameObject& control, eng::GameObject& overlay) {
  // Must run before anything is measured or saved, or the fields of a control still lifted would
  // be overwritten.
  PutBack();
  eng::ui::RectTransform& rt = eng::ui::rectOf(control);
  const eng::ui::Rect onScreen = rt.screenRect();
  control_ = &control;
  parent_ = control.parent();
  siblingIndex_ = control.siblingIndex();
  anchorMin_ = rt.anchorMin();
  anchorMax_ = rt.anchorMax();
  pivot_ = rt.pivot();
  anchoredPosition_ = rt.anchoredPosition();
  sizeDelta_ = rt.sizeDelta();
  localScale_ = control.transform().localScale();

  control.setParent(&overlay, false);
  // The same screen rectangle in the overlay's canvas units, anchored at its lower left.
  const eng::ui::Canvas* canvas = eng::ui::rectOf(overlay).canvas();
  const float scale = canvas && canvas->scale() > 0 ? canvas->scale() : 1;
  const eng::ui::Rect under = eng::ui::rectOf(overlay).canvasRect();
  const eng::Vec2 size{onScreen.width / scale, onScreen.height / scale};
  control.transform().setLocalScale(eng::Vec3::one());
  rt.setAnchors({0, 0}, {0, 0});
  rt.setSizeDelta(size);
  // With scale 2, x 200, width 100, pivot 0.5 and under.x 0, the width is 50 and the anchored x is
  // 100 + 25 = 125.
  rt.setAnchoredPosition({onScreen.x / scale - under.x + pivot_.x * size.x,
                          onScreen.y / scale - under.y + pivot_.y * size.y});
}

void TutorialLift::PutBack() {
  eng::GameObject* control = control_.get();
  eng::GameObject* parent = parent_.get();
  // Cleared before the checks, so a second call finds nothing to move.
  control_.reset();
  parent_.reset();
  if (!control) return;
  if (!parent) {
    eng::log::warning("tutorial: the old parent of \"{}\" is gone; it stays lifted",
                      control->name());
    return;
  }
  control->setParent(parent, false);
  control->setSiblingIndex(siblingIndex_);
  control->transform().setLocalScale(localScale_);
  eng::ui::RectTransform& rt = eng::ui::rectOf(*control);
  rt.setAnchors(anchorMin_, anchorMax_);
  rt.setPivot(pivot_);
  rt.setAnchoredPosition(anchoredPosition_);
  rt.setSizeDelta(sizeDelta_);
}

}  // namespace ui
