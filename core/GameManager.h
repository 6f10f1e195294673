#pragma once
// The game flow of scene "Main": where the run stands (tower, floor, the floors in play),
// starting a climb or a PvP match, closing a floor's battle, advancing floor by floor, and the
// player's currencies, which live in the preference store. Every run ends by reloading the
// scene, so each run gets a fresh GameManager.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/FloorPosition.h"
#include "core/GamesService.h"
#include "core/ManagerInstance.h"
#include "core/ManagerPrefs.h"
#include "core/Money.h"
#include "core/Prefs.h"
#include "core/QuestList.h"
#include "core/RunResult.h"
#include "core/interfaces/FloorInterface.h"
#include "core/interfaces/TowerInterface.h"
#include "core/interfaces/TrackingPrompt.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/util/DateTime.h"

namespace core {

class GameManager : public eng::Component {
 public:
  // GameManager.EventCallback: the parameterless callback of the events below.
  using EventCallback = std::function<void()>;
  using GameEvent = eng::Event<>;

  static constexpr int kFloorsPerTower = FloorPosition::kFloorsPerTower;
  static constexpr int kTopFloor = FloorPosition::kTopFloor;
  static constexpr int kTowerCount = 5;  // towers that exist
  // The PvP rating at the gauge's end: from there the opponents are the strongest.
  static constexpr int kPvPMaxScore = 2400;

  static GameManager* instance() { return instance_.get(); }

  // --- Scene references ------------------------------------------------------------------
  eng::Handle<TrackingPrompt> IDFA_1, IDFA_2;
  eng::Handle<eng::Component> playerController;  // the hero
  eng::Handle<eng::Component> aiController;      // the PvP opponent; switched on for a match
  eng::Handle<eng::Component> cameraController;  // the battle camera; off in the lobby
  eng::Handle<TowerInterface> currentTower;
  eng::Handle<eng::GameObject> obj_MainHero, obj_FallHero;

  // --- Events ------------------------------------------------------------------------------
  GameEvent event_GameStart;
  GameEvent event_PvPGameStart;
  GameEvent event_AttackTurn, event_DeffenseTurn;  // nothing raises these
  GameEvent event_EndBattle;                       // once per floor
  GameEvent event_EndGage;                         // nothing raises it

  // --- Run state ---------------------------------------------------------------------------
  bool isPvPMode = false;
  eng::Handle<FloorInterface> currentFloor;
  eng::Handle<FloorInterface> pvpPlayerFloor, pvpAIFloor;
  int maxTowerCount = 2;
  int towerCount = 0;  // from 0
  int floorCount = 0;  // within the tower, from 0; 110 is the top floor
  // Where the run stands now: towerCount and floorCount as one value.
  FloorPosition position() const { return {towerCount, floorCount}; }
  // position() of the scene's GameManager; tower 0, floor 0 without one.
  static FloorPosition currentPosition();
  float iPhoneXCameraOrthoSize = 6;
  float iPadCameraOrthoSize = 4;
  bool isBossEnable = true;
  int pvpLevel = 0;  // opponent level 0..3
  // The match is over: the first death of a match takes this latch (TakePvPMatchEnd), and
  // then both fighters ignore hits and a second death does nothing.
  bool isPvPMatchOver = false;
  // True for the first caller of a match; false once the latch is taken.
  bool TakePvPMatchEnd() {
    if (isPvPMatchOver) return false;
    isPvPMatchOver = true;
    return true;
  }
  bool isFloorClimbing = false;
  bool isAuto = false;
  eng::DateTime autoTime;
  std::string input_Floor;  // development: the 1-based floor for Debug_GameStart
  bool isBossFirstKill = false;
  std::string leaderboardId = "pvp_score";
  RunResult runResult;  // what the climb has won so far

  // The games service; none until set (sign-in then only logs).
  void setGamesService(std::unique_ptr<GamesService> service);
  GamesService* gamesService() const { return gamesService_.get(); }

  // --- Flow --------------------------------------------------------------------------------
  // Starts a climb at an absolute floor number (tower * 111 + floor).
  void GameStart(int count);
  // Starts a climb at the last 20-floor mark reached.
  void Continue();
  // Development start at the 1-based absolute floor typed into input_Floor.
  void Debug_GameStart();
  void PvPGameStart();
  // Closes the current floor's battle; raises event_EndBattle once per floor.
  void SetEndBattle();
  // Advances one floor; false when the climb ended past the top floor.
  bool NextFloor();
  void SetTower(int num) { towerCount = num; }
  void LoginSocialPlatform();
  void ReportScore(int score);

  // --- Currencies ----------------------------------------------------------------------------
  // Negative stored counts read as 0 and are repaired; writes below 0 store 0.
  int skullCount();
  void setSkullCount(int value);
  int goldSkullCount();
  void setGoldSkullCount(int value);
  int soulCount();
  void setSoulCount(int value);
  int weaponLevelUpScrollCount();
  void setWeaponLevelUpScrollCount(int value);
  // Returned as stored; writes below 0 store 0.
  int key();
  void setKey(int value);
  int chestCount();
  void AddSkull(int count);
  void AddGoldSkull(int count);
  void AddSoul(int count);

  // --- Pure rules, for the flow above and its tests ------------------------------------------
  using Position = FloorPosition;
  // Where Continue starts for a reached floor.
  static Position continuePosition(int lastFloorCount, int maxTowerCount);
  // The PvP tower and floor for a score, before the tower draw.
  static Position pvpPosition(int score, int maxTowerCount);
  // The opponent level for a score and one uniform draw v in [0, 1).
  static int pvpLevelForDraw(int score, float v);
  // The camera size for a screen, or none when the screen's shape keeps the scene's.
  static std::optional<float> cameraSizeFor(int width, int height, float tallSize, float wideSize);
  // The screen shapes (height ÷ width) the rule above knows, from a tablet's 4:3 to the tall
  // phone its tall size is named after; the game draws nothing wider or taller.
  static constexpr float kWidestScreenShape = 4.0f / 3.0f;
  static constexpr float kTallestScreenShape = 2436.0f / 1125.0f;
  // How many floor keys the catch-up grants for a reached floor (0 when any were granted).
  static int floorKeysOwed(int lastFloorCount, int rewardKeyByFloor);

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  Prefs prefs();
  eng::Sequence openingSequence();
  eng::Sequence clearFloorClimbing();
  void grantResultVideoSkulls();
  void catchUpFloorKeys();
  void resizeCameras();
  void enterFloor(FloorInterface* floor);
  void startClimb(Position at, bool onTopFloorObject, bool changeMusic);
  void setCameraControllerActive(bool active);
  void playBgm(std::string_view clipName);
  void addQuestCount(QUEST_LIST deed, int amount);
  void showCurrency(MONEY kind, int value, bool isAnimationTriggerOn);
  int readRepaired(const IntKey& key);

  static inline ManagerInstance<GameManager> instance_;
  std::unique_ptr<GamesService> gamesService_;
  ManagerPrefs store_{"GameManager"};
  eng::SequenceHandle openingHandle_;
  eng::SequenceHandle climbingHandle_;
};

}  // namespace core
