#pragma once
// Global pointer, touch and key state of the current frame. The mouse acts as a touch
// (pointer id kMouse); touches keep their own ids. Positions are screen pixels with the
// origin at the bottom-left. Written by input sources in the input phase, read by everyone.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace eng {

class World;

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
  int pointerId = 0;
  PointerAction action = PointerAction::Move;
  Vec2 position;
};

struct Pointer {
  int id = 0;
  Vec2 position;
  Vec2 pressPosition;
  bool held = false;
  bool down = false;  // pressed this frame
  bool up = false;    // released this frame
};

class Input {
 public:
  static constexpr int kMouse = -1;

  explicit Input(World* world = nullptr) : world_(world) {}

  // --- Reading -----------------------------------------------------------------------------
  // The primary pointer: the mouse, or the oldest touch.
  bool pointerDown() const;
  bool pointerHeld() const;
  bool pointerUp() const;
  Vec2 pointerPosition() const;
  // The primary pointer in world units through the main camera (the screen point without one).
  Vec2 pointerWorldPosition() const;
  const std::vector<Pointer>& pointers() const { return pointers_; }
  const Pointer* pointer(int id) const;
  int touchCount() const;
  // This frame's pointer changes in the order they happened.
  const std::vector<PointerEvent>& events() const { return events_; }

  bool backPressed() const { return back_; }
  bool keyDown(Key k) const { return keys_[index(k)].down; }
  bool keyHeld(Key k) const { return keys_[index(k)].held; }
  bool keyUp(Key k) const { return keys_[index(k)].up; }
  // Text typed this frame (UTF-8).
  const std::string& typedText() const { return text_; }
  // Set when the user asks to close the window.
  bool quitRequested() const { return quit_; }

  // --- Writing (input sources) ---------------------------------------------------------------
  void beginFrame();
  void press(int id, Vec2 position);
  void move(int id, Vec2 position);
  void release(int id, Vec2 position);
  void releaseAt(int id) { release(id, pointer(id) ? pointer(id)->position : Vec2{}); }
  void keyPress(Key k);
  void keyRelease(Key k);
  void type(const std::string& utf8) { text_ += utf8; }
  void pressBack() { back_ = true; }
  void requestQuit() { quit_ = true; }

 private:
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  Pointer& slot(int id);
  const Pointer* primary() const;

  World* world_;
  std::vector<Pointer> pointers_;  // in press order; released ones leave at the next frame
  std::vector<PointerEvent> events_;
  std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
  std::string text_;
  bool back_ = false;
  bool quit_ = false;
};

}  // namespace eng
