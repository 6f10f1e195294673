#include "app/Autoplay.h"

#include "app/GameSetup.h"
#include "app/StateHash.h"
#include "core/FloorPosition.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/util/Format.h"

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
  // The driver's fresh player is past the tutorials: barriers sweep its floors.
  core::Prefs(store_).set(core::keys::Tutorial2, true);
  world_.setPrefs(&store_);
  input_.addSource(taps_);
  input_.addSource(consent_);
  world_.sceneLoaded.add([this](int index) {
    if (index != kMainScene) return;
    // Before the driver starts the climb: the hero takes its equipment at the climb's start.
    if (loadout_)
      if (auto* inventory = world_.findComponent<core::InventoryManager>(true))
        equipLoadout(*inventory, *loadout_);
    eng::GameObject& driver = world_.createObject("AutoPlayer");
    driver.addComponent<hero::AutoPlayer>(startFloor_, stats_);
    driver.addComponent<BossWatch>(boss_);
  });
}

Autoplay::~Autoplay() {
  input_.removeSource(taps_);
  input_.removeSource(consent_);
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
