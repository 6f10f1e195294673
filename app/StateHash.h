#pragma once
// A fingerprint of where a run stands: every fighter's place and health, the currencies and
// the random source's position, written exactly (floats as hex) and hashed. One seed must give
// one hash, run to run and build to build; a difference shows the run is not deterministic.

#include <string>

namespace eng {
class World;
}

namespace app {

// The text that is hashed, one entry a line, in a fixed order.
std::string stateText(eng::World& world);
// The first 16 hex digits of the SHA-256 of stateText().
std::string stateHash(eng::World& world);

}  // namespace app
