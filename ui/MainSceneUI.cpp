/*
 * Builds the main scene's UI: a UIManager object, the screens beneath it, and the listeners that
 * join their buttons to the manager, the screens and the hero. The screens made here go through
 * buildScreen, which returns null after a failed build, so the wiring that needs that screen is
 * skipped while the rest goes on. Order matters: the lobby, the heads-up display and the popup
 * come first because later steps look up widgets in their layouts. A separate entry point
 * registers the template of a skull icon.
 */
#include "ui/MainSceneUI.h"

#include <string>

#include "Tracking/QuorvexTracker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "hero/PlayerController.h"
#include "ui/UIManager.h"
#include "ui/UIManagerDisplay.h"
#include "ui/bosspackage/BossPackageScene.h"
#include "ui/chest/UI_Chest.h"
#include "ui/collection/UI_Collection.h"
#include "ui/hud/Button_Deffense.h"
#include "ui/hud/HudScreen.h"
#include "ui/hud/UI_Button.h"
#include "ui/hud/UI_SkillButton.h"
#include "ui/ingame/UI_InGame.h"
#include "ui/inventory/UI_Inventory.h"
#include "ui/lobby/LobbyPets.h"
#include "ui/lobby/VideoButtons.h"
#include "ui/option/UI_Option.h"
#include "ui/pvp/UI_InGame_PvP.h"
#include "ui/pvp/UI_PvP.h"
#include "ui/pvp/UI_PvP_Result.h"
#include "ui/quest/UI_Quest.h"
#include "ui/shop/ShopScene.h"
#include "ui/talent/UI_Talent.h"
#include "ui/worldmap/UI_WorldMap.h"

