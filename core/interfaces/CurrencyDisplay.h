#pragma once
// The counters of the currencies and the chest list as the game calls them: told the stored
// count whenever it changes, and the gain effect of a grant. The user interface implements it;
// callers find it in the world and log at debug level without one.

#include <optional>

#include "core/Money.h"

namespace core {

struct CurrencyChange {
  MONEY kind = MONEY::SKULL;
  int value = 0;                      // the count as stored now
  bool isAnimationTriggerOn = false;  // the counter bumps
  std::optional<int> countFrom;       // the label counts from here to value
};

class CurrencyDisplay {
 public:
  virtual ~CurrencyDisplay() = default;
  virtual void CurrencyChanged(const CurrencyChange& change) = 0;
  // The flying gain of `count` of `type` (a video bonus, a bought pack).
  virtual void ShowGoldSkullEffect(MONEY type, int count) = 0;
};

}  // namespace core
