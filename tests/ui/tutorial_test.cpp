// The two tutorials on a fresh player: the lifted control and its way back, the messages in
// order, the guard button's own advance, the frozen floor, the gift, taps anywhere, and the
// back key doing nothing meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "engine/input/Input.h"
#include "helpers/UIFixture.h"
#include "hero/BattleFloor.h"
#include "ui/hud/Button_Deffense.h"
#include "ui/hud/UI_Button.h"

namespace {

// A fighting floor that only records the freezes.
class FreezeFloor : public hero::BattleFloor {
 public:
  // PauseMonster and ResumeMonster append here in call order, and TimeFactor reads the last entry
  // back.
  std::vector<std::string> calls;
  void SetBackground() override {}
  void SetWallCollidersEnabled(bool) override {}
  bool IsTopFloor() const override { return false; }
  bool IsClear() const override { return false; }
  hero::CharacterController* GetTarget() const override { return nullptr; }
  void SetMonsterAttack(float) override {}
  void StopMonsterAttack() override {}
  void PushMonster(bool, bool, float) override {}
  void PauseMonster(bool isWhite, bool isShowBlind) override {
    // Only a freeze with isWhite false and isShowBlind true records as "pause". Any other pair
    // gives "pause?", so comparing with {"pause"} also checks the arguments.
    calls.push_back(isWhite || !isShowBlind ? "pause?" : "pause");
  }
  void ResumeMonster() override { calls.emplace_back("resume"); }
  void SetMonsterMoveSpeedFactor(float) override {}
  // The factor follows from the last call: 1 before any call or after "resume", 0 while a pause is
  // the newest entry.
  float TimeFactor() const override { return calls.empty() || calls.back() == "resume" ? 1 : 0; }
  bool IsSaveFloor() const override { return false; }
  std::size_t NamedCount() const override { return 0; }
  hero::CharacterController* NamedAt(std::size_t) const override { return nullptr; }
  eng::GameObject* Barrier() const override { return nullptr; }
  void SetBarrierBreaked() override {}
};

class Tutorials : public testutil::UIFixture {
 protected:
  Tutorials() {
    // Both flags are cleared before start(). A test that wants the second tutorial sets Tutorial1
    // back to true in its own body, which runs after this constructor.
    prefs().setBool("Tutorial1", false);
    prefs().setBool("Tutorial2", false);
    engine.world().setService<eng::Input>(&input);
  }
  // The world must drop the pointer here: `input` is destroyed right after this body, while the
  // base fixture's engine still exists.
  ~Tutorials() override { engine.world().setService<eng::Input>(nullptr); }

  // The control the tutorial holds above its overlay now, or nullptr.
  eng::GameObject* lifted() {
    eng::GameObject& overlay = object("ts_Tutorial");
    if (!overlay.activeInHierarchy()) return nullptr;
    // Child 0 is never considered, and the message image and the finger are passed over by name.
    // The first other child is the lifted control.
    for (std::size_t i = 1; i < overlay.childCount(); ++i) {
      eng::GameObject* c = overlay.child(i);
      if (c->name() != "image_TutorialMessage" && c->name() != "rtts_TutorialFinger") return c;
    }
    return nullptr;
  }
  // Steps until `name` is the lifted control (at most `seconds`).
  bool waitLifted(std::string_view name, double seconds = 5) {
    // The check comes before each step, so a control that is already lifted returns true without
    // moving time on.
    for (double t = 0; t < seconds; t += 0.05) {
      if (eng::GameObject* o = lifted(); o && o->name() == name) return true;
      engine.stepSeconds(0.05);
    }
    return false;
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    // Reads the whole log, oldest line first. The prefix "tutorial: " is 10 characters long, so
    // "tutorial: TUTORIAL1_0" yields "TUTORIAL1_0".
    for (const auto& line : engine.logs().lines())
      if (line.text.rfind("tutorial: TUTORIAL", 0) == 0) out.push_back(line.text.substr(10));
    return out;
  }
  // Press and release fall in two separate engine steps, each opened by beginFrame, so the tap is
  // down in one frame and up in the next.
  void tapAnywhere() {
    input.beginFrame();
    input.press(0, {30, 30});
    engine.step();
    input.beginFrame();
    input.release(0, {30, 30});
    engine.step();
    input.beginFrame();
  }
  // Raises the event directly, without pointer input. pressGuard goes through the button's own
  // handler instead, because that is where an unusable guard can refuse the press.
  void pressDown(std::string_view name) { part<ui::UI_Button>(name).OnPressDown.raise(); }
  void pressGuard() { part<ui::Button_Deffense>("button_Deffense").onPointerDown({}); }

