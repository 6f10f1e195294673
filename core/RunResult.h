#pragma once
// What a climb has won so far, for its result screen: the battle adds to it, the hero empties
// the chests after a save-floor result. It lives on the run's GameManager, so every run
// starts empty.

#include <vector>

namespace core {

struct RunResult {
  std::vector<int> listResultChestNum;  // chest codes won in the run
  int resultSkullCount = 0;             // skulls collected in the run
};

}  // namespace core
