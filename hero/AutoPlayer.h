#pragma once
// A play driver for tests and benchmarks (not part of the game's menus): it starts a climb and
// plays it as a simple player would, through the entry points the control widgets use. It
// taps attack about eight times a second, holds the guard button when the front enemy comes
// within the guard's reach while the hero stands near the wall (and as a boss's wound-up blow
// is about to land within its swing's reach), dashes at an enemy out of
// reach that does not come on by itself (a chest, a line halted after a wall hit), presses continue
// on a save-floor result and taps the screen to go on after a floor clear. It waits for the lobby
// menu before it starts, and plays through the heads-up display's own buttons ("button_Attack",
// "button_Deffense", "button_Dash"): it reads whether each is interactable and presses it with
// a pointer press at its centre (the guard held). In a scene without a heads-up display it
// plays the hero directly, where nothing locks. It stands in front of the scene's display
// (forwarding every call to it) to see the "GO" sign and the results.
//
// Taps and presses reach the game as real pointer presses through AutoPlayerInput, a source of
// the input service.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/input/InputSource.h"
#include "hero/HeroDisplay.h"
#include "hero/NullHeroDisplay.h"
#include "hero/SkillPresses.h"

namespace hero {

class BattleFloor;
class CharacterController;
class PlayerController;

// What a climb came to, kept beyond the scene that played it.
struct AutoplayStats {
  int startFloor = 0;      // absolute floor number the climb started on
  int floorReached = 0;    // absolute floor number the hero stands on (or cleared last)
  int floorsCleared = 0;   // floors whose battle ended
  int skullsAtStart = -1;  // the skull currency when the climb started
  int skulls = 0;          // the skull currency now
  std::string heroState = "not started";
  bool finished = false;  // the hero fell or the tower was climbed
  int taps = 0;
  int attacks = 0, guards = 0, dashes = 0;
  std::array<int, 3> skillCasts{};  // by slot: dash skill, shield skill, attack skill

  int skullsGained() const { return skullsAtStart < 0 ? 0 : skulls - skullsAtStart; }
};

class AutoPlayer : public eng::Component, public FrontHeroDisplay {
 public:
  // A pointer press the driver asks of AutoPlayerInput: at a screen point, held until
  // takeRelease() or released the next frame.
  struct Press {
    eng::Vec2 at;
    bool hold = false;
  };
  // What the driver reads of one screen button.
  struct ButtonRead {
    bool usable = false;
    std::optional<eng::Vec2> at;  // its centre on screen; none without a heads-up display
  };

  explicit AutoPlayer(int startFloor, std::shared_ptr<AutoplayStats> stats = nullptr);

  // When set, how the run starts instead of the climb from the start floor (a PvP match from
  // the lobby's play button).
  std::function<void()> startRun;

  // Seconds between two attack taps (a steady thumb).
  float attackInterval = 0.12f;
  // Holds the guard when the front enemy is nearer than this (the guard reaches 1.1).
  float guardDistance = 1.0f;
  // Guards only this close to the line (the wall is a few tenths behind it).
  float wallMargin = 0.45f;
  // Dashes at a front enemy farther than this (out of the blow's reach: a chest, a halted line).
  float dashDistance = 1.3f;
  // Within this of the line: dashes at a standing line farther than standOffGap (the dash needs
  // more than 0.6 to the enemy's edge), to meet the next shove further from the wall; guards to
  // charge the shield.
  float standOffRange = 1.5f;
  float standOffGap = 0.95f;
  // Guards when an elite has wound up a charge nearer than this.
  float windUpGuardDistance = 2.2f;
  // Guards a boss's wound-up blow this close (its swing reaches 2).
  float bossReach = 2.0f;
  // Seconds a player takes to tap on after "GO" and to press continue.
  float reactionTime = 0.4f;
  // Seconds a player reads a save-floor result before pressing continue: the result counts
  // up its title, skulls and chests in about a second and a half.
  float resultReadTime = 2.5f;

