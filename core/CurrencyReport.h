#pragma once
// The one way the game tells the counters a currency or the chest list changed.

#include "core/interfaces/CurrencyDisplay.h"

namespace eng {
class World;
}

namespace core {

// Passes the change to the world's CurrencyDisplay; without one, a debug line.
void ReportCurrency(const eng::World& world, const CurrencyChange& change);

}  // namespace core
