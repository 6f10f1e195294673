#pragma once
// The one object through which the other subsystems reach the display. This holds the fields
// and operations they call; the counter texts and their count-up work now, the other
// operations are named stand-ins that only log at debug level until the screens exist.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Money.h"
#include "core/Skill.h"
#include "core/TextLabel.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace core {

class UIManager : public eng::Component {
 public:
  // The PvP lobby screen's values other subsystems read.
  struct PvPScreen {
    int maxScore = 2400;  // the rating at the gauge's end
  };
  // The run screen; obj_Result is its result panel.
  struct InGameScreen {
    eng::Handle<eng::GameObject> obj_Result;
  };
  // A button's state as the counters change it.
  struct ButtonState {
    bool interactable = true;
    float tint = 1;  // image colour factor: 1 usable, 0.5 not
  };

  static UIManager* instance() { return instance_.get(); }

  // --- Shared fields --------------------------------------------------------------------
  std::vector<int> listResultChestNum;  // chest codes won in the run
  int resultSkullCount = 0;             // skulls collected in the run
  bool isTutorial = false;
  bool isNextTutorial = false;
  bool isPleaseRate = false;
  PvPScreen ui_PvP;
  InGameScreen ingame;
  std::array<eng::Handle<eng::Component>, 3> arrSkillButton;  // by SKILL
  eng::Handle<eng::GameObject> obj_Popup_Update_Notice_Talent;

  // --- Counters ---------------------------------------------------------------------------
  TextLabel text_SkullCount, text_GoldSkullCount, text_SoulCount, text_ChestCount;
  TextLabel text_InGameSkullCount, text_InGameChestCount;
  TextLabel text_BadgeCount;
  eng::Handle<eng::GameObject> obj_Main_Chest_Badge;
  ButtonState button_Main_Chest;

  // Counter texts from GameManager's currencies; with the flag the counters bump.
  void SetSkullText(bool isSkullAnimationTriggerOn);
  void SetGoldSkullText(bool isSkullAnimationTriggerOn);
  void SetSoulText(bool isSkullAnimationTriggerOn);
  // Chest counters, the lobby badge and the lobby chest button.
  void SetChestText(bool isAnimationTriggerOn);
  // Counts `text` up (or down) from startCount to endCount in about half a second: an update
  // every other frame, a quarter second of frame time in all. The caller starts it.
  eng::Sequence TextCountCoroutine(TextLabel& text, int startCount, int endCount);

  // --- Run display (stand-ins) ---------------------------------------------------------------
  void GameStart();
  void SetInGameUI(bool isShow);
  void SetFloorCount();
  void SetHP(int currentHP, int maxHP);
  void SetSkillButtonsEnable(bool enable, float time, bool resetCooltime, bool isWallHit);
  void SetOnlyDeffenseButton();
  void SetCooltimeDashButton(float time);
  void SetCooltimeDeffenseButton(float time);
  void AddSkillGage(SKILL skill, int bubbleCount, float gage, float maxGage);
  void DisableSkillButton(SKILL skill);
  void SetEnemyCount(bool isShow);
  void SetBossHP(float currentHP, float maxHP, float currentTime, float maxTime);
  void BossCountDownEffect(float leftTime);
  void SetDemonizationGauge(int current, int total);
  void Click_Demonization();
  void Click_Pause();
  void Click_Resume();
  void Click_ExitTower();
  void Click_Auto();
  void ShowGoldSkullEffect(MONEY type, int count);
  void ShowTopGradation(bool isShow);
  void SetAttack();
  void SetDeffense();
  // Screen positions of the in-run skull and chest icons: where flying loot goes.
  eng::Vec3 skullScreenPos() const;
  eng::Vec3 chestScreenPos() const;

  // --- Lobby, popups, results (stand-ins) -------------------------------------------------
  void SetMainMenu(bool isShow);
  void ShowMainMenu(bool isShow) { SetMainMenu(isShow); }
  void ShowPopup(std::string_view text, std::function<void()> yes);
  void ShowPopupMessage(std::string_view text);
  void HidePopup();
  void SetUICharacterWeaponAura();
  void ShowResult(bool isComplete, int key);
  void StartPvP();
  void ShowPvPResult(bool isComplete);
  void SetBossPackageButtons(bool isShow);
  void ShowBossPackagePopup(int bossPackageNum);

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  static inline eng::Handle<UIManager> instance_;
};

}  // namespace core
