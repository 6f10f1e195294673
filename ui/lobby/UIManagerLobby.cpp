// UIManager's lobby: start-up, the lobby menu, panel slides, stand-in panels, the back key,
// popups, the lobby hero's aura and trophy, quitting.
#include <algorithm>

#include "Promotion/CrossPromotion.h"
#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/Weapon.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "ui/UIManager.h"
#include "ui/inventory/UI_Inventory.h"
#include "ui/lobby/BackChain.h"
#include "ui/lobby/LobbyPets.h"
#include "ui/lobby/WeaponAura.h"
#include "ui/option/UI_Option.h"
#include "ui/pvp/UI_PvP.h"
#include "ui/worldmap/UI_WorldMap.h"

namespace ui {
namespace {

// Does nothing while there is no sound manager, so callers need no check of their own.
void play(std::string_view clip) {
  if (core::SoundManager* sound = core::SoundManager::instance()) sound->Play(clip);
}

// The slides take this long before a shown panel is switched on.
constexpr float kSlide = 0.5f;

}  // namespace

// A name that is not found counts as hidden, and so does a panel that is switched on under a
// hidden parent.
bool UIManager::shown(std::string_view name) const {
  const eng::GameObject* o = uiObject(name);
  return o && o->activeInHierarchy();
}

// Names that are not found are ignored, so callers need not know which widgets the layout has.
void UIManager::show(std::string_view name, bool isShow) {
  if (eng::GameObject* o = uiObject(name)) o->setActive(isShow);
}

// Writes a log line and nothing else; the visible change comes from the show and SetMainMenu calls
// beside it.
void UIManager::animatorBool(std::string_view name, bool value) {
  eng::log::debug("UIManager: ani_Main bool \"{}\" = {}", name, value);
}

// --- Start-up -------------------------------------------------------------------------------

eng::Sequence UIManager::LobbyStart() {
  // The inventory is initialized before SetUICharacterWeaponAura below asks for the equipped
  // weapon.
  if (UI_Inventory* inventory = world().findComponent<UI_Inventory>(true)) inventory->Initialize();
  eng::log::debug("UIManager: ani_Main trigger \"Intro\"");
  // The timed part first: the rest of the start-up runs before its wait ends.
  for (const char* panel : {"obj_ActionButtons", "obj_SkillButtons"})
    show(panel, false);
  startSequence(MainMenuLater(1.5f));
  SetUICharacterWeaponAura();
  // The hero's pets stand beside the lobby figure.
  if (auto* pets = world().findComponent<LobbyPets>(true)) pets->Active();
  core::ManagerPrefs access("UIManager");
  const core::Prefs prefs = access.prefs(world());
  // At most one tutorial starts here: the second is considered once the first one's key is set.
  if (!prefs.get(core::keys::Tutorial1))
    startSequence(Tutorial1Coroutine());
  else if (!prefs.get(core::keys::Tutorial2))
    startSequence(Tutorial2Coroutine());
  if (!prefs.get(core::keys::NoAds)) Quorvex::CrossPromotion::showAds(true);
  resetDailyPvPTries();
  co_return;
}

// Start-up calls this with 1.5 s, and the chest, PvP and talent panels with 0.5 s when they close.
eng::Sequence UIManager::MainMenuLater(float delay) {
  co_await eng::wait::seconds(delay);
  // A run started meanwhile keeps its screen: the menu would open over the climb.
  if (shown("obj_InGameUI")) co_return;
  SetMainMenu(true);
  // Pictures that landed before the menu was up wait for it: ask again now that it is.
  core::ManagerPrefs access("UIManager");
  if (!access.prefs(world()).get(core::keys::NoAds) && Quorvex::CrossPromotion::instance)
    Quorvex::CrossPromotion::showAds(true);
}

void UIManager::resetDailyPvPTries() {
  core::ManagerPrefs access("UIManager");
  const core::Prefs prefs = access.prefs(world());
  const eng::DateTime now = world().now();
  // The tries come back on the first lobby start of a later calendar day.
  if (eng::isSameDay(prefs.get(core::keys::PvP_LASTTIME), now)) return;
  // The day is stored together with the count, so further lobby starts on that day return above
  // and keep the tries counted since.
  prefs.set(core::keys::PvP_TRY_COUNT, 0);
  prefs.setDay(core::keys::PvP_LASTTIME, now);
}

// --- Lobby menu -----------------------------------------------------------------------------

void UIManager::SetMainMenu(bool isShow) {
  // Hiding the menu runs through the same refresh of the PvP lock, chest badge and boss package
  // buttons, so a call with either value brings them up to date from the prefs.
  show("panel_Menu", isShow);
  // The background is switched on with the menu but not off with it, so it stays behind the panels
  // that replace the menu.
  if (isShow) show("panel_Background", true);
  core::ManagerPrefs access("UIManager");
  const core::Prefs prefs = access.prefs(world());
  // At a LastFloorCount of 39 the button is dead and the lock picture is up; at 40 both turn
  // round.
  const bool pvp = prefs.get(core::keys::LastFloorCount) >= 40;
  if (eng::GameObject* o = uiObject("button_Main_PvP"))
    if (auto* b = o->getComponent<eng::ui::Button>()) b->setInteractable(pvp);
  show("image_Main_PvP_Lock", !pvp);
  const std::string chest = prefs.get(core::keys::Chest);
  if (chest.empty()) {
    show("obj_Main_Chest_Badge", false);
    button_Main_Chest.interactable = false;
  } else {
    // pieces is one more than the number of '|' in the string, and the badge takes that one off
    // again: 2 separators give 3 pieces and the text "2", 99 give 100 pieces and "99", 100 give
    // 101 pieces and "99+".
    const std::size_t pieces =
        static_cast<std::size_t>(std::count(chest.begin(), chest.end(), '|')) + 1;
    show("obj_Main_Chest_Badge", true);
    text_BadgeCount.setText(pieces <= 100 ? eng::format("{0}", pieces - 1) : "99+");
    button_Main_Chest.interactable = true;
  }
  // Derived from the flag both branches have just set, so the look cannot disagree with the state:
  // full tint with a chest, half without.
  button_Main_Chest.tint = button_Main_Chest.interactable ? 1.0f : 0.5f;
  SetBossPackageButtons(isShow);
  // Clearing the request keeps the next SetMainMenu(true) from opening the prompt again, and the
  // stored key records that it was shown. A call that hides the menu leaves the request waiting.
  if (isShow && isPleaseRate) {
    isPleaseRate = false;
    prefs.set(core::keys::PleaseRate, true);
    show("obj_Rate", true);
  }
}

// False while the run screen is up, even if the menu is active at the same time.
bool UIManager::IsLobbyShownWithoutRun() const {
  return shown("panel_Menu") && !shown("obj_InGameUI");
}

void UIManager::StartContinue() {
  play("ui_btn_click");
  if (core::GameManager* gm = core::GameManager::instance()) gm->Continue();
}

// --- Panel slides ---------------------------------------------------------------------------

eng::Sequence UIManager::ShowPanelLater(std::string panel, bool isShow, float delay) {
  // The panel name is a std::string by value because it is read after the wait, when a view into
  // the caller's text could already dangle.
  co_await eng::wait::seconds(delay);
  show(panel, isShow);
}

// Opening hides the menu at once and brings the panel after 0.5 s. Closing swaps the two in the
// same call, without the wait that the chest, PvP and talent panels have.
void UIManager::SetMainAnimator_Inventory(bool isShow) {
  animatorBool("Inventory", isShow);
  if (isShow) {
    startSequence(ShowPanelLater("panel_Inventory", true, kSlide));
  } else {
    show("panel_Inventory", false);
  }
  SetMainMenu(!isShow);
}

void UIManager::Click_Inventory_Back() {
  SetMainAnimator_Inventory(false);
  SetMainMenu(true);
  play("ui_btn_click");
}

// Closing hides the panel now and leaves the menu to MainMenuLater, which gives it up if the run
// screen has opened during the 0.5 s.
void UIManager::SetMainAnimator_Chest(bool isShow) {
  animatorBool("Chest", isShow);
  if (isShow) {
    startSequence(ShowPanelLater("panel_Chest", true, kSlide));
    SetMainMenu(false);
    return;
  }
  show("panel_Chest", false);
  startSequence(MainMenuLater(kSlide));
}

void UIManager::Click_Chest_Back() {
  SetMainAnimator_Chest(false);
  play("ui_btn_click");
}

void UIManager::SetMainAnimator_PvP(bool isShow) {
  play("ui_btn_click");
  // The PvP panel shares the chest slide.
  animatorBool("Chest", isShow);
  if (isShow) {
    // UI_PvP is told at once, half a second before its panel is switched on.
    if (auto* pvp = world().findComponent<UI_PvP>(true)) pvp->Show();
    startSequence(ShowPanelLater("panel_PvP", true, kSlide));
    SetMainMenu(false);
    return;
  }
  show("panel_PvP", false);
  startSequence(MainMenuLater(kSlide));
}

void UIManager::Click_PvP_Back() {
  SetMainAnimator_PvP(false);
  play("ui_btn_click");
}

// Follows the same course as opening the chest panel; the closing half is in Click_Talent_Back.
void UIManager::Click_Talent() {
  // The talents the new keys buy are in sight now.
  if (eng::GameObject* notice = obj_Popup_Update_Notice_Talent.get()) notice->setActive(false);
  animatorBool("Talent", true);
  startSequence(ShowPanelLater("panel_Talent", true, kSlide));
  SetMainMenu(false);
}

void UIManager::Click_Talent_Back() {
  animatorBool("Talent", false);
  show("panel_Talent", false);
  startSequence(MainMenuLater(kSlide));
  play("ui_btn_click");
}

// There is no slide here: panel and menu change places within the call, and CloseStandIn reverses
// it. Both must be given the same panel name, as nothing remembers which one is open.
void UIManager::OpenStandIn(std::string_view panel) {
  play("ui_btn_click");
  show(panel, true);
  SetMainMenu(false);
}

void UIManager::CloseStandIn(std::string_view panel) {
  show(panel, false);
  SetMainMenu(true);
  play("ui_btn_click");
}

// --- Back key -------------------------------------------------------------------------------

void UIManager::OnBackKey() {
  // The state is gathered in full before anything is acted on, so one key press leads to one
  // action even when several panels are up.
  OpenPanels open;
  open.tutorial = isTutorial;
  open.popup = shown("panel_Popup");
  open.inventory = shown("panel_Inventory");
  // obj_Blind counts only together with the inventory, so a press is not spent on a window whose
  // panel is hidden. The tower window below is tied to the world map in the same way.
  open.inventoryWindow = open.inventory && shown("obj_Blind");
  open.shopView = shown("panel_Shop");
  open.worldmap = shown("panel_Worldmap");
  open.worldmapTower = open.worldmap && shown("obj_Tower");
  open.chest = shown("panel_Chest");
  open.pvp = shown("panel_PvP");
  open.talent = shown("panel_Talent");
  open.collection = shown("panel_Collection");
  open.quest = shown("panel_Quest");
  open.menu = shown("panel_Menu");
  open.run = shown("obj_InGameUI");
  // The options screen (its credits first), which in a run is the pause screen.
  open.optionCredits = shown("obj_Credits");
  open.option = shown("panel_OptionMenu");
  switch (ChooseBackAction(open)) {
    case BackAction::CloseInventoryWindow:
      if (UI_Inventory* inventory = world().findComponent<UI_Inventory>())
        inventory->DisableBlind();
      break;
    case BackAction::None:
      break;
    case BackAction::CloseCredits:
      if (UI_Option* option = world().findComponent<UI_Option>(true)) option->Click_Credits(false);
      break;
    case BackAction::CloseWorldmapTower:
      if (UI_WorldMap* map = worldMap()) map->CloseTower();
      break;
    case BackAction::HidePopup:
      HidePopup();
      break;
    case BackAction::InventoryBack:
      Click_Inventory_Back();
      break;
    // The shop and the collection leave through the same handler.
    case BackAction::ShopBack:
    case BackAction::CollectionBack:
      Click_Shop_Back();
      break;
    case BackAction::CloseWorldmap:
      if (UI_WorldMap* map = worldMap()) {
        map->Close();
      } else {
        // Without a world map component the panel is closed by hand, with the menu and the click
        // sound that go with it.
        SetMainMenu(true);
        play("ui_btn_click");
        show("panel_Worldmap", false);
      }
      break;
    case BackAction::ChestBack:
      Click_Chest_Back();
      break;
    case BackAction::PvPBack:
      Click_PvP_Back();
      break;
    case BackAction::TalentBack:
      Click_Talent_Back();
      break;
    case BackAction::CloseOption:
      if (UI_Option* option = world().findComponent<UI_Option>(true)) {
        // Paused, the form closes at once and the run resumes.
        option->Close();
        eng::log::debug("UIManager: the options screen's trigger \"Close\", blur off");
      } else {
        // With no options component to close, the key goes straight to resuming.
        Click_Resume();
      }
      break;
    case BackAction::CloseQuest:
      CloseStandIn("panel_Quest");
      break;
    case BackAction::AskQuit: {
      // Stays as the popup's text when there is no JSON manager to look it up.
      std::string text = "QUIT";
      if (core::JsonManager* json = core::JsonManager::instance())
        text = json->GetLanguageText(core::lang::DataKey{"QUIT"});
      // Nothing quits yet: EXIT hangs on the popup's yes button. A second press of the back key
      // finds panel_Popup open and hides it, which answers no.
      ShowPopup(text, [this] { EXIT(); });
      break;
    }
    case BackAction::Pause:
      Click_Pause();
      break;
  }
}

// --- Popups ---------------------------------------------------------------------------------

void UIManager::ShowPopup(std::string_view text, std::function<void()> yes) {
  play("ui_popup_open");
  setLabel("text_Popup", std::string(text));
  if (eng::GameObject* o = uiObject("button_PopupYes"))
    if (auto* b = o->getComponent<eng::ui::Button>()) {
      // The button is shared by successive popups, so the old listeners go first; otherwise the
      // yes action of an earlier question would run along with this one.
      b->onClick().removeAllListeners();
      b->onClick().addListener(*this, [this] { HidePopup(); });
      // An empty yes is allowed: the button then just closes the popup.
      if (yes) b->onClick().addListener(*this, std::move(yes));
    }
  // Both kinds of popup share panel_Popup and its text, so each sets both button groups and undoes
  // what the other kind left behind.
  show("obj_Popup_YesOrNo", true);
  show("obj_Popup_Ok", false);
  show("panel_Popup", true);
}

void UIManager::ShowPopupMessage(std::string_view text) {
  play("ui_popup_open");
  setLabel("text_Popup", std::string(text));
  show("obj_Popup_YesOrNo", false);
  show("obj_Popup_Ok", true);
  show("panel_Popup", true);
}

// The yes listeners stay on the button after this and are cleared by the next ShowPopup.
void UIManager::HidePopup() {
  show("panel_Popup", false);
  play("ui_popup_close");
}

// --- Lobby hero -----------------------------------------------------------------------------

void UIManager::SetUICharacterWeaponAura() {
  core::InventoryManager* inventory = world().findComponent<core::InventoryManager>();
  const core::Weapon* weapon = inventory ? inventory->equipedWeapon() : nullptr;
  // No inventory or no equipped weapon counts as enchant 0, for which the aura is off.
  const WeaponAura aura = WeaponAuraFor(weapon ? weapon->enchant : 0);
  if (eng::GameObject* o = uiObject("ps_WeaponAura")) {
    o->setActive(aura.on);
    auto* image = o->getComponent<eng::ui::Image>();
    // The rate lies between 100 and 1000 while the aura is on, so alpha runs from 0.415 to 1. At
    // enchant 25 the rate is 550 and alpha is 0.35 + 0.65 * 0.55 = 0.7075.
    if (aura.on && image)
      // The emission rate shows as how dense the glow is.
      image->setColor(
          arrWeaponAuraColor[aura.band].withAlpha(0.35f + 0.65f * aura.emissionRate / 1000));
  }
  core::ManagerPrefs access("UIManager");
  const int trophy = access.prefs(world()).get(core::keys::PvP_Equip_Num);
  // Walks the numbered trophies until a name is not found, so the layout decides how many there
  // are and their numbers must run from 0 without a gap. A stored number that matches none of them
  // hides them all.
  for (int i = 0;; ++i) {
    eng::GameObject* o = uiObject(eng::format("arrObj_Trophy[{0}]", i));
    if (!o) break;
    o->setActive(i == trophy);
  }
}

// --- Quitting -------------------------------------------------------------------------------

void UIManager::EXIT() {
  // Asks the engine to quit; without an engine service the call has no effect.
  if (eng::Engine* engine = world().service<eng::Engine>()) engine->requestQuit();
}

void UIManager::onQuit() {
  core::GameManager* gm = core::GameManager::instance();
  // A quit during PvP still hands the stored score to SetPvPScore; in other modes, or without a
  // game manager, nothing is done.
  if (gm && gm->isPvPMode) SetPvPScore(storedPvPScore(), false);
}

}  // namespace ui
