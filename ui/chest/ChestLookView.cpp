/*
 * Builds a chest from two tinted pictures and places it on the panel by its position in chest
 * units, converted once a frame. The opening trigger and the final break each start a sequence
 * that moves the halves; both share one sequence handle, so starting one stops the other. The
 * trigger name and broken flag are kept for callers to read.
 */
#include "ui/chest/ChestLookView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"

namespace ui::chest {

namespace {

constexpr eng::Vec2 kSize{180, 120};

// Makes one half, centred on the chest and 60% of its height: 72 of 120 units. The callers'
// offsets of -24 and +30 let the lid overlap the box. Neither half takes pointer hits.
eng::GameObject& half(eng::World& w, eng::GameObject& parent, const char* name,
                      const std::string& sprite, eng::Color tint, eng::Vec2 position) {
  eng::GameObject& o = w.createObject(name, &parent);
  eng::ui::rectOf(o).place({0.5f, 0.5f}, position, {kSize.x, kSize.y * 0.6f});
  auto& image = o.addComponent<eng::ui::Image>(eng::Sprite(sprite));
  image.setColor(tint);
  image.setRaycastTarget(false);
  return o;
}

}  // namespace

ChestLookView::ChestLookView(std::string boxSprite, std::string lidSprite, eng::Color tint)
    : boxSprite_(std::move(boxSprite)), lidSprite_(std::move(lidSprite)), tint_(tint) {}

float ChestLookView::ScaleAt(float depth) {
  // Depth 1 gives 0.78, and the floor of 0.3 holds from a depth of about 3.2, so far chests don't
  // shrink to nothing or flip. A chest in front, at depth -1, grows to 1.22.
  return std::max(0.3f, 1 - kDepthShrink * depth);
}

void ChestLookView::onCreate() {
  eng::ui::rectOf(gameObject()).place({0.5f, 0.5f}, {0, 0}, kSize);
  box_ = &half(world(), gameObject(), "Box", boxSprite_, tint_, {0, -kSize.y * 0.2f});
  lid_ = &half(world(), gameObject(), "Lid", lidSprite_, tint_, {0, kSize.y * 0.25f});
}

void ChestLookView::onLateUpdate() {
  // Chest units to the panel: across stays across, forward rises and shrinks.
  const eng::Vec3 p = transform().localPosition();
  // A chest at (0.3, 0, 1) lands 33 units across and 60 up.
  eng::ui::rectOf(gameObject())
      .setAnchoredPosition({p.x * kPixelsPerUnit, p.y * kPixelsPerUnit + p.z * kForwardRise});
  const float s = ScaleAt(p.z);
  transform().setLocalScale({s, s, 1});
}

void ChestLookView::SetOpenTrigger(int variant) {
  trigger_ = eng::format("Open{0}", variant);
  // A jump still running is stopped first, otherwise two sequences would set the lid's position in
  // the same frame.
  stopSequence(anim_);
  anim_ = startSequence(Jump());
}

void ChestLookView::BreakApart() {
  broken_ = true;
  trigger_ = "Break";
  stopSequence(anim_);
  anim_ = startSequence(FlyApart());
}

eng::Sequence ChestLookView::Jump() {
  constexpr float kTime = 0.25f;
  for (float t = 0; t < kTime; t += time().deltaTime) {
    if (eng::GameObject* lid = lid_.get()) {
      // Rises and falls in a straight line: 15 units at a quarter of the time, 30 halfway, back to
      // 0 at the end.
      const float lift = 30 * (1 - std::abs(2 * t / kTime - 1));
      eng::ui::rectOf(*lid).setAnchoredPosition({0, kSize.y * 0.25f + lift});
    }
    co_await eng::wait::nextFrame();
  }
  // The last step can stop short of the end, so the lid is put back exactly. The handle is asked
  // again because the lid may have gone during a wait.
  if (eng::GameObject* lid = lid_.get())
    eng::ui::rectOf(*lid).setAnchoredPosition({0, kSize.y * 0.25f});
}

eng::Sequence ChestLookView::FlyApart() {
  constexpr float kTime = 0.6f;
  for (float t = 0; t < kTime; t += time().deltaTime) {
    // Runs from 0 towards 1 and drives both the flight and the fade, so halfway through the lid is
    // 60 units left and 80 up at half alpha.
    const float k = t / kTime;
    const float alpha = 1 - k;
    if (eng::GameObject* lid = lid_.get()) {
      eng::ui::rectOf(*lid).setAnchoredPosition({-120 * k, kSize.y * 0.25f + 160 * k});
      if (auto* image = lid->getComponent<eng::ui::Image>())
        image->setColor(tint_.withAlpha(alpha));
    }
    if (eng::GameObject* box = box_.get()) {
      eng::ui::rectOf(*box).setAnchoredPosition({120 * k, -kSize.y * 0.2f - 60 * k});
      if (auto* image = box->getComponent<eng::ui::Image>())
        image->setColor(tint_.withAlpha(alpha));
    }
    co_await eng::wait::nextFrame();
  }
  // The halves are switched off, not destroyed, which also removes any alpha left over from the
  // last step.
  for (eng::GameObject* o : {lid_.get(), box_.get()})
    if (o) o->setActive(false);
}

}  // namespace ui::chest
