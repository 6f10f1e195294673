/*
 * Runs the climb and the PvP match and keeps the stored currency counts. At scene start it shows
 * the counts, pays out what is still owed and signs in to the games service. A start method then
 * works out tower and floor, picks floor objects from the current tower and raises a start event.
 * During a climb, SetEndBattle() and NextFloor() alternate, tied by the isFloorClimbing flag. The
 * running position lives in towerCount and floorCount, lasting progress in the store. Displays,
 * music and quest counters are looked up at each use; a missing one costs a debug line, not the
 * step.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/CurrencyReport.h"
#include "core/ListCodec.h"
#include "core/PrefKeys.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/LobbyNotices.h"
#include "core/interfaces/MusicPlayer.h"
#include "core/interfaces/QuestCounters.h"
#include "core/interfaces/RunScreens.h"
#include "core/interfaces/SceneCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/util/Format.h"
#include "engine/util/Numbers.h"

namespace core {
namespace {

// At 5 points a floor, 600 points span 120 floors, more than a tower has; hence the clamp to
// kLastStartFloor in pvpPosition().
constexpr int kPvPScorePerTower = 600;
constexpr int kPvPScorePerFloor = 5;
constexpr int kLastStartFloor = 100;  // starts never go past the last 20-floor mark
constexpr int kRateRequestFloor = 40;

// Stored counts are 32-bit; sums saturate instead of wrapping.
int addSaturated(int a, int b) {
  // The cast widens before the addition; adding as int first would overflow, which is undefined,
  // before the clamp could act.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The display's side the flow needs; without one, a debug line naming what goes unshown.
template <typename Port>
Port* display(const eng::World& world, std::string_view what) {
  Port* port = findInterface<Port>(world);
  if (!port) eng::log::debug("GameManager: no display for {}", what);
  return port;
}

}  // namespace

// --- Lifecycle ------------------------------------------------------------------------------

void GameManager::onCreate() {
  // A manager that fails to claim the instance must not start a second opening, which would hide
  // and show the hero again.
  if (!instance_.claim(*this)) return;
  world().time().targetFrameRate = 60;
  openingHandle_ = startSequence(openingSequence());
}

void GameManager::onDestroy() {
  instance_.release(*this);
}

eng::Sequence GameManager::openingSequence() {
  // The boot scene reads it: from now on the first-run opening is skipped.
  prefs().set(keys::Opening, true);
  if (eng::GameObject* hero = obj_MainHero.get()) hero->setActive(false);
  co_await eng::wait::seconds(1.5f);
  if (eng::GameObject* fall = obj_FallHero.get()) fall->setActive(true);
  co_await eng::wait::seconds(0.5f);
  if (eng::GameObject* hero = obj_MainHero.get()) hero->setActive(true);
}

void GameManager::onStart() {
  if (TrackingPrompt* prompt = IDFA_1.get())
    prompt->OnActivePopup(0);
  else
    eng::log::debug("GameManager: no tracking pre-prompt in the scene");

  // The plain counts go out first, without the animation trigger; a bonus granted further down is
  // reported again with it.
  showCurrency(MONEY::SKULL, skullCount(), false);
  showCurrency(MONEY::GOLDSKULL, goldSkullCount(), false);
  showCurrency(MONEY::SOUL, soulCount(), false);
  showCurrency(MONEY::CHEST, chestCount(), false);

  autoTime = prefs().get(keys::Auto);
  resizeCameras();
  setCameraControllerActive(false);

  // The request is marked as made even when no display took it, so later starts do not repeat it.
  if (prefs().get(keys::LastFloorCount) >= kRateRequestFloor && !prefs().get(keys::PleaseRate)) {
    if (auto* notices = display<LobbyNotices>(world(), "RequestRating")) notices->RequestRating();
    prefs().set(keys::PleaseRate, true);
  }

  grantResultVideoSkulls();
  LoginSocialPlatform();
  catchUpFloorKeys();
}

void GameManager::setGamesService(std::unique_ptr<GamesService> service) {
  gamesService_ = std::move(service);
}

// --- Scene start steps ----------------------------------------------------------------------

void GameManager::grantResultVideoSkulls() {
  const int bonus = prefs().get(keys::AD_Result_SkullCount);
  if (bonus <= 0) return;
  // The grant and the reset commit together: a crash between them must not pay twice.
  const bool stored = prefs().store().transaction([&](eng::PrefStore& s) {
    const Prefs p(s);
    // A negative stored count is treated as 0, so it cannot eat into the bonus: -5 with a bonus of
    // 10 gives 10.
    const int skulls = std::max(0, p.get(keys::Skull));
    p.set(keys::Skull, addSaturated(skulls, bonus));
    p.set(keys::AD_Result_SkullCount, 0);
  });
  // Leaving here keeps the counter and the quest from being credited with skulls the store does
  // not hold.
  if (!stored) {
    eng::log::warning("bonus skulls not stored; they stay for the next start");
    return;
  }
  showCurrency(MONEY::SKULL, skullCount(), true);
  addQuestCount(QUEST_LIST::COLLECT_SKULL, bonus);
  if (auto* counters = display<CurrencyDisplay>(world(), "ShowGoldSkullEffect"))
    counters->ShowGoldSkullEffect(MONEY::SKULL, bonus);
}

// Each tower has six marks: floors 20, 40, 60, 80, 100 and its end at 111. With nothing granted
// yet and a best floor of 65, marks 20, 40 and 60 are passed and the result is 3.
int GameManager::floorKeysOwed(int lastFloorCount, int rewardKeyByFloor) {
  int granted = 0;
  int stored = rewardKeyByFloor;
  for (int t = 0; t < kTowerCount; ++t) {
    const int base = t * kFloorsPerTower;
    for (int mark :
         {base + 20, base + 40, base + 60, base + 80, base + 100, base + kFloorsPerTower}) {
      if (lastFloorCount < mark) return granted;
      // Can only be true at the first mark, as `stored` follows `granted` afterwards. Any positive
      // grant count thus returns 0, and the count written by catchUpFloorKeys() keeps the next
      // start from paying again.
      if (stored > granted) return granted;
      ++granted;
      stored = granted;
    }
  }
  return granted;
}

void GameManager::catchUpFloorKeys() {
  const int owed =
      floorKeysOwed(prefs().get(keys::LastFloorCount), prefs().get(keys::RewardKeyByFloor));
  if (owed <= 0) return;
  // The grant count and the keys commit together, so neither can be lost without the other.
  const bool stored = prefs().store().transaction([&](eng::PrefStore& s) {
    const Prefs p(s);
    p.set(keys::RewardKeyByFloor, owed);
    p.set(keys::Key, std::max(0, addSaturated(p.get(keys::Key), owed)));
  });
  if (!stored) {
    eng::log::warning("floor keys not stored; they stay owed for the next start");
    return;
  }
  // Shown only after the commit, so the notice never announces keys that were not stored.
  if (auto* notices = display<LobbyNotices>(world(), "ShowTalentUpdateNotice"))
    notices->ShowTalentUpdateNotice();
}

// The shape is height over width: 1170 x 2532 gives about 2.16 and the tall size, 1536 x 2048
// gives 1.33 and the wide size. 1080 x 1920 gives 1.78 and no size, as do exactly 1.5 and 2.0.
std::optional<float> GameManager::cameraSizeFor(int width, int height, float tallSize,
                                                float wideSize) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const float shape = static_cast<float>(height) / static_cast<float>(width);
  if (shape > 2.0f) return tallSize;
  if (shape < 1.5f) return wideSize;
  return std::nullopt;
}

void GameManager::resizeCameras() {
  const eng::Device& d = world().device();
  const std::optional<float> size =
      cameraSizeFor(d.screenWidth, d.screenHeight, iPhoneXCameraOrthoSize, iPadCameraOrthoSize);
  // No size means the cameras keep the one they have.
  if (!size) return;
  for (auto [component, camera] : findInterfaces<SceneCamera>(world()))
    if (!component->gameObject().compareTag("UI")) camera->SetOrthographicSize(*size);
}

// --- Games service --------------------------------------------------------------------------

void GameManager::LoginSocialPlatform() {
  GamesService* service = gamesService_.get();
  if (!service) {
    eng::log::debug("GameManager: no games service; sign-in skipped");
    return;
  }
  service->Activate();
  // The answer may come after this manager is destroyed, so the callback holds a handle instead of
  // this and then skips the report.
  const eng::Handle<GameManager> self = this;
  service->Authenticate([self](bool success) {
    if (!success) {
      eng::log::info("Social login fail!");
      return;
    }
    eng::log::info("Social login success!");
    if (GameManager* gm = self.get()) gm->ReportScore(gm->prefs().get(keys::PvPScore));
  });
}

void GameManager::ReportScore(int score) {
  if (GamesService* service = gamesService_.get())
    service->ReportScore(score, leaderboardId, nullptr);
}

// --- Flow -----------------------------------------------------------------------------------

void GameManager::enterFloor(FloorInterface* floor) {
  // Set before the null check, so entering no floor also clears the previous one.
  currentFloor = floor;
  if (!floor) {
    eng::log::debug("GameManager: no floor to enter");
    return;
  }
  floor->SetWallCollidersEnabled(false);
  floor->SetBackground();
}

// Shared by the climb starts. The position, the camera and the floor are set before
// event_GameStart is raised, so its listeners find them in place.
void GameManager::startClimb(Position at, bool onTopFloorObject, bool changeMusic) {
  setCameraControllerActive(true);
  towerCount = at.tower;
  floorCount = at.floor;
  FloorInterface* floor = nullptr;
  if (TowerInterface* tower = currentTower.get()) {
    const std::size_t count = tower->FloorObjectCount();
    // The count test keeps the unsigned count - 1 from wrapping round when the tower has no floor
    // objects.
    floor = tower->FloorObject(onTopFloorObject && count > 0 ? count - 1 : 0);
  }
  enterFloor(floor);
  if (auto* screens = display<RunScreens>(world(), "ShowTopGradation"))
    screens->ShowTopGradation(true);
  event_GameStart.raise();
  // Towers count from 0 but clips from 1: tower 0 plays "bgm_T1".
  if (changeMusic) playBgm(eng::format("bgm_T{0}", towerCount + 1));
}

FloorPosition GameManager::currentPosition() {
  const GameManager* gm = instance();
  return gm ? gm->position() : FloorPosition{};
}

// `count` is an absolute floor number: 115 starts at tower 1, floor 4.
void GameManager::GameStart(int count) {
  startClimb(FloorPosition::fromAbsolute(count), false, true);
}

// Rounds down to a 20-floor mark within the tower: 175 is tower 1 with 64 floors left over, so
// floor 60. With two towers, 400 stays in tower 1 and its remainder of 289 is cut to 100.
GameManager::Position GameManager::continuePosition(int lastFloorCount, int maxTowerCount) {
  // At least one tower is assumed, because std::clamp needs an upper bound that is not below 0.
  const int lastTower = std::max(1, maxTowerCount) - 1;
  Position p;
  p.tower = std::clamp(lastFloorCount / kFloorsPerTower, 0, lastTower);
  // Past the last playable tower the floor would run beyond the tower; stay on its last mark.
  p.floor = std::clamp((lastFloorCount - p.tower * kFloorsPerTower) / 20 * 20, 0, kLastStartFloor);
  return p;
}

void GameManager::Continue() {
  startClimb(continuePosition(prefs().get(keys::LastFloorCount), maxTowerCount), false, true);
}

void GameManager::Debug_GameStart() {
  int n = 0;
  if (!eng::parseInt(input_Floor, n) || n <= 0) {
    eng::log::info("Debug_GameStart: \"{}\" is not a floor from 1 up; ignored", input_Floor);
    return;
  }
  n = std::min(n, std::max(1, maxTowerCount) * kFloorsPerTower);
  // Typed floors count from 1 and positions from 0: "111" becomes tower 0, floor 110, the top
  // floor, and so starts on the tower's last floor object.
  const Position at = FloorPosition::fromAbsolute(n - 1);
  startClimb(at, at.floor == kTopFloor, false);
}

// With three or more towers a score of 1234 gives tower 2, and the remaining 34 points give floor
// 6.
GameManager::Position GameManager::pvpPosition(int score, int maxTowerCount) {
  const int lastTower = std::max(1, maxTowerCount) - 1;
  Position p;
  p.tower = std::clamp(score / kPvPScorePerTower, 0, lastTower);
  p.floor = std::clamp(score % kPvPScorePerTower / kPvPScorePerFloor, 0, kLastStartFloor);
  return p;
}

int GameManager::pvpLevelForDraw(int score, float v) {
  if (score <= 300) return v < 0.7f ? 0 : 1;
  // The limits are cumulative, so their order matters: above 300 points level 3 has a share of
  // 10%, level 0 of 10%, level 1 of 30% and level 2 of 50%.
  if (v < 0.1f) return 3;
  if (v < 0.2f) return 0;
  if (v < 0.5f) return 1;
  return 2;
}

void GameManager::PvPGameStart() {
  addQuestCount(QUEST_LIST::PLAY_PVP, 1);
  const int score = prefs().get(keys::PvPScore);
  const Position p = pvpPosition(score, maxTowerCount);
  towerCount = p.tower;
  floorCount = p.floor;
  if (towerCount > 0) {
    // Both ends are included, so from tower 2 the draw is 0, 1 or 2. Only 2 keeps the floor from
    // the score; a lower tower is played at floor 100. The comparison must come before towerCount
    // is overwritten.
    const int drawn = random().rangeInt(0, towerCount);
    if (drawn < towerCount) floorCount = kLastStartFloor;
    towerCount = drawn;
  }
  pvpLevel = pvpLevelForDraw(score, random().value());
  // At the top score a further draw replaces the level just chosen: 2 in 70% of cases, otherwise
  // 3.
  if (score >= kPvPMaxScore) pvpLevel = random().value() < 0.7f ? 2 : 3;

  // The mode and the floors are set before the opponent is switched on and the event raised, so
  // code run by either sees the finished match state.
  isPvPMode = true;
  isPvPMatchOver = false;
  setCameraControllerActive(true);
  TowerInterface* tower = currentTower.get();
  FloorInterface* playerFloor = tower ? tower->FloorObject(0) : nullptr;
  FloorInterface* aiFloor = tower ? tower->FloorObject(1) : nullptr;
  currentFloor = playerFloor;
  pvpPlayerFloor = playerFloor;
  pvpAIFloor = aiFloor;
  for (FloorInterface* f : {playerFloor, aiFloor})
    if (f) f->SetWallCollidersEnabled(false);
  if (eng::Component* ai = aiController.get())
    ai->gameObject().setActive(true);
  else
    eng::log::debug("GameManager: no PvP opponent in the scene");
  for (FloorInterface* f : {playerFloor, aiFloor})
    if (f) f->SetBackground();
  if (!playerFloor || !aiFloor) eng::log::debug("GameManager: the PvP floors are missing");
  if (auto* screens = display<RunScreens>(world(), "ShowTopGradation"))
    screens->ShowTopGradation(true);
  event_PvPGameStart.raise();
  playBgm(eng::format("bgm_T{0}", towerCount + 1));
}

void GameManager::SetEndBattle() {
  if (isFloorClimbing) return;
  isFloorClimbing = true;
  event_EndBattle.raise();
}

eng::Sequence GameManager::clearFloorClimbing() {
  co_await eng::wait::seconds(1.2f);
  isFloorClimbing = false;
}

bool GameManager::NextFloor() {
  const Prefs p = prefs();
  const int left = position().absolute();
  // Leaving a floor divisible by 10, including 0 and 110, records it, and only when that raises
  // the stored number; climbing lower floors again cannot reduce it.
  if (floorCount % 10 == 0 && p.get(keys::SendFloorClear) < left) p.set(keys::SendFloorClear, left);
  ++floorCount;
  // Leaving floor 110 of tower 0 gives 111, which is also tower 1, floor 0. The best floor is
  // stored before the next floor is sought, so clearing a top floor counts although none follows.
  const int reached = position().absolute();
  if (p.get(keys::LastFloorCount) < reached) p.set(keys::LastFloorCount, reached);

  TowerInterface* tower = currentTower.get();
  FloorInterface* next = tower ? tower->SetNextFloor() : nullptr;
  currentFloor = next;
  if (next) {
    // The floor may be gone when the 0.1 seconds are over, so the delayed call checks a handle.
    const eng::Handle<FloorInterface> floor = next;
    invoke("SetBackground", 0.1f, [floor] {
      if (FloorInterface* f = floor.get()) f->SetBackground();
    });
    if (next->IsTopFloor()) {
      if (auto* screens = display<RunScreens>(world(), "ShowTopGradation"))
        screens->ShowTopGradation(false);
      playBgm("bgm_boss");
    }
    // A wait left over from the floor before would clear the flag too early.
    stopSequence(climbingHandle_);
    climbingHandle_ = startSequence(clearFloorClimbing());
    return true;
  }
  // Past the top floor: the climb is over and the flag stays set until the scene reloads.
  stopSequence(climbingHandle_);
  if (auto* screens = display<RunScreens>(world(), "ShowResult"))
    screens->ShowResult(true, isBossFirstKill ? 1 : 0);
  return false;
}

// --- Currencies -----------------------------------------------------------------------------

int GameManager::readRepaired(const IntKey& key) {
  const Prefs p = prefs();
  const int value = p.get(key);
  if (value >= 0) return value;
  p.set(key, 0);
  return 0;
}

int GameManager::skullCount() {
  return readRepaired(keys::Skull);
}

void GameManager::setSkullCount(int value) {
  // A negative value is stored as 0. The counter is then given the count read back, not the
  // argument.
  prefs().set(keys::Skull, std::max(0, value));
  showCurrency(MONEY::SKULL, skullCount(), true);
}

int GameManager::goldSkullCount() {
  return readRepaired(keys::GoldSkull);
}

void GameManager::setGoldSkullCount(int value) {
  prefs().set(keys::GoldSkull, std::max(0, value));
  showCurrency(MONEY::GOLDSKULL, goldSkullCount(), true);
}

int GameManager::soulCount() {
  return readRepaired(keys::Soul);
}

void GameManager::setSoulCount(int value) {
  prefs().set(keys::Soul, std::max(0, value));
  showCurrency(MONEY::SOUL, soulCount(), true);
}

int GameManager::weaponLevelUpScrollCount() {
  return readRepaired(keys::WeaponLevelUpScroll);
}

// Stores the count without telling any counter.
void GameManager::setWeaponLevelUpScrollCount(int value) {
  prefs().set(keys::WeaponLevelUpScroll, std::max(0, value));
}

int GameManager::key() {
  return prefs().get(keys::Key);
}

void GameManager::setKey(int value) {
  prefs().set(keys::Key, std::max(0, value));
}

// Not a stored number: the chests are counted from the stored list.
int GameManager::chestCount() {
  return lists::recordCount(prefs().get(keys::Chest));
}

// Unlike setSkullCount(), this sends no report, so the shown number stays as it is until the next
// one.
void GameManager::AddSkull(int count) {
  prefs().set(keys::Skull, addSaturated(skullCount(), count));
}

void GameManager::AddGoldSkull(int count) {
  prefs().set(keys::GoldSkull, addSaturated(goldSkullCount(), count));
}

void GameManager::AddSoul(int count) {
  // Taken before the write, so the report can carry the old count with the new: 10 and a gain of 5
  // send 15 along with 10.
  const int current = soulCount();
  const int target = std::max(0, addSaturated(current, count));
  prefs().set(keys::Soul, target);
  // The counter ends on what the store holds.
  ReportCurrency(world(), {MONEY::SOUL, soulCount(), true, current});
}

// --- Neighbours -----------------------------------------------------------------------------

Prefs GameManager::prefs() {
  return store_.prefs(world());
}

void GameManager::setCameraControllerActive(bool active) {
  if (eng::Component* camera = cameraController.get())
    camera->gameObject().setActive(active);
  else
    eng::log::debug("GameManager: no camera controller in the scene");
}

void GameManager::playBgm(std::string_view clipName) {
  if (MusicPlayer* music = findInterface<MusicPlayer>(world()))
    music->PlayBGM(clipName);
  else
    eng::log::debug("GameManager: no music player for \"{}\"", clipName);
}

void GameManager::showCurrency(MONEY kind, int value, bool isAnimationTriggerOn) {
  // No earlier count is passed here, unlike in AddSoul().
  ReportCurrency(world(), {kind, value, isAnimationTriggerOn, std::nullopt});
}

void GameManager::addQuestCount(QUEST_LIST deed, int amount) {
  if (QuestCounters* quests = findInterface<QuestCounters>(world()))
    quests->AddCount(deed, amount);
  else
    eng::log::debug("GameManager: no quest counters for deed {}", static_cast<int>(deed));
}

}  // namespace core
