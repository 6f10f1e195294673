#pragma once
// The engine's platform entry point. Opens a window (or, headless, an offscreen surface that
// needs no display), registers on the engine, in this order, input (platform events and a
// script), UI events, audio timing and rendering, and runs paced frames. Headless, only the
// frames a screenshot is taken of are drawn (the game itself runs every frame).
// A window raises World::applicationPaused when it is hidden, minimised or loses its focus and
// when the system sends the application to the background (and false when it is back); while
// it is hidden, minimised or in the background it runs no frames and its sound is silent.
// The picture keeps the shape it opened with (WindowOptions' shapes), boxed in the window.
//
//   eng::Engine engine({.headless = headless, .seed = seed});
//   eng::platform::WindowOptions opts;            // --window, --screenshot, --script
//   std::string error;
//   auto window = eng::platform::GameWindow::open(engine, opts, error);
//   if (!window) { eng::log::error("{}", error); return 1; }
//   ... load scenes ...
//   return window->run(frames);                   // 0 frames: until the window closes

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/WindowOptions.h"

namespace eng {
class Engine;
class RenderSystem;
class AudioSystem;
class InputService;
class ScriptedInput;
namespace ui {
class UiSystem;
}
}  // namespace eng

namespace eng::platform {

class GameWindow {
 public:
  // nullptr with `error` set when there is no display ("no display: ..."), no renderer, or a
  // script that cannot be read.
  static std::unique_ptr<GameWindow> open(Engine& engine, const WindowOptions& options,
                                          std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Runs `frames` frames (0: until quit). Returns the process exit code: 0, or 1 when a
  // requested screenshot could not be written or a check of the script failed (a script not
  // played to its end fails too).
  int run(std::int64_t frames = 0);
  // One frame: events, the engine's step, the screenshot if due, pacing. False once quitting.
  bool frame();

  bool headless() const;
  RenderSystem& renderer();
  AudioSystem& audio();
  InputService& input();
  ui::UiSystem& ui();
  ScriptedInput& script();

  struct Impl;

 private:
  explicit GameWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::platform
