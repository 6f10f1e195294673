// Pointer state per frame and scripts of timed inputs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

namespace eng {
namespace {

// The reference to the input state is bound while the members are built, so it must stay declared
// after the service. TearDown takes the service out of the engine before the members are
// destroyed.
struct Scripted : ::testing::Test {
  testing::TestEngine t;
  InputService service{t.world()};
  ScriptedInput script;
  Input& in = service.state();
  void SetUp() override {
    service.addSource(script);
    t.engine().addService(service);
  }
  void TearDown() override { t.engine().removeService(service); }
};

// Down and up are edges that last one frame each, while held is a state. The tap is therefore read
// over three frames: pressed, released, and quiet again.
TEST_F(Scripted, ATapPressesOneFrameAndReleasesTheNext) {
  script.tap({10, 20});
  t.step();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_FALSE(in.pointerUp());
  EXPECT_EQ(in.pointerPosition(), (Vec2{10, 20}));
  t.step();
  EXPECT_FALSE(in.pointerDown());
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.pointerUp());
  t.step();
  EXPECT_FALSE(in.pointerUp());
  EXPECT_TRUE(script.finished());
}

TEST_F(Scripted, ScriptsRunAtTheirTimesAndMapTheBackKey) {
  std::string error;
  // The script mixes a comment, a blank line, two lines with the same time, and text that holds a
  // space and letters outside ASCII.
  ASSERT_TRUE(
      script.parse("# a comment\n"
                   "0.1 press 100 200\n"
                   "0.1 move 150 200\n"
                   "\n"
                   "0.2 release\n"
                   "0.3 back\n"
                   "0.4 key Escape\n"
                   "0.5 text 안녕 12\n",
                   error))
      << error;
  // The comment and the blank line queue nothing, which leaves six of the eight lines.
  EXPECT_EQ(script.pending(), 6u);
  // Steps to the first frame at or after `seconds` of real time.
  const auto at = [&](double seconds) {
    while (t.world().time().unscaledTime < seconds - 1e-9)
      t.step();
  };
  at(0.1);
  EXPECT_TRUE(in.pointerHeld());
  // Press and move are both due at 0.1, so they arrive in one frame. The position is that of the
  // later one, and the event list keeps both in the order written.
  EXPECT_EQ(in.pointerPosition(), (Vec2{150, 200}));
  ASSERT_EQ(in.events().size(), 2u);
  EXPECT_EQ(in.events()[1].action, PointerAction::Move);
  at(0.2);
  EXPECT_TRUE(in.pointerUp());
  at(0.3);
  EXPECT_TRUE(in.backPressed());
  t.step();
  // Back is an edge as well and must be gone one frame later.
  EXPECT_FALSE(in.backPressed());
  at(0.4);
  EXPECT_TRUE(in.keyDown(Key::Escape));
  EXPECT_TRUE(in.backPressed());  // Escape is the back key
  at(0.5);
  // The text runs to the end of the line, so its inner space is kept.
  EXPECT_EQ(in.typedText(), "안녕 12");
}

// A stalled frame (a slow machine, a long load) moves the script on only as far as it moves
// the game, so a line timed against the game's own clock still meets it.
TEST_F(Scripted, AStalledFrameCountsAsMuchForTheScriptAsForTheGame) {
  std::string error;
  ASSERT_TRUE(script.parse("0.5 back\n", error)) << error;
  t.step();
  // Two seconds of real time go by within a single frame. A script that followed raw real time
  // would pass its 0.5 mark here, while the game's clock is still below it.
  t.advanceRealTime(2.0);
  t.step();
  const double game = t.world().time().time;
  EXPECT_LT(game, 0.5);
  EXPECT_FALSE(in.backPressed()) << "the script ran ahead of the game's " << game << " s";
  // The bound of 0.6 ends the loop if the back key never comes, so the test fails instead of
  // hanging.
  while (!in.backPressed() && t.world().time().time < 0.6)
    t.step();
  EXPECT_TRUE(in.backPressed());
  // The tolerance of 0.02 s is slightly more than one frame at 60 frames a second.
  EXPECT_NEAR(t.world().time().time, 0.5, 0.02);
}

TEST_F(Scripted, BadLinesAreReportedAndQueueNothing) {
  // The list covers a missing time, missing arguments, an unknown verb and key, and times or
  // coordinates that are negative, nan or infinite. A coordinate may be a number and still be
  // refused for not being finite.
  const char* bad[] = {"tap 1 2",       "0.5 tap 1",      "0.5 jump", "0.5 key Hyper",
                       "-1 back",       "0.5 tap-object", "nan back", "inf back",
                       "0.5 tap nan 2", "0.5 tap 1 -inf"};
  for (const char* line : bad) {
    std::string error;
    EXPECT_FALSE(script.parse(std::string("0.1 back\n") + line, error)) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
  EXPECT_EQ(script.pending(), 0u);
}

TEST_F(Scripted, CheckingVerbsParseWithTheirArguments) {
  struct Case {
    const char* line;
    const char* error;  // nullptr: the line is good
  };
  // An error entry is a piece of the expected message, not the whole of it. Quotes matter here: a
  // quoted argument may hold blanks and escaped quotes, an open quote is an error, and inside a
  // comment it is ignored.
  const Case cases[] = {
      {"0 wait-for button_Main_Continue", nullptr},
      {"0 wait-for button_Main_Continue 20", nullptr},
      {"0 wait-for button_Main_Continue 0", "above 0"},
      {"0 wait-for button_Main_Continue soon", "above 0"},
      {"0 wait-for", "expects an object name"},
      {"0 wait-for a 1 2", "expects an object name"},
      {"0 press-object button_Deffense", nullptr},
      {"0 press-object", "expects one object name"},
      {"0 expect button_Attack active", nullptr},
      {"0 expect button_Attack inactive", nullptr},
      {"0 expect button_Attack interactable", nullptr},
      {"0 expect button_Attack locked", nullptr},
      {"0 expect button_Attack pressed", "expects an object name and active"},
      {"0 expect button_Attack", "expects an object name and active"},
      {"0 expect button_Attack active now", "takes nothing more"},
      {"0 expect text_Floor text \"1F / 111F\"", nullptr},
      {"0 expect text_Floor text \"say \\\"hi\\\"\"", nullptr},
      {"0 expect text_Floor text", "expects the text in quotes"},
      {"0 expect text_Floor text \"1F", "a quote is left open"},
      {"0 expect pref Skull 12", nullptr},
      {"0 expect pref Chest \"1|2|\"", nullptr},
      {"0 expect pref Skull", "expects an object name and active"},
      {"0 screenshot out/lobby.png", nullptr},
      {"0 screenshot \"with blank.png\"", nullptr},
      {"0 screenshot", "expects one file path"},
      {"0 screenshot \"\"", "expects one file path"},
      {"0 release now", "takes nothing more"},
      {"# \"an open quote in a comment", nullptr},
  };
  for (const Case& c : cases) {
    // Every row gets its own script, so lines queued by good rows cannot hide a bad row that
    // queued something.
    ScriptedInput one;
    std::string error;
    const bool ok = one.parse(c.line, error);
    if (!c.error) {
      EXPECT_TRUE(ok) << c.line << ": " << error;
      continue;
    }
    EXPECT_FALSE(ok) << c.line;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    EXPECT_EQ(one.pending(), 0u);
  }
}

TEST_F(Scripted, AWaitKeepsTheLinesAfterItBehindIt) {
  std::string error;
  // The tap is listed after the wait with an earlier time: it still waits for the object.
  ASSERT_TRUE(script.parse("1 wait-for menu 2\n0 tap 5 5\n", error)) << error;
  // After half a second the tap's own time of 0 has passed and the wait's time of 1 has not come,
  // so both lines must still be queued.
  t.stepSeconds(0.5);
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_EQ(script.pending(), 2u);
}

TEST_F(Scripted, FilesThatAreNoScriptAreRefusedAtOnce) {
  // The process id in the folder name keeps test runs at the same moment from sharing files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ft-script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The stream lives in its own block, so the file is flushed and closed before it is loaded.
    std::ofstream big(dir / "big.txt");
    const std::string line = "0.1 back\n";
    // The <= writes one line more than fits: 1048576 / 9 is 116508, so 116509 lines of 9 bytes
    // give 1048581, just 5 bytes over the limit.
    for (std::size_t n = 0; n <= ScriptedInput::kMaxScriptBytes / line.size(); ++n)
      big << line;
  }
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "larger than 1048576 bytes"},  // never ends
      {(dir / "big.txt").string(), "larger than 1048576 bytes"},
      {dir.string(), "is a folder"},
      {(dir / "none.txt").string(), "cannot read"},
  };
  for (const auto& [path, message] : cases) {
    std::string error;
    // An endless device can be refused only if reading stops at the limit, so a loader that read
    // to the end first would hang here.
    EXPECT_FALSE(script.loadFile(path, error)) << path;
    EXPECT_NE(error.find(message), std::string::npos) << path << ": " << error;
  }
  EXPECT_EQ(script.pending(), 0u);
  std::filesystem::remove_all(dir);
}

