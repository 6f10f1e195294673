#pragma once
// What the game knows of the device: language, region, screen. Filled by the application at
// start (from the system and the command line); fixed values in headless tests.

#include <string>

namespace eng {

struct Device {
  std::string language = "en";  // "ko" or "en"
  std::string region = "US";    // two-letter region code
  int screenWidth = 720;        // pixels
  int screenHeight = 1280;
  float dpi = 320;
  bool networkReachable = true;
};

// The system's language ("ko" when LANG/LC_ALL/LC_MESSAGES name Korean, else "en") and region
// (the territory of the locale, e.g. "KR" from "ko_KR.UTF-8"; "US" when none).
Device systemDevice();

}  // namespace eng
