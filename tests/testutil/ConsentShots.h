#pragma once
// The consent popup as a fresh player first sees it: frame 30 of the built game with a device
// locale, and where its rows and buttons lie in the 720 x 1280 picture (top-left origin).

#include <filesystem>
#include <string>

#include "window/helpers/GameProgram.h"

namespace testutil {

struct PictureArea {
  const char* name;
  int x0, y0, x1, y1;
};

inline constexpr PictureArea kConsentAreas[] = {
    {"first row", 70, 370, 650, 440},
    {"second row", 70, 465, 650, 535},
    {"AllAgree", 110, 835, 610, 905},
    {"Start", 110, 950, 610, 1020},
};

inline std::filesystem::path consentReference(const std::string& locale) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "app" / "reference" /
         ("consent_" + locale + ".png");
}

// Runs the game on a fresh data folder under `folder`; the picture is folder/shot.png.
inline wintest::GameRun shootConsent(const std::string& locale, const std::filesystem::path& folder,
                                     bool headless) {
  const std::string environment = "LC_ALL= LC_MESSAGES= LANG=" + locale + ".UTF-8";
  return wintest::runGame(std::string(headless ? "--headless " : "") + "--frames 30 --data-dir " +
                              (folder / "data").string() + " --screenshot " +
                              (folder / "shot.png").string(),
                          folder, environment);
}

}  // namespace testutil
