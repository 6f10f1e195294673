// UIManager's two one-time tutorials: each step darkens the screen, lifts one control above
// the dark overlay, points the finger at it and shows the next message, then waits until the
// player uses that control.
#include <string>

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "engine/core/FindNamed.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "hero/BattleFloor.h"
#include "ui/UIManager.h"
#include "ui/hud/UI_Button.h"

namespace ui {
namespace {

// How far above the target's centre the finger's tip rests, in canvas units.
constexpr float kFingerLift = 12;

eng::ui::Button* buttonOf(eng::GameObject& control) {
  return control.getComponentInChildren<eng::ui::Button>(true);
}

// The lifted action buttons and the first floor button keep their places: the parent's grid
// stays off from then on.
void gridOff(eng::GameObject& control) {
  if (eng::GameObject* parent = control.parent())
    if (auto* grid = parent->getComponent<eng::ui::GridLayoutGroup>()) grid->setEnabled(false);
}

// Any finger or button let go this frame, wherever it was.
bool anyPointerReleased(const eng::Input* input) {
  if (!input) return false;
  for (const eng::Pointer& p : input->pointers())
    if (p.up) return true;
  return false;
}

}  // namespace

// --- Common steps ---------------------------------------------------------------------------

eng::GameObject* UIManager::tutorialObject(std::string_view name) const {
  if (eng::GameObject* o = uiObject(name)) return o;
  return eng::findNamed(world(), name, true, [](const eng::GameObject&) { return true; });
}

void UIManager::showTutorialOverlay(bool isShow) {
  if (eng::GameObject* overlay = ts_Tutorial.get()) overlay->setActive(isShow);
}

void UIManager::showTutorialMessage(std::string_view prefix) {
  const std::string key = eng::format("{0}{1}", prefix, tutorialMessageCount);
  ++tutorialMessageCount;
  eng::log::info("tutorial: {}", key);
  std::string text = key;
  if (core::JsonManager* json = core::JsonManager::instance())
    text = json->GetLanguageText(core::lang::DataKey{key});
  if (eng::GameObject* o = text_Tutorial.get())
    if (auto* label = o->getComponent<eng::ui::Label>()) label->setText(text);
}

void UIManager::SetPositionTutorialFinger(const eng::GameObject& target) {
  eng::GameObject* finger = rtts_TutorialFinger.get();
  const auto* targetRect = target.getComponent<eng::ui::RectTransform>();
  if (!finger || !targetRect) return;
  eng::ui::RectTransform& rt = eng::ui::rectOf(*finger);
  const eng::ui::Canvas* canvas = rt.canvas();
  const float scale = canvas && canvas->scale() > 0 ? canvas->scale() : 1;
  const eng::GameObject* parent = finger->parent();
  const eng::ui::Rect under =
      parent ? eng::ui::rectOf(*const_cast<eng::GameObject*>(parent)).canvasRect()
             : eng::ui::Rect{};
  const eng::Vec2 centre = targetRect->screenRect().center();
  rt.setAnchors({0, 0}, {0, 0});
  // The finger hangs from its tip: the tip touches the target from just above its centre.
  rt.setAnchoredPosition(
      {centre.x / scale - under.x, centre.y / scale - under.y + kFingerLift + rt.size().y});
  // Drawn last, over the lifted control.
  finger->setSiblingIndex(static_cast<int>(parent ? parent->childCount() : 0));
  finger->setActive(true);
}

void UIManager::listenTutorialControl(eng::GameObject& control, TutorialEvent event) {
  forgetTutorialControl();
  tutorialListened_ = &control;
  tutorialEvent_ = event;
  switch (event) {
    case TutorialEvent::Click:
      if (eng::ui::Button* b = buttonOf(control))
        tutorialToken_ = b->onClick().addListener(*this, [this] { NextTutorial(); });
      break;
    case TutorialEvent::PressDown:
      if (auto* press = control.getComponent<UI_Button>())
        tutorialToken_ = press->OnPressDown.add(*this, [this] { NextTutorial(); });
      break;
    case TutorialEvent::None:
      break;
  }
}

void UIManager::forgetTutorialControl() {
  eng::GameObject* control = tutorialListened_.get();
  if (control && tutorialToken_) {
    if (tutorialEvent_ == TutorialEvent::Click) {
      if (eng::ui::Button* b = buttonOf(*control)) b->onClick().removeListener(tutorialToken_);
    } else if (tutorialEvent_ == TutorialEvent::PressDown) {
      if (auto* press = control->getComponent<UI_Button>())
        press->OnPressDown.remove(tutorialToken_);
    }
  }
  tutorialListened_.reset();
  tutorialToken_ = {};
  tutorialEvent_ = TutorialEvent::None;
}

void UIManager::liftTutorialControl(eng::GameObject& control, TutorialEvent event) {
  // A use of the control before its step is shown does not count.
  isNextTutorial = false;
  if (eng::GameObject* overlay = ts_Tutorial.get()) tutorialLift_.Lift(control, *overlay);
  if (event != TutorialEvent::None && tutorialListened_.get() != &control)
    listenTutorialControl(control, event);
  SetPositionTutorialFinger(control);
}

eng::WaitAwaiter UIManager::awaitTutorialControl(std::string name, eng::GameObject*& control) {
  // Each control is taken once it is on the screen (the panels slide in first).
  return eng::wait::until([this, &control, name] {
    control = tutorialObject(name);
    return control && control->activeInHierarchy();
  });
}

bool UIManager::takeNextTutorial() {
  if (!isNextTutorial) return false;
  isNextTutorial = false;
  return true;
}

void UIManager::freezeTutorialFloor(bool freeze) {
  core::GameManager* gm = core::GameManager::instance();
  hero::BattleFloor* floor = gm ? hero::AsBattleFloor(gm->currentFloor.get()) : nullptr;
  if (!floor) return;
  if (freeze) {
    floor->PauseMonster(false, true);
  } else {
    floor->ResumeMonster();
  }
}

// --- Tutorial 1 -----------------------------------------------------------------------------

eng::Sequence UIManager::Tutorial1Coroutine() {
  isTutorial = true;
  co_await eng::wait::seconds(1.5f);
  eng::GameObject* control = nullptr;
  const auto await = [this, &control](std::string name) {
    return awaitTutorialControl(std::move(name), control);
  };
  const auto used = [this] { return eng::wait::until([this] { return takeNextTutorial(); }); };

  showTutorialOverlay(true);
  co_await await("button_Main_World");
  liftTutorialControl(*control, TutorialEvent::Click);
  showTutorialMessage("TUTORIAL1_");
  co_await used();
  tutorialLift_.PutBack();
  forgetTutorialControl();

  co_await await("arrButton_Tower[0]");
  liftTutorialControl(*control, TutorialEvent::Click);
  showTutorialMessage("TUTORIAL1_");
  co_await used();
  tutorialLift_.PutBack();
  forgetTutorialControl();

  co_await await("arrButton_Floor[0]");
  gridOff(*control);
  liftTutorialControl(*control, TutorialEvent::Click);
  showTutorialMessage("TUTORIAL1_");
  co_await used();
  tutorialLift_.PutBack();
  forgetTutorialControl();
  showTutorialOverlay(false);
  co_await eng::wait::seconds(1.3f);

  // The action buttons, with the monsters frozen until the lifted one is pressed.
  const std::pair<const char*, TutorialEvent> actions[] = {
      {"button_Dash", TutorialEvent::PressDown},
      {"button_Deffense", TutorialEvent::None},  // the guard button advances by itself
      {"button_Dash", TutorialEvent::PressDown},
      {"button_Attack", TutorialEvent::PressDown},
  };
  for (std::size_t i = 0; i < std::size(actions); ++i) {
    co_await await(actions[i].first);
    co_await eng::wait::until([] {
      const core::GameManager* gm = core::GameManager::instance();
      return gm && gm->currentFloor.get();
    });
    showTutorialOverlay(true);
    gridOff(*control);
    freezeTutorialFloor(true);
    liftTutorialControl(*control, actions[i].second);
    showTutorialMessage("TUTORIAL1_");
    co_await used();
    freezeTutorialFloor(false);
    tutorialLift_.PutBack();
    forgetTutorialControl();
    if (i + 1 == std::size(actions)) break;
    showTutorialOverlay(false);
    co_await eng::wait::seconds(0.3f);
  }
  showTutorialOverlay(false);
  core::ManagerPrefs access("UIManager");
  access.prefs(world()).set(core::keys::Tutorial1, true);
  isTutorial = false;
}

// --- Tutorial 2 -----------------------------------------------------------------------------

bool UIManager::giveTutorialGift() {
  core::ManagerPrefs access("UIManager");
  // The gift and the mark go together: a quit in between must neither lose the boxes nor
  // give them twice.
  const bool stored = access.store(world()).transaction([](eng::PrefStore& s) {
    const core::Prefs p(s);
    p.set(core::keys::Chest, "10000000|-2|" + p.get(core::keys::Chest));
    p.set(core::keys::Tutorial2, true);
  });
  if (!stored) eng::log::warning("tutorial: the gift was not stored; the tutorial waits");
  return stored;
}

eng::Sequence UIManager::Tutorial2Coroutine() {
  if (!giveTutorialGift()) co_return;
  isTutorial = true;
  SetChestText(false);
  if (eng::GameObject* gift = obj_Gift.get()) gift->setActive(true);
  isNextTutorial = false;
  eng::GameObject* control = nullptr;
  const auto await = [this, &control](std::string name) {
    return awaitTutorialControl(std::move(name), control);
  };
  const auto used = [this] { return eng::wait::until([this] { return takeNextTutorial(); }); };
  const auto usedOrTapped = [this] {
    return eng::wait::until([this] {
      const bool tapped = anyPointerReleased(world().service<eng::Input>());
      return takeNextTutorial() || tapped;
    });
  };
  co_await used();
  if (eng::GameObject* gift = obj_Gift.get()) gift->setActive(false);

  // The chest screen.
  co_await await("button_Main_Chest");
  showTutorialOverlay(true);
  liftTutorialControl(*control, TutorialEvent::Click);
  showTutorialMessage("TUTORIAL2_");
  co_await used();
  eng::GameObject* chestButton = control;
  const eng::Handle<eng::GameObject> chestPlace = chestButton;
  tutorialLift_.PutBack();
  forgetTutorialControl();
  showTutorialOverlay(false);
  co_await eng::wait::seconds(0.5f);

  showTutorialOverlay(true);
  if (eng::GameObject* place = chestPlace.get()) SetPositionTutorialFinger(*place);
  showTutorialMessage("TUTORIAL2_");
  co_await eng::wait::nextFrame();
  isNextTutorial = false;
  co_await usedOrTapped();
  co_await await("button_Open");
  if (eng::ui::Button* open = buttonOf(*control)) open->onClick().invoke();
  showTutorialOverlay(false);
  co_await eng::wait::seconds(1.0f);

  // Three more presses of the open button.
  co_await await("button_Open");
  isNextTutorial = false;
  listenTutorialControl(*control, TutorialEvent::Click);
  for (int press = 0; press < 3; ++press)
    co_await used();
  forgetTutorialControl();

  struct Step {
    const char* control;
    float after;
    bool keepListener = false;  // the same control is awaited again next
  };
  // Back to the lobby and into the inventory; the new weapon picked and equipped, the old one
  // picked and dismantled; the upgrades and the armour tab.
  const Step steps[] = {
      {"button_Chest_Back", 0.5f},
      {"button_Main_Inventory", 0.5f},
      {"UI_Inventory_Weapon_Slot[1]", 0.1f, true},
      {"UI_Inventory_Weapon_Slot[1]", 0.2f},
      {"UI_Inventory_Weapon_Slot[0]", 0.2f},
      {"button_Destroy", 0.1f},
      {"button_Sub_Do", 0.2f},
      {"button_LevelUp", 0.2f},
      {"button_Enchant", 0.2f},
      {"arrButton_Tab[2]", 0.3f},
  };
  for (const Step& step : steps) {
    co_await await(step.control);
    showTutorialOverlay(true);
    liftTutorialControl(*control, TutorialEvent::Click);
    showTutorialMessage("TUTORIAL2_");
    co_await used();
    tutorialLift_.PutBack();
    if (!step.keepListener) forgetTutorialControl();
    showTutorialOverlay(false);
    co_await eng::wait::seconds(step.after);
  }
  // The armour cards' tier frames, under a clear overlay: a tap anywhere ends the tutorial.
  eng::GameObject* overlay = ts_Tutorial.get();
  eng::GameObject* dark = overlay && overlay->childCount() > 0 ? overlay->child(0) : nullptr;
  if (dark) dark->setActive(false);
  showTutorialOverlay(true);
  eng::GameObject* armour = uiObject("obj_Tab_Armor");
  if (eng::GameObject* frame = armour ? armour->find("arrImage_TierFrame[1]") : nullptr)
    SetPositionTutorialFinger(*frame);
  showTutorialMessage("TUTORIAL2_");
  co_await eng::wait::nextFrame();
  isNextTutorial = false;
  co_await usedOrTapped();
  showTutorialOverlay(false);
  if (dark) dark->setActive(true);
  core::ManagerPrefs access("UIManager");
  access.prefs(world()).set(core::keys::Tutorial2, true);
  isTutorial = false;
}

}  // namespace ui
