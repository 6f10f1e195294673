/*
 * Looks up the display afresh for each change and hands it over; with none, the change is logged
 * and not kept for later.
 */
#include "core/CurrencyReport.h"

#include "core/interfaces/FindInterface.h"
#include "engine/core/Log.h"

namespace core {

void ReportCurrency(const eng::World& world, const CurrencyChange& change) {
  if (CurrencyDisplay* display = findInterface<CurrencyDisplay>(world))
    display->CurrencyChanged(change);
  else
    eng::log::debug("no currency display for {} = {}", static_cast<int>(change.kind), change.value);
}

}  // namespace core
