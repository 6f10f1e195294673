/*
 * Compares the unscaled time since the last stamp with an interval taken from the default, the
 * stored value or setInterval(). Asking changes nothing, so whoever shows an interstitial must
 * stamp it.
 */
#include "Promotion/Interstitial.h"

#include "Settings/Config.h"
#include "Utilities/Logger.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace Quorvex {

void Interstitial::onCreate() {
  instance = this;
  // Counting starts at creation: with an interval of 60 and creation at second 5, the first show
  // is allowed from second 65.
  lastShowTimeSec_ = now();
  interval_ = Config::VALUE_DEFAULT_INTERSTITIAL_INTERVAL_SEC;
  if (eng::PrefStore* store = world().prefs();
      store && store->hasKey(PREF_LAST_INTERVAL_FROM_SERVER))
    interval_ = store->getInt(PREF_LAST_INTERVAL_FROM_SERVER, interval_);
}

void Interstitial::onDestroy() {
  if (instance == this) instance = nullptr;
}

double Interstitial::now() const {
  return time().unscaledTime;
}

void Interstitial::setInterval(int value) {
  if (value < NOT_SHOW) {
    Logger::error("Interstitial interval has NOT valid range.");
    return;
  }
  interval_ = value;
  if (eng::PrefStore* store = world().prefs()) store->setInt(PREF_LAST_INTERVAL_FROM_SERVER, value);
}

bool Interstitial::isShowable() const {
  // Must precede the time test, where any elapsed time would be at least -1 and so count as
  // showable.
  if (interval_ == NOT_SHOW) return false;
  if (interval_ == EVERYTIME) return true;
  return isTimeToShow();
}

bool Interstitial::isTimeToShow() const {
  return now() - lastShowTimeSec_ >= interval_;
}

void Interstitial::stampLastShowTime() {
  lastShowTimeSec_ = now();
}

}  // namespace Quorvex