  eng::Input input{&engine.world()};
};

TEST_F(Tutorials, TheFirstLeadsIntoAClimbAndThroughTheActionButtons) {
  start();
  EXPECT_TRUE(ui().isTutorial);
  eng::GameObject& world = object("button_Main_World");
  eng::GameObject* home = world.parent();
  // Parent and sibling index are noted before the wait for the lift, to compare with after the
  // press.
  const int place = world.siblingIndex();
  ASSERT_TRUE(waitLifted("button_Main_World"));
  EXPECT_EQ(messages(), std::vector<std::string>{"TUTORIAL1_0"});
  EXPECT_FALSE(label("text_Tutorial").text().empty());

  // The back key does nothing while it runs.
  ui().OnBackKey();
  EXPECT_FALSE(shown("panel_Popup"));
  EXPECT_EQ(lifted(), &world);

  button("button_Main_World").onClick().invoke();
  engine.step();
  EXPECT_EQ(world.parent(), home) << "put back under its parent";
  EXPECT_EQ(world.siblingIndex(), place) << "at its place among its siblings";
  ASSERT_TRUE(waitLifted("arrButton_Tower[0]"));
  button("arrButton_Tower[0]").onClick().invoke();
  ASSERT_TRUE(waitLifted("arrButton_Floor[0]"));

  FreezeFloor* floor = nullptr;
  button("arrButton_Floor[0]").onClick().invoke();
  engine.step();
  EXPECT_FALSE(shown("ts_Tutorial")) << "the climb starts under no overlay";
  // The climb's floor, a recording one, before the first action step.
  engine.stepSeconds(1.0);
  // Nothing may be lifted yet: the recorder has to be in place before the first action step, or
  // its "pause" would go to another floor.
  ASSERT_EQ(lifted(), nullptr);
  // `this->` is needed because the local pointer `floor` hides the fixture's floor().
  floor = &this->floor(0).gameObject().addComponent<FreezeFloor>();
  gm().currentFloor = floor;

  ASSERT_TRUE(waitLifted("button_Dash"));
  EXPECT_EQ(floor->calls, std::vector<std::string>{"pause"});
  engine.stepSeconds(2);
  EXPECT_EQ(floor->calls, std::vector<std::string>{"pause"}) << "frozen until the press";
  pressDown("button_Dash");
  engine.step();
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(floor->calls, (std::vector<std::string>{"pause", "resume"}));

  ASSERT_TRUE(waitLifted("button_Deffense"));
  // An unusable guard button does not advance the step; a usable one does by itself.
  ui().SetSkillButtonsEnable(false, 100, false, false);
  pressGuard();
  engine.stepSeconds(0.5);
  EXPECT_EQ(lifted(), &object("button_Deffense"));
  // Five messages are TUTORIAL1_0 to TUTORIAL1_4: world, tower, floor, dash and guard. A sixth
  // would mean the refused press had advanced the step.
  EXPECT_EQ(messages().size(), 5u);
  ui().SetSkillButtonsEnable(true, 0, true, false);
  engine.step();
  pressGuard();
  ASSERT_TRUE(waitLifted("button_Dash"));
  pressDown("button_Dash");
  ASSERT_TRUE(waitLifted("button_Attack"));
  EXPECT_FALSE(keys().get(core::keys::Tutorial1)) << "marked only at its end";
  pressDown("button_Attack");
  engine.step();

  EXPECT_EQ(messages(),
            (std::vector<std::string>{"TUTORIAL1_0", "TUTORIAL1_1", "TUTORIAL1_2", "TUTORIAL1_3",
                                      "TUTORIAL1_4", "TUTORIAL1_5", "TUTORIAL1_6"}));
  EXPECT_EQ(floor->calls.back(), "resume");
  EXPECT_TRUE(keys().get(core::keys::Tutorial1));
  EXPECT_FALSE(ui().isTutorial);
  EXPECT_FALSE(shown("ts_Tutorial"));
  // The last lifted control must be back under its own parent too, not left in the hidden overlay.
  EXPECT_EQ(object("button_Attack").parent(), &object("obj_ActionButtons"));
}

TEST_F(Tutorials, TheFirstStartsAgainWhenLeftMidway) {
  start();
  ASSERT_TRUE(waitLifted("button_Main_World"));
  // The reload cuts the tutorial off while Tutorial1 is still false, so the next lobby has to
  // begin it again.
  engine.loadSceneNow(kMain);
  engine.step();
  // messages() reads the whole log, so this keeps the first run's TUTORIAL1_0 out of the
  // comparison below.
  engine.logs().clear();
  ASSERT_TRUE(waitLifted("button_Main_World"));
  EXPECT_EQ(messages(), std::vector<std::string>{"TUTORIAL1_0"}) << "from the first message";
}

TEST_F(Tutorials, TheGiftIsGivenOnceAndKeptWhenTheSecondIsLeft) {
  prefs().setBool("Tutorial1", true);
  prefs().setString("Chest", "5|");
  start();
  EXPECT_TRUE(ui().isTutorial);
  // The gift puts two entries in front of the chest already owned, so the old "5|" stays at the
  // end.
  EXPECT_EQ(keys().get(core::keys::Chest), "10000000|-2|5|");
  EXPECT_TRUE(keys().get(core::keys::Tutorial2)) << "marked with the gift";
  EXPECT_TRUE(shown("obj_Gift"));
  // Quitting here: the next lobby shows no tutorial and gives nothing again.
  engine.loadSceneNow(kMain);
  engine.step();
  // Leaves two seconds for a tutorial or gift panel to appear, so the checks below do not pass
  // merely by looking too early.
  engine.stepSeconds(2);
  EXPECT_FALSE(ui().isTutorial);
  EXPECT_FALSE(shown("obj_Gift"));
  EXPECT_FALSE(shown("ts_Tutorial"));
  EXPECT_EQ(keys().get(core::keys::Chest), "10000000|-2|5|");
}

TEST_F(Tutorials, ATapAnywhereOpensTheChests) {
  prefs().setBool("Tutorial1", true);
  start();
  engine.step();
  button("button_Gift").onClick().invoke();
  ASSERT_TRUE(waitLifted("button_Main_Chest"));
  EXPECT_FALSE(shown("obj_Gift"));
  button("button_Main_Chest").onClick().invoke();
  engine.stepSeconds(0.7);
  EXPECT_EQ(messages(), (std::vector<std::string>{"TUTORIAL2_0", "TUTORIAL2_1"}));
  EXPECT_TRUE(shown("ts_Tutorial"));
  // lifted() skips the finger, so it returns nullptr here although the overlay is active.
  EXPECT_EQ(lifted(), nullptr) << "only the finger points at the chest button's place";
  ui().OnBackKey();
  EXPECT_TRUE(shown("panel_Chest")) << "the back key does nothing";
  // Counted before the tap, so that the tutorial's own subscription shows up later as exactly one
  // more listener.
  const std::size_t listeners = button("button_Open").onClick().listenerCount();
  tapAnywhere();
  engine.step();
  EXPECT_FALSE(shown("ts_Tutorial"));
  // Then it waits for the next presses of the open button.
  engine.stepSeconds(1.1);
  EXPECT_EQ(button("button_Open").onClick().listenerCount(), listeners + 1);
  // A hidden overlay does not mean the end: the tutorial still runs while it waits for the open
  // button.
  EXPECT_TRUE(ui().isTutorial);
}

}  // namespace
