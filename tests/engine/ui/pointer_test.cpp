// Hit-testing and pointer events: top-most widget, alpha threshold, up to the down receiver,
// clicks, drags, buttons and toggles.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/helpers/UiFixture.h"

namespace eng::ui {
namespace {

// These tests use the shared fixture as it is, under a suite name of their own.
struct Pointer : testing::UiFixture {};

// Records every pointer event it receives.
class Probe : public Component,
              public PointerEnterHandler,
              public PointerExitHandler,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler {
 public:
  // One word for each event in the order of arrival, so a test can compare a whole sequence and
  // catch extra or missing events.
  std::vector<std::string> log;
  void onPointerEnter(const PointerEventData&) override { log.push_back("enter"); }
  void onPointerExit(const PointerEventData&) override { log.push_back("exit"); }
  void onPointerDown(const PointerEventData&) override { log.push_back("down"); }
  void onPointerUp(const PointerEventData&) override { log.push_back("up"); }
  void onPointerClick(const PointerEventData&) override { log.push_back("click"); }
};

// The two overlap from x = 70 to 150. At 110 both are under the pointer and the later sibling
// wins; at 60 there is only the first.
TEST_F(Pointer, TheLaterSiblingOnTopTakesTheHitAndNonTargetsLetItThrough) {
  GameObject& under = widget("under", {100, 100}, {100, 100});
  under.addComponent<Image>();
  GameObject& over = widget("over", {120, 100}, {100, 100});
  auto& overImg = over.addComponent<Image>();
  ui.layout(t.world());
  EXPECT_EQ(ui.raycast({110, 100}), &over);
  EXPECT_EQ(ui.raycast({60, 100}), &under);
  EXPECT_EQ(ui.raycast({300, 300}), nullptr);
  overImg.setRaycastTarget(false);
  EXPECT_EQ(ui.raycast({110, 100}), &under);
  over.setActive(false);
  // Made a target again while inactive, so that only its inactive state can explain why the hit
  // goes through.
  overImg.setRaycastTarget(true);
  EXPECT_EQ(ui.raycast({110, 100}), &under);
}

// The rectangle runs from x = 50 to 150, so 70 falls a fifth of the way across the sprite and 130
// four fifths.
TEST_F(Pointer, AlphaThresholdIgnoresTapsOnClearPixels) {
  GameObject& o = widget("half", {100, 100}, {100, 100});
  auto& img = o.addComponent<Image>(Sprite("half"));
  ui.layout(t.world());
  EXPECT_EQ(ui.raycast({130, 100}), &o);  // the whole rectangle without a threshold
  img.setAlphaHitTestMinimumThreshold(0.5f);
  EXPECT_EQ(ui.raycast({70, 100}), &o);        // the opaque left half
  EXPECT_EQ(ui.raycast({130, 100}), nullptr);  // the clear right half
}

// The item is centred on (100, 100) and 300 wide, so it reaches from -50 to 250. The point (200,
// 100) is inside it but outside the view, which ends at 150. The view has no image of its own, so
// the clipped hit finds nothing at all.
TEST_F(Pointer, MasksClipHits) {
  GameObject& view = widget("view", {100, 100}, {100, 100});
  view.addComponent<RectMask2D>();
  GameObject& item = widget("item", {50, 50}, {300, 50}, &view);  // from the view's corner
  item.addComponent<Image>();
  ui.layout(t.world());
  EXPECT_EQ(ui.raycast({100, 100}), &item);
  EXPECT_EQ(ui.raycast({200, 100}), nullptr);
}

TEST_F(Pointer, UpGoesToTheDownReceiverAndClickNeedsTheSameObject) {
  GameObject& a = widget("a", {100, 100}, {100, 100});
  a.addComponent<Image>();
  auto& pa = a.addComponent<Probe>();
  GameObject& b = widget("b", {300, 100}, {100, 100});
  b.addComponent<Image>();
  auto& pb = b.addComponent<Probe>();

  tap({100, 100});
  // The exit comes last, though the pointer never moved: letting go ends the hover as well.
  EXPECT_EQ(pa.log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  pa.log.clear();

  press({100, 100});
  frame();
  // The move and the release fall into the same frame. The hover is updated first, so a sees its
  // exit before its up.
  move({300, 100});
  release({300, 100});
  frame();
  // b never got the down: no up and no click there, and a gets its up but no click.
  EXPECT_EQ(pa.log, (std::vector<std::string>{"enter", "down", "exit", "up"}));
  EXPECT_EQ(pb.log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(Pointer, EventsBubbleToTheNearestHandlerAndPointerOverUiIsKnown) {
  GameObject& parent = widget("button", {100, 100}, {200, 100});
  parent.addComponent<Image>();
  auto& probe = parent.addComponent<Probe>();
  GameObject& icon = widget("icon", {100, 100}, {50, 50}, &parent);
  icon.addComponent<Image>();
  press({100, 100});
  frame();
  EXPECT_TRUE(ui.isPointerOverUI());
  release({100, 100});
  frame();
  EXPECT_EQ(probe.log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  // An empty spot of the canvas does not count as UI; it takes a widget under the pointer.
  press({600, 600});
  frame();
  EXPECT_FALSE(ui.isPointerOverUI());
}

// With a threshold of 20 pixels, a move of 10 is still a click and one of 30 is a drag. Both
// releases land on the button, so leaving it cannot be the reason for the lost click.
TEST_F(Pointer, ADragPastTheThresholdCancelsTheClick) {
  GameObject& o = widget("a", {100, 100}, {200, 200});
  o.addComponent<Image>();
  auto& button = o.addComponent<Button>();
  int clicks = 0;
  button.onClick().addListener([&] { ++clicks; });
  ui.setPixelDragThreshold(20);
  // An empty handler is enough: it makes the object one that takes drags.
  struct Drag : Component, DragHandler {
    void onDrag(const PointerEventData&) override {}
  };
  o.addComponent<Drag>();

  press({100, 100});
  move({110, 100});  // under the threshold
  release({110, 100});
  frame();
  EXPECT_EQ(clicks, 1);
  press({100, 100});
  move({130, 100});
  release({130, 100});
  frame();
  EXPECT_EQ(clicks, 1);
}

// The button changes the image on its own object. The swapped sprites replace only what is shown,
// so the image's own sprite "half" returns after the release.
TEST_F(Pointer, ButtonsClickOnlyWhileInteractableAndManageListeners) {
  GameObject& o = widget("b", {100, 100}, {100, 100});
  auto& img = o.addComponent<Image>(Sprite("half"));
  auto& button = o.addComponent<Button>();
  button.setTransition(Selectable::Transition::SpriteSwap);
  button.spriteState().pressed = Sprite("pressed");
  button.spriteState().disabled = Sprite("disabled");
  std::vector<int> calls;
  const EventToken one = button.onClick().addListener([&] { calls.push_back(1); });
  button.onClick().addListener([&] { calls.push_back(2); });

  press({100, 100});
  frame();
  EXPECT_EQ(img.activeSprite().name, "pressed");
  release({100, 100});
  frame();
  // Listeners run in the order they were added.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(img.activeSprite().name, "half");

  button.onClick().removeListener(one);
  button.onClick().invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));

  button.setInteractable(false);
  // Read without a frame in between: the look has to change within the call itself.
  EXPECT_EQ(img.activeSprite().name, "disabled");
  tap({100, 100});
  EXPECT_EQ(calls.size(), 3u);

  // Switched on again before the listeners go, so the silence of the next tap is due to the empty
  // list and not to a disabled button.
  button.setInteractable(true);
  button.onClick().removeAllListeners();
  tap({100, 100});
  EXPECT_EQ(calls.size(), 3u);
}

// No transition is set here, so this also fixes tinting as the default. The disabled colour must
// be there at once, the pressed one after the frame that handles the press.
TEST_F(Pointer, ColourTintFollowsTheState) {
  GameObject& o = widget("b", {100, 100}, {100, 100});
  auto& img = o.addComponent<Image>();
  auto& button = o.addComponent<Button>();
  button.setInteractable(false);
  EXPECT_EQ(img.tint(), button.colors().disabled);
  button.setInteractable(true);
  press({100, 100});
  frame();
  EXPECT_EQ(img.tint(), button.colors().pressed);
}

TEST_F(Pointer, TogglesFlipAndShowTheirTick) {
  GameObject& o = widget("t", {100, 100}, {100, 100});
  o.addComponent<Image>();
  GameObject& tick = widget("tick", {100, 100}, {50, 50}, &o);
  auto& tickImg = tick.addComponent<Image>();
  tickImg.setRaycastTarget(false);
  auto& toggle = o.addComponent<Toggle>();
  toggle.setGraphic(&tickImg);
  std::vector<bool> seen;
  toggle.onValueChanged().add([&](bool on) { seen.push_back(on); });
  // A toggle starts switched on, so the first tap turns it off and hides the tick by disabling its
  // image.
  tap({100, 100});
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(tickImg.enabled());
  tap({100, 100});
  EXPECT_TRUE(toggle.isOn());
  // Neither call may reach the listener: the first is silent by design, and the second sets the
  // value that is already there. The list therefore holds just the two taps.
  toggle.setIsOnWithoutNotify(false);
  toggle.setIsOn(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(Pointer, TouchesAreTrackedApart) {
  GameObject& a = widget("a", {100, 100}, {100, 100});
  a.addComponent<Image>();
  auto& pa = a.addComponent<Probe>();
  GameObject& b = widget("b", {400, 100}, {100, 100});
  b.addComponent<Image>();
  auto& pb = b.addComponent<Probe>();
  // The second argument is the touch id. Both go down in one frame, each on its own widget.
  press({100, 100}, 1);
  press({400, 100}, 2);
  frame();
  release({400, 100}, 2);
  frame();
  EXPECT_EQ(pb.log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  EXPECT_EQ(pa.log, (std::vector<std::string>{"enter", "down"}));
  // Touch 1 is still held, so a has no up, click or exit yet and one touch remains.
  EXPECT_EQ(input.state().touchCount(), 1);
}

}  // namespace
}  // namespace eng::ui
