/*
 * Writes each tween's value to the scene: colours, local x or y, fill amount or scale. The base
 * run calls onTween() with the eased progress and onTweenEnd() at the end, where some tweens also
 * raise an event or hide their object. RotateTween stands apart and turns in its own update while
 * enabled.
 */
#include "Tween/Tweens.h"

#include "Utilities/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"

namespace Quorvex::Tween {

void ColorTween::paintObject(eng::GameObject& object, const eng::Color& c) {
  // A raw image wins: with both on one object, the plain image keeps its colour.
  if (auto* raw = object.getComponent<eng::ui::RawImage>())
    raw->setColor(c);
  else if (auto* img = object.getComponent<eng::ui::Image>())
    img->setColor(c);
}

namespace {
void paintTree(eng::GameObject& object, const eng::Color& c) {
  // Goes down through all descendants, not just direct children; the root itself is painted by
  // paint().
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    eng::GameObject& ch = *object.child(i);
    ColorTween::paintObject(ch, c);
    paintTree(ch, c);
  }
}
}  // namespace

void ColorTween::paint(const eng::Color& c) {
  paintObject(gameObject(), c);
  if (cascadeColor) paintTree(gameObject(), c);
}

void ColorTween::onTweenEnd() {
  toEndFrame();
  if (hideOnCompletion) gameObject().setActive(false);
}

void MoveXTween::onCreate() {
  QuorvexTween::onCreate();
  // Replaces a fromLocalX set before creation.
  fromLocalX = transform().localPosition().x;
}

void MoveXTween::setX(float x) {
  eng::Vec3 p = transform().localPosition();
  p.x = x;
  transform().setLocalPosition(p);
}

void MoveYTween::onCreate() {
  QuorvexTween::onCreate();
  fromLocalY = transform().localPosition().y;
}

void MoveYTween::setY(float y) {
  eng::Vec3 p = transform().localPosition();
  p.y = y;
  transform().setLocalPosition(p);
}

void ProgressTween::fill(float amount) {
  if (auto* img = gameObject().getComponent<eng::ui::Image>()) img->setFillAmount(amount);
}

void ProgressTween::onTweenEnd() {
  toEndFrame();
  endTweenEvent.raise();
}

eng::GameObject* ScaleTween::target() const {
  return targetTrans ? targetTrans.get() : &gameObject();
}

void ScaleTween::scale(const eng::Vec3& s) {
  if (eng::GameObject* t = target()) t->transform().setLocalScale(s);
}

void ScaleTween::onStart() {
  if (playOnStart) play();
}

void ScaleTween::onTweenStart() {
  // repositioned_ is not cleared again, so later runs leave the position alone.
  if (!repositionAtStart || repositioned_) return;
  repositioned_ = true;
  if (eng::GameObject* t = target()) t->transform().setLocalPosition(startPosition);
}

void ScaleTween::onTween() {
  const float k = eased();
  // At k = 0.25 a scale from 1 to 3 gives 1.5; a curve that goes above 1 overshoots toScale.
  scale({fromScale.x + (toScale.x - fromScale.x) * k, fromScale.y + (toScale.y - fromScale.y) * k,
         fromScale.z + (toScale.z - fromScale.z) * k});
}

void ScaleTween::onTweenEnd() {
  toEndFrame();
  Logger::debug("on tween end ");
}

void TextColorTween::paint(const eng::Color& c) {
  if (auto* label = gameObject().getComponent<eng::ui::Label>()) label->setColor(c);
}

void TextColorTween::onTweenEnd() {
  toEndFrame();
  endTweenEvent.raise();
}

void RotateTween::enableRotation(bool on) {
  rotating_ = on;
  if (auto* img = gameObject().getComponent<eng::ui::Image>())
    img->setColor(on ? eng::Color::white() : eng::Color::white().withAlpha(0));
}

void RotateTween::onUpdate() {
  if (!rotating_) return;
  // Added per frame, not per second: 5 degrees at 60 frames a second make 300 degrees a second.
  transform().setLocalRotation(transform().localRotation() + rotationSpeed);
}

}  // namespace Quorvex::Tween