  const AutoplayStats& stats() const { return *stats_; }
  // A tap is due: AutoPlayerInput presses the screen once and clears it.
  bool takeTap();
  std::optional<Press> takePress();
  bool takeRelease();
  // The button of that name as the driver sees it now.
  ButtonRead readButton(std::string_view name) const;

  // --- HeroDisplay: the button model, then the display behind ---------------------------------
  void SetHP(int currentHP, int maxHP) override;
  void SetSkillButtonsEnable(bool enable, float time, bool resetCooltime, bool isWallHit) override;
  void SetCooltimeDashButton(float time) override;
  void SetCooltimeDeffenseButton(float time) override;
  void AddSkillGage(core::SKILL skill, int bubbleCount, float gage, float maxGage) override;
  void DisableSkillButton(core::SKILL skill) override;
  void ChargeSkillButton(core::SKILL skill) override;
  void SetEnemyCount(bool isShow) override;
  void SetFloorCount() override;
  void SetDemonizationGauge(int current, int total) override;
  void ShowResult(bool isComplete, int key) override;
  void ShowPvPResult(bool isComplete) override;
  void ClearResultChests() override;
  void ShowGo(bool isShow) override;
  void ShowCutScene(bool isShow, std::string_view title, std::string_view name) override;
  bool IsResultPanelShown() const override;
  eng::Color WeaponAuraColor(int index) const override;
  void SetPvPPlayerHP(int currentHP) override;
  void SetBossRenderTexture(bool isOn) override;
  void SetNamedRenderTexture(bool isOn, eng::GameObject* left, eng::GameObject* center,
                             eng::GameObject* right) override;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  PlayerController* player() const;
  eng::Sequence StartClimb();
  // Presses a screen button, or without a heads-up display calls `direct`.
  template <typename F>
  bool pressButton(const ButtonRead& b, F direct);
  void play(PlayerController& hero);
  bool bossBlowComing(const CharacterController& front, float gap) const;
  static bool windingUpWithin(const BattleFloor& f, const PlayerController& hero, float distance);
  void pressGuard(PlayerController& hero);
  void releaseGuard(PlayerController& hero);
  void updateStats(const PlayerController* hero);

  int startFloor_;
  std::shared_ptr<AutoplayStats> stats_;
  // The scene's display behind the driver, found again when it goes; else the null display.
  HeroDisplay& behind() const;
  mutable eng::Handle<eng::Component> behindOwner_;
  mutable HeroDisplay* behind_ = nullptr;
  mutable NullHeroDisplay nullDisplay_;
  SkillPresses skills_;
  std::optional<Press> press_;
  bool release_ = false;
  bool guardByButton_ = false;
  int busyFrames_ = 0;  // frames until the pointer is free again
  bool started_ = false;
  bool tapDue_ = false;
  bool guardHeld_ = false;
  float guardHeldFor_ = 0;
  float sinceAttack_ = 0;
  float goShownFor_ = -1;      // seconds since "GO" showed; -1 while hidden
  float resultShownFor_ = -1;  // seconds since a save-floor result showed; -1 while none
  bool tapped_ = false;
};

// What a player who climbed to an absolute floor holds that a fresh one lacks: the equipped
// weapon levelled up as far as that floor's level cap allows (each roll at its lowest). A
// weapon already at or past the cap is left as it is.
void LevelUpForFloor(int absoluteFloor, int maxTowerCount);

// Feeds the driver's taps to the input state as presses of the primary pointer, released the
// next frame. Owned by whoever owns the input service; it finds the scene's driver itself.
class AutoPlayerInput final : public eng::InputSource {
 public:
  void poll(eng::Input& input, eng::World& world) override;

 private:
  eng::Handle<AutoPlayer> driver_;
  bool pressed_ = false;
  bool holding_ = false;
};

}  // namespace hero