namespace ui {
namespace {

// Repeat delays of the attack button outside and inside auto mode (seconds between taps).
constexpr float kAttackRepeat = 0.2f;
// Canvases bottom to top: the lobby, the heads-up display, the stand-ins and popups.
constexpr int kLobbyOrder = 5;
// Above the option screen at 20 and below the popups at 30. The heads-up display, collection,
// world map and result bring their own kSortingOrder, so a changed number here has to be compared
// with those as well.
constexpr int kBossPackageOrder = 27;
constexpr int kPopupOrder = 30;
constexpr int kPvPOrder = 12;     // over the battle, under the popups
constexpr int kOptionOrder = 20;  // under the popups its questions use
constexpr int kQuestOrder = 19;
constexpr int kTalentOrder = 18;
constexpr int kTutorialOrder = 35;  // over everything: the lifted control comes up to it

// Searched for on each press, so the listeners keep no hero pointer that could go stale. The
// result is null while the world has no hero, and the press then does nothing.
hero::PlayerController* heroOf(const eng::World& world) {
  return world.findComponent<hero::PlayerController>();
}

// A name missing from the layout is skipped without a message, so a renamed button simply stops
// reacting. The lambda keeps the manager by reference and the member pointer by value; the manager
// therefore has to outlive the callback.
void onClick(const BuiltLayout& layout, std::string_view name, UIManager& manager,
             void (UIManager::*action)()) {
  if (eng::ui::Button* b = layout.button(name))
    b->onClick().addListener(manager, [&manager, action] { (manager.*action)(); });
}

// Adds the control components to plain layout objects; a control the layout lacks is left out and
// the others still work. The press callbacks hold the world by reference, so it must outlive the
// buttons.
void wireControls(eng::World& world, UIManager& manager, const BuiltLayout& hud) {
  eng::GameObject* attack = hud.object("button_Attack");
  eng::GameObject* dash = hud.object("button_Dash");
  eng::GameObject* guard = hud.object("button_Deffense");
  if (attack) {
    auto& repeat = attack->addComponent<UI_Button>();
    repeat.isAutoEnable = true;
    // Both delays start at 0.2 s; the lower bound set next is 0.55 * 0.2 = 0.11 s between taps.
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
  // One index serves three purposes: the name in the layout, the SKILLBUTTON value and the slot in
  // the manager's array. Index 1 takes "arrSkillButton[1]", enum value 1 and slot 1, so the enum's
  // order and the layout's numbering must stay in step. A missing button leaves its slot
  // untouched.
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* o = hud.object(eng::format("arrSkillButton[{0}]", i));
    if (!o) continue;
    auto& skill = o->addComponent<UI_SkillButton>();
    // The type is set before Build() so that Build() already finds it in place.
    skill.type = static_cast<UI_SkillButton::SKILLBUTTON>(i);
    skill.Build();
    manager.arrSkillButton[static_cast<std::size_t>(i)] = &skill;
  }
  onClick(hud, "button_Pause", manager, &UIManager::Click_Pause);
  onClick(hud, "button_Auto", manager, &UIManager::Click_Auto);
  onClick(hud, "button_Demonization", manager, &UIManager::Click_Demonization);
  // The listener is attached, but the button starts out unusable and has to be made interactable
  // before a tap counts.
  if (eng::ui::Button* demon = hud.button("button_Demonization")) demon->setInteractable(false);
}

// The lobby's buttons: the panels that exist slide in; the screens that come later open their
// stand-in panel.
void wireLobby(UIManager& manager, const BuiltLayout& lobby, const BuiltLayout& popup) {
  onClick(lobby, "button_Main_Continue", manager, &UIManager::StartContinue);
  onClick(lobby, "button_Main_Talent", manager, &UIManager::Click_Talent);
  // These methods take a bool, which onClick cannot pass, so they get a loop of their own that
  // calls them with true.
  const std::pair<const char*, void (UIManager::*)(bool)> slides[] = {
      {"button_Main_Inventory", &UIManager::SetMainAnimator_Inventory},
      {"button_Main_Chest", &UIManager::SetMainAnimator_Chest},
      {"button_Main_PvP", &UIManager::SetMainAnimator_PvP},
  };
  for (const auto& slide : slides)
    if (eng::ui::Button* b = lobby.button(slide.first)) {
      // Copied out of the table because the table is local and gone by the time the button is
      // tapped; the lambda must hold its own value.
      auto action = slide.second;
      b->onClick().addListener(manager, [&manager, action] { (manager.*action)(true); });
    }
  onClick(lobby, "button_Main_Shop", manager, &UIManager::Click_Shop);
  const std::pair<const char*, const char*> standIns[] = {
      {"button_Main_Quest", "panel_Quest"},
  };
  for (const auto& standIn : standIns)
    if (eng::ui::Button* b = lobby.button(standIn.first)) {
      // The listener captures its own string, so it doesn't depend on the table either.
      std::string panel = standIn.second;
      b->onClick().addListener(manager, [&manager, panel] { manager.OpenStandIn(panel); });
    }
  onClick(popup, "button_Inventory_Back", manager, &UIManager::Click_Inventory_Back);
  onClick(popup, "button_Chest_Back", manager, &UIManager::Click_Chest_Back);
  onClick(popup, "button_PvP_Back", manager, &UIManager::Click_PvP_Back);
  onClick(popup, "button_PvP_Start", manager, &UIManager::Click_PvP);
  // Both answers do no more than hide the popup here; whatever else OK should do needs a listener
  // of its own.
  onClick(popup, "button_PopupNo", manager, &UIManager::HidePopup);
  onClick(popup, "button_PopupOk", manager, &UIManager::HidePopup);
  if (eng::GameObject* badge = lobby.object("obj_Main_Chest_Badge"))
    manager.obj_Main_Chest_Badge = badge;
  // The new-floor-keys notice sits on the talent button, so it goes under the panels that
  // cover the lobby.
  if (eng::GameObject* notice = lobby.object("obj_Popup_Update_Notice_Talent"))
    manager.obj_Popup_Update_Notice_Talent = notice;
}

// The lobby panels that are screens of their own.
void wirePanels(const BuiltLayout& popup) {
  // The component sits on the panel's object, but Bind receives the whole popup layout, so its
  // lookups aren't limited to that panel.
  if (eng::GameObject* chest = popup.object("panel_Chest"))
    chest->addComponent<UI_Chest>().Bind(popup);
  if (eng::GameObject* inventory = popup.object("panel_Inventory"))
    inventory->addComponent<UI_Inventory>().Bind(popup);
}

// The tutorial's overlay and gift popup; the gift's button advances the tutorial.
void wireTutorial(UIManager& manager, Screen& tutorial) {
  // Unlike the badge and the notice in wireLobby, these fields are assigned without a check, so a
  // name missing from the layout overwrites the field with null.
  manager.AttachScreen(tutorial);
  const BuiltLayout& layout = tutorial.layout();
  manager.ts_Tutorial = layout.object("ts_Tutorial");
  manager.rtts_TutorialFinger = layout.object("rtts_TutorialFinger");
  manager.text_Tutorial = layout.object("text_Tutorial");
  manager.obj_Gift = layout.object("obj_Gift");
  if (eng::ui::Label* text = layout.label("text_Tutorial")) text->setWrap(true);
  onClick(layout, "button_Gift", manager, &UIManager::NextTutorial);
}

// The name is used twice: for the new child object and as the argument to Build, so renaming a
// screen changes both. S needs a Build(name, order, error) that returns false on failure; the
// error text is logged, and callers must test the pointer.
template <typename S>
S* buildScreen(eng::World& world, eng::GameObject& parent, const char* name, int order) {
  eng::GameObject& object = world.createObject(name, &parent);
  auto& screen = object.addComponent<S>();
  std::string error;
  if (screen.Build(name, order, error)) return &screen;
  eng::log::error("UI: {}", error);
  return nullptr;
}

}  // namespace

void RegisterUiTemplates(eng::World& world) {
  // The lambda runs once per icon requested, with the parent chosen by the caller, and returns the
  // new object.
  world.templates().add(
      "GoldSkull", [](eng::World& w, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& icon = w.createObject("GoldSkull", parent);
        eng::ui::rectOf(icon).place({0, 0}, {0, 0}, {48, 48});
        // Not a raycast target, so the icon doesn't catch taps meant for a control beneath it.
        icon.addComponent<eng::ui::Image>(eng::Sprite("skull")).setRaycastTarget(false);
        return icon;
      });
}

// Creates the manager first, since the screens become children of its object and the wiring refers
// to it. Each call makes another complete set.
void BuildMainSceneUI(eng::World& world) {
  eng::GameObject& object = world.createObject("UIManager");
  UIManager& manager = object.addComponent<UIManager>();
  // On UIManager's object, so a second UIManager takes its display away with it.
  object.addComponent<UIManagerDisplay>();
  // The PvP match display and result panel.
  auto& pvp = object.addComponent<UI_InGame_PvP>();
  // The PvP parts are added now but filled later: the panel from the popup layout, the display and
  // the result from the match screen. If one of those screens fails to build, its part stays
  // unbound. The references are used after further components join this object, so addComponent
  // must not move existing ones.
  auto& pvpResult = object.addComponent<UI_PvP_Result>();
  auto& pvpPanel = object.addComponent<UI_PvP>();

  Screen* lobby = buildScreen<Screen>(world, object, "lobby", kLobbyOrder);
  HudScreen* hud = buildScreen<HudScreen>(world, object, "hud", HudScreen::kSortingOrder);
  Screen* popup = buildScreen<Screen>(world, object, "popup", kPopupOrder);
  if (lobby) manager.AttachScreen(*lobby);
  // The pets are bound to the lobby's layout and live on the hero's figure; without the lobby or
  // the figure there are none.
  if (eng::GameObject* figure = lobby ? lobby->layout().object("ani_Character") : nullptr)
    figure->addComponent<LobbyPets>().Bind(lobby->layout());
  if (hud) {
    manager.AttachHud(*hud);
    wireControls(world, manager, hud->layout());
  }
  if (popup) manager.AttachScreen(*popup);
  if (UI_Talent* talent = buildScreen<UI_Talent>(world, object, "talent", kTalentOrder)) {
    manager.AttachScreen(*talent);
    onClick(talent->layout(), "button_Talent_Back", manager, &UIManager::Click_Talent_Back);
  }
  if (UI_Quest* quest = buildScreen<UI_Quest>(world, object, "quest", kQuestOrder)) {
    manager.AttachScreen(*quest);
    // Wired by hand because two steps are needed: the quest screen closes, then the main menu is
    // shown again.
    if (eng::ui::Button* b = quest->layout().button("button_Quest_Back"))
      b->onClick().addListener(*quest, [quest, &manager] {
        quest->Close();
        manager.SetMainMenu(true);
      });
  }
  BuildShopView(world, manager);
  // Needs both layouts, since it wires the lobby's buttons and the popup's back buttons together.
  // If either screen failed, even the continue button stays without its listener.
  if (lobby && popup) wireLobby(manager, lobby->layout(), popup->layout());
  if (lobby && popup) WireVideoButtons(lobby->layout(), popup->layout());
  if (UI_Collection* collection =
          buildScreen<UI_Collection>(world, object, "collection", UI_Collection::kSortingOrder)) {
    manager.AttachScreen(*collection);
    // Its back button is the shop view's back, which closes the board outside the shop view.
    onClick(collection->layout(), "button_Collection_Back", manager, &UIManager::Click_Shop_Back);
    // Gives the manager a way to close the board through a plain callback. It holds a raw pointer,
    // so it must not be called once the collection is gone.
    manager.hideCollection = [collection] { collection->Click_HideCollection(); };
    if (eng::ui::Button* b = lobby ? lobby->layout().button("button_Main_Collection") : nullptr)
      b->onClick().addListener(*collection, [collection] { collection->Click_ShowCollection(); });
  }
  if (popup) wirePanels(popup->layout());
  if (popup) pvpPanel.Bind(popup->layout());
  if (UI_WorldMap* map =
          buildScreen<UI_WorldMap>(world, object, "worldmap", UI_WorldMap::kSortingOrder)) {
    manager.AttachScreen(*map);
    manager.ui_Worldmap = map;
    // The cut-scene preview belongs to the heads-up display's layout, not the map's, so it is
    // handed over here; without it the map is still attached and can be opened.
    if (eng::GameObject* cutScene =
            hud ? hud->layout().object("image_BossCutScenePreview") : nullptr)
      map->ShowPreviewIn(*cutScene);
    // Wired here instead of in wireLobby because the callback opens the map directly and needs its
    // pointer.
    if (eng::ui::Button* b = lobby ? lobby->layout().button("button_Main_World") : nullptr)
      b->onClick().addListener(*map, [map] { map->Open(); });
  }
  if (Screen* packages = buildScreen<Screen>(world, object, "bosspackage", kBossPackageOrder)) {
    manager.AttachScreen(*packages);
    BuildBossPackages(world, manager, *packages);
  }
  // The purchase reports of the boss packages.
  object.addComponent<Quorvex::QuorvexTracker>();
  // The lobby's backdrop lets taps through to the offers standing in the world behind it.
  if (eng::ui::Image* backdrop = lobby ? lobby->layout().image("panel_Background") : nullptr)
    backdrop->setRaycastTarget(false);
  if (UI_InGame* result =
          buildScreen<UI_InGame>(world, object, "result", UI_InGame::kSortingOrder)) {
    manager.AttachScreen(*result);
    // Set only after a successful build, so the manager's result fields keep their earlier values
    // otherwise.
    manager.ingame.screen = result;
    manager.ingame.obj_Result = result->obj_Result();
  }
  if (Screen* match = buildScreen<Screen>(world, object, "pvp", kPvPOrder)) {
    manager.AttachScreen(*match);
    pvp.obj_InGamePvP = manager.uiObject("obj_InGamePvP");
    pvp.image_AI_Guage = manager.uiObject("image_AI_Guage");
    pvp.image_Player_Guage = manager.uiObject("image_Player_Guage");
    // Collects name[0], name[1] and so on until the first missing index, so the layout decides the
    // length. A gap ends the row: with [0], [1] and [3] present, two handles are stored. Entries
    // are appended, so the vector should start empty.
    const auto row = [&manager](const char* name, std::vector<eng::Handle<eng::GameObject>>& out) {
      for (int i = 0;; ++i) {
        eng::GameObject* o = manager.uiObject(eng::format("{0}[{1}]", name, i));
        if (!o) break;
        out.emplace_back(o);
      }
    };
    row("arrObj_AI_HP", pvp.arrObj_AI_HP);
    row("arrObj_Player_HP", pvp.arrObj_Player_HP);
    row("arrObj_AI_Guage", pvp.arrObj_AI_Guage);
    row("arrObj_Player_Guage", pvp.arrObj_Player_Guage);
    pvpResult.Bind(match->layout());
  }
  if (Screen* tutorial = buildScreen<Screen>(world, object, "tutorial", kTutorialOrder))
    wireTutorial(manager, *tutorial);
  // Built last, but its order of 20 keeps it below the popups at 30: the sorting number decides
  // the layering, not the order of creation.
  if (UI_Option* option = buildScreen<UI_Option>(world, object, "option", kOptionOrder)) {
    // Also the pause screen of a run: the back key and the pause button find it.
    manager.AttachScreen(*option);
    if (eng::ui::Button* b = lobby ? lobby->layout().button("button_Main_Option") : nullptr)
      b->onClick().addListener(*option, [option] { option->Show(false); });
  }
}

}  // namespace ui
