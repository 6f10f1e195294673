#pragma once
// The user interface of scene "Main": the lobby, the run display, popups and results. The game
// reaches it through the display ports it implements (currency counters, run screens, lobby
// notices, tutorial state) and the hero through UIManagerDisplay; it follows GameManager's
// events itself. It drives the heads-up display (HudScreen) and the lobby (LobbyScreen) when
// they are attached; the screens that do not exist yet (results, PvP, boss packages) are
// named stand-ins that only log at debug level.

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameManager.h"
#include "core/Money.h"
#include "core/Skill.h"
#include "core/TextLabel.h"
#include "core/interfaces/BossHud.h"
#include "core/interfaces/CurrencyDisplay.h"
#include "core/interfaces/LobbyNotices.h"
#include "core/interfaces/PopupMessages.h"
#include "core/interfaces/RunScreens.h"
#include "core/interfaces/TutorialState.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/core/TimeScales.h"
#include "ui/hud/ButtonLocks.h"
#include "ui/shop/ShopViewRules.h"
#include "ui/tutorial/TutorialLift.h"

namespace eng {
class Animator;
namespace ui {
class Label;
}
}  // namespace eng

namespace ui {

class HudScreen;
class Screen;
class UI_InGame;
class UI_Shop;
class UI_SkillButton;
class UI_WorldMap;

class UIManager : public eng::Component,
                  public core::CurrencyDisplay,
                  public core::RunScreens,
                  public core::LobbyNotices,
                  public core::TutorialState,
                  public core::PopupMessages,
                  public core::BossHud {
 public:
  // The PvP lobby screen's values other subsystems read.
  struct PvPScreen {
    int maxScore = core::GameManager::kPvPMaxScore;  // the rating at the gauge's end
    int price = 0;                                   // the entry fee in skulls
    int fee_GrowUp = 50;                             // fee per match started today
    int fee_Max = 500;
  };
  // The run screen; obj_Result is its result panel, screen its UI_InGame.
  struct InGameScreen {
    eng::Handle<eng::GameObject> obj_Result;
    eng::Handle<eng::Component> screen;
  };
  // A button's state as the counters change it.
  struct ButtonState {
    bool interactable = true;
    float tint = 1;  // image colour factor: 1 usable, 0.5 not
  };

  // The first one created; a later one removes its whole object.
  static UIManager* instance() { return instance_.get(); }

  // --- Shared fields (the run's results are the GameManager's runResult) ---------------------
  bool isTutorial = false;
  bool isNextTutorial = false;
  bool isPleaseRate = false;
  float dragThresholdCM = 0.5f;  // how far a finger moves before a drag starts
  PvPScreen ui_PvP;
  InGameScreen ingame;
  eng::Handle<eng::Component> ui_Worldmap;                    // the UI_WorldMap
  std::array<eng::Handle<eng::Component>, 3> arrSkillButton;  // by SKILL
  eng::Handle<eng::GameObject> obj_Popup_Update_Notice_Talent;

  // The lobby hero's aura colour by enchant band (10-19, 20-29, ..., 130 and up).
  std::array<eng::Color, 13> arrWeaponAuraColor = DefaultWeaponAuraColors();
  static std::array<eng::Color, 13> DefaultWeaponAuraColors();
  // The first pet is owned: auto attack for ever.
  bool isAutoPetActive = false;

  // --- Screens ----------------------------------------------------------------------------
  // The screens whose widgets it drives (the HUD, the lobby), found by their objects' names.
  void AttachScreen(Screen& screen);
  void AttachHud(HudScreen& hud);
  HudScreen* hud() const;
  // The locks and cool-downs of the action buttons; the widgets copy its state every frame.
  const ButtonLocks& buttonLocks() const { return locks_; }
  ButtonLocks& buttonLocks() { return locks_; }
  // A widget of an attached screen by name (repeated ones "name[i]"); nullptr when absent.
  eng::GameObject* uiObject(std::string_view name) const;

  // --- Counters ---------------------------------------------------------------------------
  core::TextLabel text_SkullCount, text_GoldSkullCount, text_SoulCount, text_ChestCount;
  core::TextLabel text_InGameSkullCount, text_InGameChestCount;
  core::TextLabel text_BadgeCount;
  eng::Handle<eng::GameObject> obj_Main_Chest_Badge;
  ButtonState button_Main_Chest;

  // A currency's counters follow the change; with countFrom the label counts up to the value.
  void CurrencyChanged(const core::CurrencyChange& change) override;
  // Counter texts from GameManager's currencies; with the flag the counters bump.
  void SetSkullText(bool isSkullAnimationTriggerOn);
  void SetGoldSkullText(bool isSkullAnimationTriggerOn);
  void SetSoulText(bool isSkullAnimationTriggerOn);
  // Chest counters, the lobby badge and the lobby chest button.
  void SetChestText(bool isAnimationTriggerOn);
  // Counts `text` up (or down) from startCount to endCount in about half a second: an update
  // every other frame, a quarter second of frame time in all. The caller starts it.
  eng::Sequence TextCountCoroutine(core::TextLabel& text, int startCount, int endCount);

  // --- Run display ---------------------------------------------------------------
  void GameStart();
  void SetInGameUI(bool isShow);
  void SetFloorCount();
  void SetHP(int currentHP, int maxHP);
  void SetSkillButtonsEnable(bool enable, float time, bool resetCooltime, bool isWallHit);
  void SetOnlyDeffenseButton();
  void SetCooltimeDashButton(float time);
  void SetCooltimeDeffenseButton(float time);
  void AddSkillGage(core::SKILL skill, int bubbleCount, float gage, float maxGage);
  void DisableSkillButton(core::SKILL skill);
  void ChargeSkillButton(core::SKILL skill);
  void SetEnemyCount(bool isShow);
  void SetBossHP(float currentHP, float maxHP, float currentTime, float maxTime) override;
  void BossCountDownEffect(float leftTime) override;
  void StopBossCountDownFlash() override;
  void SetDemonizationGauge(int current, int total);
  void Click_Demonization();
  void Click_Pause();
  void Click_Resume();
  void Click_ExitTower();
  void Click_Auto();
  void ShowGoldSkullEffect(core::MONEY type, int count) override;
  void ShowTopGradation(bool isShow) override;
  void SetAttack();
  void SetDeffense();
  // Screen positions of the in-run skull and chest icons: where flying loot goes.
  eng::Vec3 skullScreenPos() const;
  eng::Vec3 chestScreenPos() const;
  // The "GO" sign and the boss cut scene the hero shows.
  void ShowGo(bool isShow);
  void ShowCutScene(bool isShow, std::string_view title, std::string_view name);
  // The guard button's hold (Button_Deffense), the skill button of a slot.
  UI_SkillButton* skillButton(core::SKILL skill) const;
  eng::SequenceHandle iEnumeratorShowGoldSkullEffectCoroutine;
  eng::SequenceHandle iEnumeratorBossCountDownFlashEffect;

  // --- Lobby, panels, popups ---------------------------------------------------------------
  void SetMainMenu(bool isShow);
  void SetMainAnimator_Inventory(bool isShow);
  void SetMainAnimator_Chest(bool isShow);
  void SetMainAnimator_PvP(bool isShow);
  void Click_Inventory_Back();
  void Click_Chest_Back();
  void Click_PvP_Back();
  void Click_Talent();
  void Click_Talent_Back();
  // The shop view's back (the collection too, outside the shop view).
  void Click_Shop_Back();
  // A lobby button of a screen that comes later: its stand-in panel with a back button.
  void OpenStandIn(std::string_view panel);
  void CloseStandIn(std::string_view panel);
  // The lobby's continue button: the climb from the last 20-floor mark reached.
  void StartContinue();
  // The device's back key, as the lobby's chain decides.
  void OnBackKey();
  // Quits the application.
  void EXIT();
  // The lobby menu is shown and no run is: the moment a promotion may pop up.
  bool IsLobbyShownWithoutRun() const;
  void ShowMainMenu(bool isShow) { SetMainMenu(isShow); }
  void ShowPopup(std::string_view text, std::function<void()> yes);
  void ShowPopupMessage(std::string_view text) override;
  void HidePopup();
  void SetUICharacterWeaponAura();
  // The run's end: in PvP only the PvP display hides; otherwise the result screen counts up
  // the run with a skull multiplier from one random draw.
  void ShowResult(bool isComplete, int key) override;
  UI_InGame* inGame() const;
  UI_WorldMap* worldMap() const;
  void StartPvP();
  void ShowPvPResult(bool isComplete);
  // --- Boss packages ------------------------------------------------------------------------
  // The lobby's offer objects (one per package) and the package popup.
  std::array<eng::Handle<eng::GameObject>, 5> arrObj_BossPackageButton;
  int selectedBossPackageNum = 0;
  // Hidden: every offer hidden. Shown: only the highest live, unbought offer.
  void SetBossPackageButtons(bool isShow);
  void ShowBossPackagePopup(int bossPackageNum);
  // The popup's buy button: the package is granted (there is no payment platform), then the
  // callback runs with the outcome.
  void Click_BuyBossPakcage();
  void Callback_BuyBossPackage(bool isComplete);
  void Click_CloseBossPackage();
  // Builds package n's epic weapon into the inventory and marks the package bought.
  void AddEpicWeapon(int epicNum);
  // A warning the first time a fault is met (an index out of range), then silence.
  void WarnOnce(const std::string& what);
  // The floor-key notice (obj_Popup_Update_Notice_Talent) and the rate request (isPleaseRate).
  void ShowTalentUpdateNotice() override;
  void RequestRating() override;
  bool IsTutorial() const override { return isTutorial; }

  // --- Shop view (shop/UIManagerShop.cpp) ---------------------------------------------------
  // The background camera glides down to a shelf; the player drags between shelves and a
  // release snaps to one; the lobby hero walks out while the view moves and in beside the
  // shelf where it stops.
  eng::Handle<eng::GameObject> ts_Background_Camera;  // cam_BG
  std::array<float, 5> arrShopHeight = shop::kShopHeight;
  shop::EaseCurve curveBackgroundCamMove = shop::EaseCurve::EaseInOut();
  eng::Handle<eng::GameObject> obj_Background_Shop, obj_UI_Shop, obj_Shop_BackButton;
  eng::Handle<eng::Component> uI_Shop;  // the UI_Shop
  eng::Handle<eng::GameObject> ts_Character;
  eng::Handle<eng::Animator> ani_Character;  // bool "Move"
  bool isShopping = false, isScrolling = false, isOut = false;
  float scrollStartHeight = 0, camShopStartHeight = 0;
  int scrollPointerId = 0;  // the pointer of the drag
  eng::SequenceHandle iEnumeratorMoveBackgroundPosition, iEnumeratorBackgroundCameraMovePosition,
      iEnumeratorMoveCharacterInShop;
  // Closes the collection screen (the back button outside the shop view); whoever builds the
  // collection sets it.
  std::function<void()> hideCollection;
  void Click_Shop();
  void Click_Shop_In_Inventory();
  // Both openings: the lobby menu hidden, the shelves shown and refreshed, the glide to the
  // shelf at `height` started and the hero walking out.
  void OpenShopView(float height);
  eng::Sequence MoveBackgroundCamPosition(float height);
  eng::Sequence BackgroundCameraMovePositionCoroutine(eng::Vec3 target);
  eng::Sequence MoveCharacterInShop(bool isIn, float height);
  // The drag, once a frame while the view is open and the purchase popup is not shown.
  void UpdateShopDrag();
  UI_Shop* shopScreen() const;

  // --- Tutorials (tutorial/UIManagerTutorial.cpp) --------------------------------------------
  // The overlay (its first child the dark picture), the finger, the message, the gift popup.
  eng::Handle<eng::GameObject> ts_Tutorial, rtts_TutorialFinger, text_Tutorial, obj_Gift;
  // The index of the next message of the running tutorial.
  int tutorialMessageCount = 0;
  // The two one-time tutorials; the lobby start-up starts the one that is due.
  eng::Sequence Tutorial1Coroutine();
  eng::Sequence Tutorial2Coroutine();
  // The awaited control was used.
  void NextTutorial() { isNextTutorial = true; }
  // Points the finger at `target` from just above it.
  void SetPositionTutorialFinger(const eng::GameObject& target);

  // --- PvP match start and score (pvp/UIManagerPvP.cpp) --------------------------------------
  // The current match has been scored (false on every scene load).
  bool isPvPScoreSaved = false;
  // The play button: the match-start sequence; ignored while one runs.
  void Click_PvP();
  bool isPvPStarting() const { return isRunning(pvpStart_); }
  // The fee for the tries made today, clamped to the ceiling (the play button's rule).
  int PvPPrice() const;
  // Scores the match once: the change of "PvPScore" (0 for a second scoring).
  int SetPvPScore(int beforeScore, bool isComplete);
  // "PvPScore" as stored.
  int storedPvPScore() const;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  void onUpdate() override;
  void onLateUpdate() override;
  void onQuit() override;

 private:
  void applyLocks();
  void setTint(std::string_view image, float tint);
  void setLabel(std::string_view name, const std::string& text);
  void updateAutoLabel();
  float floorTimeFactor() const;
  eng::Sequence EnemyIcons(bool isShow);
  eng::Sequence FlyIcon(core::MONEY type, eng::Vec2 from, std::string target);
  eng::Sequence ClearGainLabels();
  eng::Sequence Gradation(bool isShow);
  eng::Sequence BossCountDownFlashEffectCoroutine();
  eng::Sequence DemonGaugeDrain();
  void syncCounterLabels();
  eng::Sequence LobbyStart();
  eng::Sequence ShowPanelLater(std::string panel, bool isShow, float delay);
  eng::Sequence MainMenuLater(float delay);
  void resetDailyPvPTries();
  bool shown(std::string_view name) const;
  void show(std::string_view name, bool isShow);
  void animatorBool(std::string_view name, bool value);

  void showSkullCount(int count, bool isSkullAnimationTriggerOn);
  void showGoldSkullCount(int count, bool isSkullAnimationTriggerOn);
  void showSoulCount(int count, bool isSkullAnimationTriggerOn);
  void showChestCount(int count, bool isAnimationTriggerOn);

  // How a lifted control tells the tutorial it was used.
  enum class TutorialEvent { None, Click, PressDown };
  void liftTutorialControl(eng::GameObject& control, TutorialEvent event);
  void listenTutorialControl(eng::GameObject& control, TutorialEvent event);
  void forgetTutorialControl();
  void showTutorialOverlay(bool isShow);
  void showTutorialMessage(std::string_view prefix);
  bool takeNextTutorial();
  // Resumes once the object of that name is shown, with `control` pointing at it.
  eng::WaitAwaiter awaitTutorialControl(std::string name, eng::GameObject*& control);
  bool giveTutorialGift();
  void freezeTutorialFloor(bool freeze);
  eng::GameObject* tutorialObject(std::string_view name) const;
  TutorialLift tutorialLift_;
  eng::EventToken tutorialToken_;
  eng::Handle<eng::GameObject> tutorialListened_;
  TutorialEvent tutorialEvent_ = TutorialEvent::None;

  eng::Sequence StartPvPCoroutine();
  eng::Sequence PvPResultCoroutine(int before, int change);
  eng::SequenceHandle pvpStart_;
  bool pvpResultShown_ = false;

  static inline eng::Handle<UIManager> instance_;
  std::vector<eng::Handle<eng::Component>> screens_;
  eng::Handle<eng::Component> hud_;
  ButtonLocks locks_;
  eng::TimeScaleRequest pause_;
  eng::SequenceHandle gradation_;
  bool countDownFlashed_ = false;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace ui
