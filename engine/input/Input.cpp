/*
 * Keeps the pointer and key state that sources write and game code reads. beginFrame clears the
 * one-frame flags, events and text, then the writing calls set them again, while held lasts until
 * a release. The single-pointer queries all go through primary().
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace eng {

const Pointer* Input::pointer(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

const Pointer* Input::primary() const {
  // Once the mouse has an entry it wins over touches, since beginFrame never erases it.
  if (const Pointer* m = pointer(kMouse)) return m;
  return pointers_.empty() ? nullptr : &pointers_.front();
}

bool Input::pointerDown() const {
  const Pointer* p = primary();
  return p && p->down;
}

bool Input::pointerHeld() const {
  const Pointer* p = primary();
  return p && p->held;
}

bool Input::pointerUp() const {
  const Pointer* p = primary();
  return p && p->up;
}

Vec2 Input::pointerPosition() const {
  const Pointer* p = primary();
  return p ? p->position : Vec2{};
}

Vec2 Input::pointerWorldPosition() const {
  const Vec2 s = pointerPosition();
  const Camera* cam = world_ ? Camera::main(*world_) : nullptr;
  return cam ? cam->screenToWorldPoint({s.x, s.y, 0}).xy() : s;
}

int Input::touchCount() const {
  return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(),
                                        [](const Pointer& p) { return p.id != kMouse && p.held; }));
}

void Input::beginFrame() {
  // A released touch stays until here so that its up flag can be read for one frame.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.held && p.id != kMouse; });
  for (Pointer& p : pointers_)
    p.down = p.up = false;
  for (KeyState& k : keys_)
    k.down = k.up = false;
  events_.clear();
  text_.clear();
  back_ = false;
}

Pointer& Input::slot(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  // Adding may move the vector, so a reference from an earlier slot call must not be kept.
  pointers_.push_back(Pointer{id, {}, {}, false, false, false});
  return pointers_.back();
}

void Input::press(int id, Vec2 position) {
  Pointer& p = slot(id);
  p.position = p.pressPosition = position;
  p.held = true;
  p.down = true;
  events_.push_back({id, PointerAction::Down, position});
}

void Input::move(int id, Vec2 position) {
  Pointer& p = slot(id);
  if (p.position == position) return;
  p.position = position;
  events_.push_back({id, PointerAction::Move, position});
}

void Input::release(int id, Vec2 position) {
  Pointer& p = slot(id);
  // A release without a press raises no up flag and no event. Press and release within one frame
  // leave both down and up set, with held false.
  if (!p.held) return;
  p.position = position;
  p.held = false;
  p.up = true;
  events_.push_back({id, PointerAction::Up, position});
}

void Input::keyPress(Key k) {
  KeyState& s = keys_[index(k)];
  // A repeated press of a held key does not raise down again, though back_ is raised each time.
  if (!s.held) s.down = true;
  s.held = true;
  if (k == Key::Escape || k == Key::Back) back_ = true;
}

void Input::keyRelease(Key k) {
  KeyState& s = keys_[index(k)];
  if (s.held) s.up = true;
  s.held = false;
}

}  // namespace eng
