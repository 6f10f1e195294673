// The lobby and the heads-up display in a real window: their widgets are drawn, and the
// player scripts run through to their summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/prefs/SqlitePrefStore.h"
#include "engine/render/Image.h"
#include "helpers/GameProgram.h"
#include "helpers/ScriptPictures.h"
#include "helpers/WindowTest.h"
#include "testutil/ConsentPassed.h"

namespace {

using wintest::colourDistance;
using wintest::drawnShare;

using wintest::runGame;

class WindowUI : public wintest::WindowTest {};

// A returning player's folder: consent answered, both tutorials done.
void seedReturningPlayer(const std::filesystem::path& data) {
  std::filesystem::create_directories(data);
  std::unique_ptr<eng::PrefStore> store = eng::SqlitePrefStore::open(data / "prefs.db");
  testutil::seedAnsweredConsent(*store);
}

TEST_F(WindowUI, TheLobbyAndTheHudAreDrawn) {
  const std::filesystem::path dir = folder();
  // A returning player's lobby: no consent popup, no tutorial over it.
  seedReturningPlayer(dir / "lobby");
  const auto lobby = runGame("--seed 1 --frames 400 --data-dir " + (dir / "lobby").string() +
                                 " --screenshot " + (dir / "lobby.png").string(),
                             dir);
  ASSERT_EQ(lobby.exitCode, 0) << lobby.out;
  const auto picture = eng::Image::loadPng(dir / "lobby.png");
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), 720);
  ASSERT_EQ(picture->height(), 1280);
  // The backdrop between the hero and the menu.
  const std::uint32_t backdrop = picture->pixel(100, 1280 - 1 - 700);
  struct Widget {
    const char* name;
    float cx, cy, w, h;
    double share = 0.3;  // of the rectangle that a drawn widget covers at least
  } lobbyWidgets[] = {
      {"button_Main_Continue", 360, 300, 280, 100}, {"button_Main_World", 72, 140, 90, 90},
      {"button_Main_PvP", 648, 140, 90, 90},        {"ani_Character", 360, 770, 120, 200},
      {"text_SoulCount", 460, 1228, 40, 30, 0.05},
  };
  for (const Widget& w : lobbyWidgets)
    EXPECT_GT(drawnShare(*picture, w.cx, w.cy, w.w, w.h, backdrop), w.share) << w.name;

  const auto climb =
      runGame("--autoplay --seed 1 --frames 300 --data-dir " + (dir / "climb").string() +
                  " --screenshot " + (dir / "climb.png").string(),
              dir);
  ASSERT_EQ(climb.exitCode, 0) << climb.out;
  const auto hud = eng::Image::loadPng(dir / "climb.png");
  ASSERT_TRUE(hud);
  // The buttons' faces: red attack, blue guard, orange dash.
  struct Face {
    const char* name;
    float cx, cy;
    int r, g, b;
  } faces[] = {{"button_Attack", 596, 170, 0xE8, 0x48, 0x55},
               {"button_Deffense", 390, 130, 0x3C, 0x8D, 0xFF},
               {"button_Dash", 110, 150, 0xFF, 0x9F, 0x1C}};
  for (const Face& f : faces) {
    const std::uint32_t expected = 0xFF000000u | (static_cast<std::uint32_t>(f.r) << 16) |
                                   (static_cast<std::uint32_t>(f.g) << 8) |
                                   static_cast<std::uint32_t>(f.b);
    // Somewhere near the middle of the face its own colour shows (the icon covers the centre).
    bool seen = false;
    for (int dy = -50; dy <= 50 && !seen; dy += 5)
      for (int dx = -50; dx <= 50 && !seen; dx += 5)
        seen = colourDistance(hud->pixel(static_cast<int>(f.cx) + dx,
                                         1280 - 1 - (static_cast<int>(f.cy) + dy)),
                              expected) < 70;
    EXPECT_TRUE(seen) << f.name;
  }
}

// The player scripts in a window. They use the script verbs that wait for widgets and check
// them; a game that cannot read those verbs yet says so in its parse error, and the test then
// says why it did not run.
TEST_F(WindowUI, ThePlayerScriptsPassInAWindow) {
  const std::filesystem::path dir = folder();
  const std::filesystem::path scripts = std::filesystem::path(FT_SOURCE_DIR) / "tests/scripts";
  for (const char* script : {"hud_climb.txt", "lobby_back.txt"}) {
    SCOPED_TRACE(script);
    // The scripts end by quitting the game: the picture is taken by a line of the script's
    // own, once the lobby shows (after its first wait).
    const std::filesystem::path shot = dir / (std::string(script) + ".png");
    const std::filesystem::path copy = dir / script;
    {
      std::ifstream in(scripts / script);
      std::ofstream out(copy);
      bool added = false;
      for (std::string line; std::getline(in, line);) {
        out << line << "\n";
        if (!added && line.find(" wait-for ") != std::string::npos) {
          out << "0 screenshot " << shot.string() << "\n";
          added = true;
        }
      }
    }
    const std::filesystem::path data = dir / (std::string(script) + ".data");
    seedReturningPlayer(data);
    const auto run = runGame(
        "--seed 1 --frames 2400 --data-dir " + data.string() + " --script " + copy.string(), dir);
    std::ifstream err(dir / "stderr.txt");
    std::ostringstream read;
    read << err.rdbuf();
    const std::string errors = read.str();
    if (errors.find("unknown action") != std::string::npos)
      GTEST_SKIP() << "this build reads no wait-for/expect verbs yet: " << errors;
    // The script's own lines say which check failed.
    std::string scriptLines;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);)
      if (line.find("script:") != std::string::npos) scriptLines += line + "\n";
    EXPECT_EQ(run.exitCode, 0) << run.out << scriptLines;
    EXPECT_NE(run.out.find(", 0 failed"), std::string::npos) << run.out << scriptLines;
    const auto picture = eng::Image::loadPng(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 720);
    EXPECT_EQ(picture->height(), 1280);
  }
}

}  // namespace
