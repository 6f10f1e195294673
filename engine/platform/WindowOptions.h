#pragma once
// How the game's window (or, headless, its offscreen surface) is opened and driven.

#include <cstdint>
#include <string>
#include <string_view>

namespace eng::platform {

struct WindowOptions {
  bool headless = false;
  // The window's size in pixels (--window WxH); headless, the offscreen surface's.
  int width = 720;
  int height = 1280;
  // The application names its window.
  std::string title;
  // Writes a PNG of frame `screenshotFrame` (--screenshot PATH); with -1 the last frame of a
  // run with a frame count.
  std::string screenshotPath;
  std::int64_t screenshotFrame = -1;
  // A file of timed inputs (--script FILE).
  std::string scriptPath;
  bool vsync = true;
  // Audible sound in a window (headless runs always use the silent back end).
  bool audio = true;
  // The screen shapes (height ÷ width) the game draws for; 0 is no bound. A window (or
  // surface) of another shape shows the picture of the nearest of them, boxed with bars, and
  // the picture keeps the shape it opened with when the window is resized.
  float widestShape = 0;
  float tallestShape = 0;
};

// Parses "WxH" (for example "720x1280"); false for anything else or sizes outside 16..8192.
bool parseWindowSize(std::string_view text, int& width, int& height);

}  // namespace eng::platform
