/*
 * Sets up an unattended run and reports on it afterwards. The constructor puts an in-memory
 * preference store and two input sources into the world, then waits for the main scene, where it
 * creates the objects that play and watch. Those objects write into shared result records, which
 * the text methods read once the run has ended. A PvP run must be requested before that scene
 * loads, because the scene handler checks the request as it adds the driver.
 */
#include "app/Autoplay.h"

#include "app/GameSetup.h"
#include "app/StateHash.h"
#include "core/FloorPosition.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/util/Format.h"
#include "hero/CharacterController.h"
#include "ui/UIManager.h"

namespace app {

Autoplay::Autoplay(eng::World& world, eng::InputService& input, int startFloor)
    : Autoplay(world, input, startFloor, std::nullopt) {}

Autoplay::Autoplay(eng::World& world, eng::InputService& input, int startFloor,
                   std::optional<Loadout> loadout)
    : world_(world),
      input_(input),
      stats_(std::make_shared<hero::AutoplayStats>()),
      boss_(std::make_shared<BossOutcome>()),
      startFloor_(startFloor),
      loadout_(std::move(loadout)) {
  // The driver's fresh player is past the tutorials: it climbs at once, and barriers sweep
  // its floors.
  core::Prefs(store_).set(core::keys::Tutorial1, true);
  core::Prefs(store_).set(core::keys::Tutorial2, true);
  world_.setPrefs(&store_);
  input_.addSource(taps_);
  input_.addSource(consent_);
  // Runs on every scene load. Each load of the main scene gets a new driver and boss watcher, but
  // they share the same stats and boss records, so results carry across reloads.
  world_.sceneLoaded.add([this](int index) {
    if (index != kMainScene) return;
    // Before the driver starts the climb: the hero takes its equipment at the climb's start.
    if (loadout_)
      if (auto* inventory = world_.findComponent<core::InventoryManager>(true))
        equipLoadout(*inventory, *loadout_);
    eng::GameObject& driverObject = world_.createObject("AutoPlayer");
    auto& driver = driverObject.addComponent<hero::AutoPlayer>(startFloor_, stats_);
    driverObject.addComponent<BossWatch>(boss_);
    if (pvp_->on) {
      const std::shared_ptr<PvPRun> run = pvp_;
      driver.startRun = [run] {
        // One match per run: the scene that follows it stays in the lobby.
        if (run->asked) return;
        // Set before the click, so a later call of startRun returns early even if no UI manager
        // was found this time.
        run->asked = true;
        if (ui::UIManager* u = ui::UIManager::instance()) u->Click_PvP();
      };
      watchPvP();
    }
  });
}

void Autoplay::playPvP(std::optional<int> score) {
  pvp_->on = true;
  // The given score is stored before the snapshot below, so the reported change starts from it:
  // with 50 given and 62 at the end, the line reads 50->62.
  if (score) core::Prefs(store_).set(core::keys::PvPScore, *score);
  pvp_->scoreBefore = core::Prefs(store_).get(core::keys::PvPScore);
  pvp_->goldBefore = core::Prefs(store_).get(core::keys::GoldSkull);
}

namespace {

// Notes when the match begins and the frame it is decided, and who won.
class PvPWatch : public eng::Component {
 public:
  std::function<void(bool started, bool over, bool heroWon, std::uint64_t frame)> report;

 protected:
  void onUpdate() override {
    const core::GameManager* gm = core::GameManager::instance();
    // Outside a PvP match nothing is reported, so the run's started flag stays false and pvpLine()
    // says that no match started.
    if (!gm || !gm->isPvPMode) return;
    const auto* hero = dynamic_cast<const hero::CharacterController*>(gm->playerController.get());
    // A missing hero, or a controller of another type, counts as not live, so a finished match is
    // then credited to the opponent.
    report(true, gm->isPvPMatchOver, hero && hero->IsLive(), time().frameCount);
  }
};

}  // namespace

void Autoplay::watchPvP() {
  const std::shared_ptr<PvPRun> run = pvp_;
  world_.createObject("PvPWatch").addComponent<PvPWatch>().report =
      [run](bool started, bool over, bool heroWon, std::uint64_t frame) {
        // Called every frame of the match. The started flag latches, and a nonzero endFrame marks
        // the result as taken: if the match is decided at frame 5400, frame 5401 changes neither
        // winner nor frame.
        run->started = run->started || started;
        if (!over || run->endFrame != 0) return;
        run->winner = heroWon ? "hero" : "opponent";
        run->endFrame = frame;
      };
}

std::string Autoplay::pvpLine() const {
  // Prefs needs a non-const store; the cast is sound here because this method only reads.
  const core::Prefs prefs(const_cast<eng::MemoryPrefStore&>(store_));
  const int after = prefs.get(core::keys::PvPScore);
  const int gold = prefs.get(core::keys::GoldSkull) - pvp_->goldBefore;
  if (!pvp_->started)
    return eng::format("pvp: no match started, score={0}->{1} gold={2} frames={3}",
                       pvp_->scoreBefore, after, gold, world_.time().frameCount);
  // For a match begun but not decided, endFrame is still 0, so the current frame count is printed
  // and the winner stays "none".
  return eng::format("pvp: winner={0} score={1}->{2} gold={3} frames={4}", pvp_->winner,
                     pvp_->scoreBefore, after, gold,
                     pvp_->endFrame ? pvp_->endFrame : world_.time().frameCount);
}

Autoplay::~Autoplay() {
  input_.removeSource(taps_);
  input_.removeSource(consent_);
  // Detaches the store only while the world still points at it, so a store set later by someone
  // else is kept.
  if (world_.prefs() == &store_) world_.setPrefs(nullptr);
}

std::string Autoplay::summary() const {
  const hero::AutoplayStats& s = *stats_;
  const core::FloorPosition reached = core::FloorPosition::fromAbsolute(s.floorReached);
  return eng::format(
             "autoplay: tower {0}, floor {1} reached (absolute floor {2}), {3} floors cleared, {4} "
             "frames, hero {5}, +{6} skulls, skills cast {7}/{8}/{9} (dash/shield/attack)",
             reached.tower + 1, reached.floor + 1, s.floorReached, s.floorsCleared,
             world_.time().frameCount, s.heroState, s.skullsGained(), s.skillCasts[0],
             s.skillCasts[1], s.skillCasts[2]) +
         (boss_->met ? ", " + boss_->text() : std::string());
}

std::string Autoplay::stateLine() const {
  return "autoplay: state hash " + stateHash(world_);
}

}  // namespace app
