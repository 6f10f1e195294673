#pragma once
// The --autoplay run: a play driver climbs from the start floor as a simple player would, on a
// fresh in-memory player (the player's own data is neither read nor changed, so two runs with
// one seed play the same climb), and the run ends with one summary line.

#include <memory>
#include <optional>
#include <string>

#include "app/BossWatch.h"
#include "app/ConsentPresser.h"
#include "app/Loadout.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "hero/AutoPlayer.h"

namespace eng {
class InputService;
class World;
}  // namespace eng

namespace app {

class Autoplay {
 public:
  // Call before the first scene loads; the driver joins scene "Main" each time it loads.
  Autoplay(eng::World& world, eng::InputService& input, int startFloor);
  // The same, fighting with an equipment set (see Loadout.h).
  Autoplay(eng::World& world, eng::InputService& input, int startFloor,
           std::optional<Loadout> loadout);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  const hero::AutoplayStats& stats() const { return *stats_; }
  // "autoplay: tower 1, floor 14 reached (absolute floor 13), 13 floors cleared, 60000 frames,
  // hero fighting, +286 skulls, skills cast 2/1/3 (dash/shield/attack)": floors counted from 1
  // within their tower, casts by skill slot; a climb that met a boss adds how that fight ended
  // (", boss killed, 12.3 s left" or ", boss timed out").
  std::string summary() const;
  // "autoplay: state hash 0123456789abcdef": the state the climb ended in (see StateHash.h).
  std::string stateLine() const;

 private:
  eng::World& world_;
  eng::InputService& input_;
  eng::MemoryPrefStore store_;
  std::shared_ptr<hero::AutoplayStats> stats_;
  std::shared_ptr<BossOutcome> boss_;
  hero::AutoPlayerInput taps_;
  // A fresh player meets the consent popup first.
  ConsentPresser consent_;
  int startFloor_;
  std::optional<Loadout> loadout_;
};

}  // namespace app
