#include "ui/MainSceneUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "hero/PlayerController.h"
#include "ui/UIManager.h"
#include "ui/UIManagerDisplay.h"
#include "ui/hud/Button_Deffense.h"
#include "ui/hud/HudScreen.h"
#include "ui/hud/UI_Button.h"
#include "ui/hud/UI_SkillButton.h"

namespace ui {
namespace {

// Repeat delays of the attack button outside and inside auto mode (seconds between taps).
constexpr float kAttackRepeat = 0.2f;

hero::PlayerController* heroOf(const eng::World& world) {
  return world.findComponent<hero::PlayerController>();
}

void onClick(const BuiltLayout& layout, std::string_view name, UIManager& manager,
             void (UIManager::*action)()) {
  if (eng::ui::Button* b = layout.button(name))
    b->onClick().addListener(manager, [&manager, action] { (manager.*action)(); });
}

void wireControls(eng::World& world, UIManager& manager, const BuiltLayout& hud) {
  eng::GameObject* attack = hud.object("button_Attack");
  eng::GameObject* dash = hud.object("button_Dash");
  eng::GameObject* guard = hud.object("button_Deffense");
  if (attack) {
    auto& repeat = attack->addComponent<UI_Button>();
    repeat.isAutoEnable = true;
    repeat.autoClickDelay = repeat.maxDelay = kAttackRepeat;
    repeat.minDelay = 0.55f * kAttackRepeat;
    repeat.OnPressDown.add(repeat, [&world] {
      if (hero::PlayerController* hero = heroOf(world)) hero->Click_Attack();
    });
  }
  if (dash) {
    auto& press = dash->addComponent<UI_Button>();
    press.OnPressDown.add(press, [&world] {
      if (hero::PlayerController* hero = heroOf(world)) hero->Click_Dash();
    });
  }
  if (guard) guard->addComponent<Button_Deffense>();
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* o = hud.object(eng::format("arrSkillButton[{0}]", i));
    if (!o) continue;
    auto& skill = o->addComponent<UI_SkillButton>();
    skill.type = static_cast<UI_SkillButton::SKILLBUTTON>(i);
    skill.Initialize();
    manager.arrSkillButton[static_cast<std::size_t>(i)] = &skill;
  }
  onClick(hud, "button_Pause", manager, &UIManager::Click_Pause);
  onClick(hud, "button_Resume", manager, &UIManager::Click_Resume);
  onClick(hud, "button_ExitTower", manager, &UIManager::Click_ExitTower);
  onClick(hud, "button_Auto", manager, &UIManager::Click_Auto);
  onClick(hud, "button_Demonization", manager, &UIManager::Click_Demonization);
  if (eng::ui::Button* demon = hud.button("button_Demonization")) demon->setInteractable(false);
}

}  // namespace

void RegisterUiTemplates(eng::World& world) {
  world.templates().add(
      "GoldSkull", [](eng::World& w, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& icon = w.createObject("GoldSkull", parent);
        eng::ui::rectOf(icon).place({0, 0}, {0, 0}, {48, 48});
        icon.addComponent<eng::ui::Image>(eng::Sprite("skull")).setRaycastTarget(false);
        return icon;
      });
}

void BuildMainSceneUI(eng::World& world) {
  eng::GameObject& object = world.createObject("UIManager");
  UIManager& manager = object.addComponent<UIManager>();
  // On UIManager's object, so a second UIManager takes its display away with it.
  object.addComponent<UIManagerDisplay>();

  eng::GameObject& hudObject = world.createObject("HUD", &object);
  auto& hud = hudObject.addComponent<HudScreen>();
  std::string error;
  if (hud.Build("hud", HudScreen::kSortingOrder, error)) {
    manager.AttachHud(hud);
    wireControls(world, manager, hud.layout());
  } else {
    eng::log::error("UI: {}", error);
  }

  eng::GameObject& badge = world.createObject("Main_Chest_Badge", &object);
  badge.setActive(false);
  manager.obj_Main_Chest_Badge = &badge;
  eng::GameObject& notice = world.createObject("Popup_Update_Notice_Talent", &object);
  notice.setActive(false);
  manager.obj_Popup_Update_Notice_Talent = &notice;
}

}  // namespace ui
