// The checking verbs of input scripts on a small world: waits that shift the clock, object
// checks through the UI inspector, stored entries, taps and presses of UI and world objects,
// screenshots, and the pass/fail count of a run.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderLocator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ObjectInspection.h"
#include "engine/ui/helpers/UiFixture.h"

namespace eng::ui {
namespace {

// The script runs against a real UI, stored entries and physics. Its screenshotter just records
// paths in shots, so a test plays the part of the writer by calling screenshotWritten itself.
struct ScriptChecks : testing::UiFixture {
  PhysicsWorld physics{t.engine()};
  ScriptedInput script;
  std::vector<std::string> shots;
  GameObject* play = nullptr;
  Button* playButton = nullptr;

  // The base fixture comes first, because the widgets and the input service used below belong to
  // it.
  void SetUp() override {
    UiFixture::SetUp();
    t.world().setPrefs(&t.prefs());
    input.addSource(script);
    // UI objects win over world objects of the same name; colliders are searched when the UI finds
    // nothing.
    script.setLocator([this](World& w, std::string_view name) {
      if (auto p = ui.locate(name)) return p;
      return locateCollider(w, name);
    });
    script.setInspector([](World& w, std::string_view name) { return inspectObject(w, name); });
    script.setScreenshotter([this](const std::string& path) { shots.push_back(path); });
    play = &widget("button_Play", {360, 200}, {200, 100});
    play->addComponent<Image>();
    playButton = &play->addComponent<Button>();
    // The label sits on a child, so a text check on button_Play has to look below the button
    // itself.
    GameObject& text = widget("Text", {0, 0}, {200, 100}, play);
    text.addComponent<Label>("PLAY");
  }
  // The script leaves the input service before the base fixture is taken down, the reverse of the
  // order in SetUp.
  void TearDown() override {
    input.removeSource(script);
    UiFixture::TearDown();
  }
  void run(const std::string& text) {
    std::string error;
    ASSERT_TRUE(script.parse(text, error)) << error;
  }
  // Steps whole frames until `seconds` of real time have passed since the start.
  void until(double seconds) {
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost
    // one extra frame.
    while (t.world().time().unscaledTime < seconds - 1e-9)
      t.step();
  }
};

TEST_F(ScriptChecks, ObjectChecksReadTheWidgetsAsTheyStand) {
  GameObject& hidden = widget("panel_Hidden", {100, 100}, {100, 100});
  hidden.setActive(false);
  struct Case {
    const char* line;
    bool passes;
  };
  // A name that matches nothing counts as inactive, so button_Nowhere passes that check. A hidden
  // panel without a label still fails a comparison with empty text: having no text is not the same
  // as having an empty one.
  const Case cases[] = {
      {"0 expect button_Play active", true},
      {"0 expect button_Play inactive", false},
      {"0 expect button_Play interactable", true},
      {"0 expect button_Play locked", false},
      {"0 expect button_Play text \"PLAY\"", true},
      {"0 expect button_Play text \"play\"", false},
      {"0 expect Canvas/button_Play/Text text PLAY", true},
      {"0 expect panel_Hidden inactive", true},
      {"0 expect panel_Hidden active", false},
      {"0 expect panel_Hidden text \"\"", false},
      {"0 expect button_Nowhere inactive", true},
      {"0 expect button_Nowhere active", false},
      {"0 expect panel_Hidden interactable", false},
  };
  for (const Case& c : cases) {
    // A new script for each row starts its counts at zero, so one step must leave exactly one pass
    // or one failure.
    ScriptedInput one;
    input.addSource(one);
    one.setInspector([](World& w, std::string_view name) { return inspectObject(w, name); });
    std::string error;
    ASSERT_TRUE(one.parse(c.line, error)) << error;
    t.step();
    EXPECT_EQ(one.passed(), c.passes ? 1 : 0) << c.line;
    EXPECT_EQ(one.failed(), c.passes ? 0 : 1) << c.line;
    input.removeSource(one);
  }
  // With the button still active, locked and interactable must swap. The inspector is asked
  // directly here, without a script line.
  playButton->setInteractable(false);
  EXPECT_TRUE(inspectObject(t.world(), "button_Play")->locked);
  EXPECT_FALSE(inspectObject(t.world(), "button_Play")->interactable);
}

TEST_F(ScriptChecks, StoredEntriesAreComparedInTheirKindAndNeverWritten) {
  t.prefs().setInt("Skull", 12);
  t.prefs().setBool("isTutorial", false);
  t.prefs().setString("Chest", "1|2|");
  struct Case {
    const char* line;
    bool passes;
  };
  // The stored kind decides how the text is compared: 012 equals the int 12, and 0 equals the bool
  // false, but "twelve" and "no" fail. A string must match in full, including its last bar. A
  // missing entry fails even against 0 or empty text, so no default value stands in for it.
  const Case cases[] = {
      {"0 expect pref Skull 12", true},         {"0 expect pref Skull 012", true},
      {"0 expect pref Skull 13", false},        {"0 expect pref Skull twelve", false},
      {"0 expect pref isTutorial false", true}, {"0 expect pref isTutorial 0", true},
      {"0 expect pref isTutorial true", false}, {"0 expect pref isTutorial no", false},
      {"0 expect pref Chest \"1|2|\"", true},   {"0 expect pref Chest 1|2", false},
      {"0 expect pref Missing 0", false},       {"0 expect pref Missing \"\"", false},
  };
  for (const Case& c : cases) {
    // No inspector is set, as these lines are about stored entries and not about objects.
    ScriptedInput one;
    input.addSource(one);
    std::string error;
    ASSERT_TRUE(one.parse(c.line, error)) << error;
    t.step();
    EXPECT_EQ(one.passed(), c.passes ? 1 : 0) << c.line;
    input.removeSource(one);
  }
  EXPECT_FALSE(t.prefs().hasKey("Missing")) << "a failed check writes nothing";
  // The full key list also shows that the checks added no entry under another name.
  EXPECT_EQ(t.prefs().keys(), (std::vector<std::string>{"Chest", "Skull", "isTutorial"}));
}

TEST_F(ScriptChecks, LaterTimesCountFromWhenTheAwaitedObjectIsActive) {
  GameObject& menu = widget("button_Main_Continue", {360, 900}, {200, 100});
  menu.addComponent<Image>();
  menu.setActive(false);
  run("0 wait-for button_Main_Continue 5\n"
      "0.5 tap-object button_Main_Continue\n");
  // Two seconds is well past the tap's 0.5, yet both lines are still queued: the tap's time does
  // not run while the wait is open.
  until(2);
  EXPECT_EQ(script.passed(), 0);
  EXPECT_EQ(script.pending(), 2u);
  menu.setActive(true);
  t.step();
  // This frame ends the wait and becomes the new zero for later lines, so the tap is due at shown
  // + 0.5 and not at 0.5.
  const double shown = t.world().time().unscaledTime;
  EXPECT_EQ(script.passed(), 1);
  // One frame before the tap is due, at 60 frames a second.
  until(shown + 0.5 - 1.0 / 60);
  EXPECT_FALSE(input.state().pointerDown()) << "not yet: 0.5 s after the wait ended";
  until(shown + 0.5);
  EXPECT_TRUE(input.state().pointerDown());
  // The tap lands at the position the widget was created with.
  EXPECT_EQ(input.state().pointerPosition(), (Vec2{360, 900}));
  EXPECT_EQ(script.failed(), 0);
}

TEST_F(ScriptChecks, ATimedOutWaitFailsAndSkipsTheRest) {
  run("0 wait-for button_Never 1.5\n"
      "0 expect button_Play active\n");
  // The two looks at 1.4 s and 1.6 s bracket the limit of 1.5 s, so a wait that gives up early or
  // late is caught.
  until(1.4);
  EXPECT_EQ(script.failed(), 0);
  until(1.6);
  EXPECT_EQ(script.failed(), 1);
  EXPECT_TRUE(t.logs().contains("script: line 1: \"button_Never\" was not active within 1.5 s"));
  EXPECT_EQ(script.pending(), 0u);
  t.step(10);
  EXPECT_EQ(script.passed(), 0) << "the expect after the failed wait never ran";
  // The queue was emptied by the timeout, so ending the run adds no second failure for the skipped
  // line.
  script.endRun();
  EXPECT_EQ(script.summary(), "script: 0 passed, 1 failed");
}

TEST_F(ScriptChecks, AWaitDefaultsToTenSeconds) {
  run("0 wait-for button_Never");
  // With no limit in the line, the wait is still open at 9.9 s and has failed by 10.02 s, a little
  // over one frame past ten seconds.
  until(9.9);
  EXPECT_EQ(script.failed(), 0);
  until(10.02);
  EXPECT_EQ(script.failed(), 1);
}

TEST_F(ScriptChecks, APressedObjectIsHeldUntilReleased) {
  bool clicked = false;
  playButton->onClick().addListener([&] { clicked = true; });
  run("0 press-object button_Play\n"
      "0.5 release\n");
  // The first frame delivers the press, and the button must already count as pressed in it.
  t.step();
  EXPECT_TRUE(playButton->isPressed());
  until(0.4);
  EXPECT_TRUE(input.state().pointerHeld());
  EXPECT_FALSE(clicked);
  until(0.5);
  // One more frame after the release line is due, so that the button has handled the release
  // before the click is checked.
  t.step();
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(input.state().pointerHeld());
}

TEST_F(ScriptChecks, MissingObjectsFailTheirTapOrPress) {
  run("0 tap-object button_Nowhere\n"
      "0.1 press-object button_Nowhere\n"
      "0.2 tap-object button_Play\n");
  until(0.3);
  EXPECT_EQ(script.failed(), 2);
  EXPECT_TRUE(t.logs().contains("script: line 1: no object \"button_Nowhere\" to tap"));
  EXPECT_TRUE(t.logs().contains("script: line 2: no object \"button_Nowhere\" to press"));
}

TEST_F(ScriptChecks, WorldObjectsAreTouchedThroughTheCameraThatDrawsThem) {
  // A main camera for layer 0 and a second one for layer 5, shifted right by 2 units.
  GameObject& main = t.world().createObject("cam");
  main.setTag(Camera::kMainTag);
  auto& cam = main.addComponent<Camera>();
  cam.setOrthographicSize(6.4f);  // 100 pixels per unit on 720 x 1280
  cam.setCullingMask(layers::mask(0));
  GameObject& side = t.world().createObject("sideCam");
  side.transform().setPosition(Vec2{2, 0});
  auto& sideCam = side.addComponent<Camera>();
  sideCam.setOrthographicSize(6.4f);
  sideCam.setDepth(1);
  sideCam.setCullingMask(layers::mask(5));

  GameObject& chest = t.world().createObject("chest");
  chest.transform().setPosition(Vec2{1, 1});
  chest.addComponent<BoxCollider>().setSize({1, 1});
  GameObject& rider = t.world().createObject("rider");
  rider.setLayer(5);
  rider.transform().setPosition(Vec2{1, 1});
  rider.addComponent<BoxCollider>().setSize({1, 1});
  GameObject& ghost = t.world().createObject("ghost");  // no collider: not touchable
  (void)ghost;
  // Lets the new cameras and colliders go through a frame before they are looked up.
  t.step();
  const auto near = [](std::optional<Vec2> got, Vec2 want) {
    return got && std::abs(got->x - want.x) < 1e-3f && std::abs(got->y - want.y) < 1e-3f;
  };
  // The main camera looks at the origin, which is the screen centre (360, 640). At 100 pixels per
  // unit, (1, 1) becomes (460, 740).
  EXPECT_TRUE(near(locateCollider(t.world(), "chest"), {460, 740}));
  // The rider stands at the same world point, but its layer is drawn by the side camera at x = 2.
  // It is 1 unit left of that view's centre, so x is 360 - 100 = 260.
  EXPECT_TRUE(near(locateCollider(t.world(), "rider"), {260, 740}));
  EXPECT_EQ(locateCollider(t.world(), "ghost"), std::nullopt);
  // At x = -6 it is 8 units left of the side camera, while half the view's width is 3.6 units.
  rider.transform().setPosition(Vec2{-6, 0});  // left of the side camera's view
  EXPECT_EQ(locateCollider(t.world(), "rider"), std::nullopt);
  // A switched-off collider makes its object as untouchable as one that has none.
  chest.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_EQ(locateCollider(t.world(), "chest"), std::nullopt);
}

TEST_F(ScriptChecks, ScreenshotsAskForTheNextFrameOneAtATime) {
  run("0 screenshot a.png\n"
      "0 screenshot b.png\n");
  // Both lines are due at 0, but the second request is held back until screenshotWritten answers
  // the first.
  t.step();
  EXPECT_EQ(shots, (std::vector<std::string>{"a.png"}));
  EXPECT_EQ(script.requestedScreenshot(), "a.png");
  script.screenshotWritten(true);
  t.step();
  EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
  // The result of the write decides the line's check: true counted a.png as passed, and false
  // counts b.png as failed.
  script.screenshotWritten(false);
  EXPECT_EQ(script.passed(), 1);
  EXPECT_EQ(script.failed(), 1);
  EXPECT_TRUE(t.logs().contains("script: line 2: the screenshot was not written"));
}

TEST_F(ScriptChecks, ARunEndingBeforeTheScriptDoesFails) {
  run("0 expect button_Play active\n"
      "30 expect button_Play active\n");
  // One frame is enough for the first line; the second, due at 30 s, is still queued when the run
  // ends and so counts as failed.
  t.step();
  script.endRun();
  EXPECT_EQ(script.summary(), "script: 1 passed, 1 failed");
  EXPECT_TRUE(t.logs().contains("script: line 2: the run ended before this line was reached"));
}

}  // namespace
}  // namespace eng::ui
