/*
 * Counts an ad as in progress, waits out its time on a timer thread, then reports it watched to
 * the end.
 */
#include "engine/ads/HeadlessAdPresentation.h"

#include <chrono>
#include <cmath>

namespace eng::ads {

void HeadlessAdPresentation::present(AdFormat format, double seconds, Closed closed) {
  (void)format;
  inProgress_.with([](int& n) { ++n; });
  const auto ms = std::chrono::milliseconds(
      static_cast<long long>(std::llround(std::max(0.0, seconds) * 1000.0)));
  timer_.postAfter(ms, [this, closed = std::move(closed)] {
    // The count drops only after the callback, so a count of zero means the callbacks have
    // returned.
    if (closed) closed(true);
    inProgress_.with([](int& n) { --n; });
  });
}

}  // namespace eng::ads
