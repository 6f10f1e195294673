#pragma once
// The --demo skills run: on a fresh in-memory player the hero stands on floor 0 before a line
// of 18 minions and one elite that never advance (stand-ins with endless health; the floor's
// own line waits far off, so the floor is never clear), and casts every weapon-skill asset with
// each bubble count its weapon can reach, one after another. Each cast prints one line:
//   "demo: SWORD_SKILL_ACTIVE1 b=3: 57 hits, 1234.5 damage, 61 frames"
// and the run ends with "demo: skills: N casts" and quits. With --frames it stops there instead
// (for a picture of a given moment).

#include <memory>
#include <string>
#include <vector>

#include "app/ConsentPresser.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace eng {
class InputService;
class World;
}  // namespace eng

namespace app {

// The demo names --demo takes.
bool isDemoName(const std::string& name);
std::string demoNames();

class SkillDemo {
 public:
  // Call before the first scene loads; the demo joins scene "Main" when it loads.
  SkillDemo(eng::World& world, eng::InputService& input);
  ~SkillDemo();
  SkillDemo(const SkillDemo&) = delete;
  SkillDemo& operator=(const SkillDemo&) = delete;

  // The lines printed so far, one per cast.
  const std::vector<std::string>& lines() const { return *lines_; }

 private:
  eng::World& world_;
  eng::InputService& input_;
  eng::MemoryPrefStore store_;
  ConsentPresser consent_;
  std::shared_ptr<std::vector<std::string>> lines_;
};

}  // namespace app