TEST_F(Scripted, ObjectsAreTappedWhereTheLocatorFindsThem) {
  script.setLocator([](World&, std::string_view name) -> std::optional<Vec2> {
    if (name == "Canvas/Play") return Vec2{360, 100};
    return std::nullopt;
  });
  script.tapObject("Canvas/Play");
  // The second tap is due at 0.2 s, which keeps it clear of the first one checked after one frame.
  script.tapObject("Canvas/Nowhere", 0.2);
  t.step();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), (Vec2{360, 100}));
  t.stepSeconds(0.3);
  EXPECT_TRUE(t.logs().contains("no object \"Canvas/Nowhere\""));
}

TEST_F(Scripted, ThePointerHasAWorldPositionThroughTheMainCamera) {
  GameObject& c = t.world().createObject("cam");
  c.setTag(Camera::kMainTag);
  auto& cam = c.addComponent<Camera>();
  cam.setOrthographicSize(6.4f);  // 100 pixels per unit on 720 x 1280
  script.press({460, 740});
  t.step();
  // The screen centre (360, 640) is the world origin, so (460, 740) lies 100 pixels, or 1 unit,
  // right and up.
  EXPECT_NEAR(in.pointerWorldPosition().x, 1, 1e-4);
  EXPECT_NEAR(in.pointerWorldPosition().y, 1, 1e-4);
}

TEST(InputState, TouchesKeepTheirIdsAndTheMouseIsPrimary) {
  Input in;
  // Input is driven by hand here, without a service: beginFrame starts a new frame, and the
  // presses and releases after it belong to that frame.
  in.beginFrame();
  in.press(3, {1, 1});
  in.press(4, {2, 2});
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.pointerPosition(), (Vec2{1, 1}));  // the oldest touch
  // The mouse takes over as the main pointer although both touches went down before it.
  in.press(Input::kMouse, {9, 9});
  EXPECT_EQ(in.pointerPosition(), (Vec2{9, 9}));
  in.beginFrame();
  in.release(3, {1, 1});
  // In the frame of its release the touch can still be looked up, so that readers can see its up
  // edge.
  EXPECT_TRUE(in.pointer(3)->up);
  in.beginFrame();
  EXPECT_EQ(in.pointer(3), nullptr);  // a lifted touch is gone the frame after
  // Touch 4 is what remains; the mouse is still pressed but is not counted as a touch.
  EXPECT_EQ(in.touchCount(), 1);
}

}  // namespace
}  // namespace eng
