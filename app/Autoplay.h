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

  // Call before the first scene loads: the run is one PvP match, started from the lobby's play
  // button, from a stored rating when one is given.
  void playPvP(std::optional<int> score);
  // "pvp: winner=hero score=50->62 gold=15 frames=5400" (frames: when the match was decided),
  // or "pvp: no match started, score=50->50 gold=0 frames=N" when none began.
  std::string pvpLine() const;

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
  // The PvP run.
  struct PvPRun {
    bool on = false;
    bool asked = false;    // the play button was pressed (once per run)
    bool started = false;  // the match began
    int scoreBefore = 50;
    int goldBefore = 0;
    std::string winner = "none";
    std::uint64_t endFrame = 0;
  };
  std::shared_ptr<PvPRun> pvp_ = std::make_shared<PvPRun>();
  void watchPvP();
};

}  // namespace app
