#pragma once
// The lobby panel where waiting chests are opened. When the panel is shown it lays out one
// chest per code of the chest list, one every 0.05 s: the front chest before the opening
// spot, the others in a row behind it. Each tap of the open button makes the front chest hand
// out its next reward, which the reward card shows; the tap after its last reward removes it
// and the row moves up. Holding a finger on the screen for more than half a second doubles the
// game speed and keeps tapping (not during a tutorial).
//
// Leaving the panel stops its sequences, puts the speed back and destroys the chest objects;
// rewards already rolled stay granted, chests not yet tapped stay in the list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/rewards/ChestReward.h"
#include "core/rewards/ChestScreen.h"
#include "core/rewards/ChestTemplates.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "ui/chest/ChestRules.h"
#include "ui/chest/SpeedUpGuard.h"

namespace ui {

class BuiltLayout;

class UI_Chest : public eng::Component, public core::ChestScreen {
 public:
  // What the reward card shows; the widgets copy it.
  struct RewardCard {
    bool shown = false;
    std::string trigger;  // the last animation trigger
    int frame = -1;       // grade frame; -1: none
    std::string icon;
    bool iconTurned = false;
    std::string name, level, devilPower;
    eng::Color color{1, 1, 1, 1};
    bool gaugeShown = false;
    float gaugeFill = 0;
    std::string gaugeText;
    bool isNew = false;
    bool levelUpShown = false;
  };

  UI_Chest();
  explicit UI_Chest(core::ChestTemplates templates);

  // --- Editor data ----------------------------------------------------------------------------
  chest::Spots spots{{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}};
  // The tower looks of floor, high and boss chests (tints, one per tower).
  std::vector<eng::Color> towerTints;
  std::vector<eng::Color> arrColor_Grade;

  // --- State ----------------------------------------------------------------------------------
  float openButtonDisableTime = 0.5f;
  bool isPressed = false;
  float pressTime = 0;
  std::vector<eng::Handle<core::ChestReward>> listChestReward;
  std::vector<int> listGrade;

  // Takes the panel's widgets (missing ones are left alone).
  void Bind(const BuiltLayout& layout);

  void Click_OpenButton();
  void ShowItem(const core::RewardQueue& rq) override;
  void CloseItem() override;
  void SetOpenButton();
  int GetChestCount();
  void MoveBox();

  // --- What the panel shows -------------------------------------------------------------------
  bool openButtonInteractable() const { return openEnabled_ && openTimerLock_ <= 0; }
  bool backButtonInteractable() const { return !backLocked_; }
  const std::string& errorText() const { return errorText_; }
  const RewardCard& card() const { return card_; }
  bool setUpDone() const { return setUpDone_; }
  // The animation the hero figure last played on a strike ("Attack", "Attack_Spear" or
  // "Attack_Claw"); empty before the first.
  const std::string& heroTrigger() const { return heroTrigger_; }
  // The chest object of the row at `i`; nullptr when there is none.
  eng::GameObject* chestObject(std::size_t i) const;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;
  void onLateUpdate() override;

 private:
  eng::Sequence SetUp();
  eng::Sequence Shake();
  eng::Sequence Strike();
  eng::Sequence CardGauge(std::shared_ptr<core::Item> card);
  eng::Sequence MoveGauge(float from, float to);
  eng::GameObject& openSpot();
  void makeChest(int code, int index);
  void clearChests();
  bool tutorialRuns() const;
  std::string text(const std::string& key) const;
  eng::Color gradeColor(int grade) const;
  void setCardDevilPower(const core::Item& card, int level);
  void releaseSpeed();
  void applyWidgets();

  std::optional<core::ChestTemplates> templates_;
  eng::Handle<eng::GameObject> ts_Open_;
  bool openEnabled_ = false;
  float openTimerLock_ = 0;  // scaled seconds left of the lock after a tap
  bool backLocked_ = false;
  std::string errorText_;
  RewardCard card_;
  bool setUpDone_ = false;
  chest::SpeedUpGuard speed_;
  std::string heroTrigger_;
  std::optional<eng::Vec2> heroRest_;  // where the hero figure stands between strikes
  eng::SequenceHandle setUp_, shake_, gauge_, strike_;

  struct Widgets;
  std::shared_ptr<Widgets> widgets_;
};

}  // namespace ui
