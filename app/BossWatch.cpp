#include "app/BossWatch.h"

#include "battle/BossFrame.h"
#include "engine/core/World.h"
#include "engine/util/Format.h"

namespace app {

std::string BossOutcome::text() const {
  if (!met) return {};
  if (killed) return eng::format("boss killed, {0:F1} s left", timeLeft);
  if (timedOut) return "boss timed out";
  return "boss fighting";
}

void BossWatch::onUpdate() {
  if (!boss_.alive()) {
    // The boss comes with the top floor; a look twice a second is enough to find it.
    if (--searchIn_ > 0) return;
    searchIn_ = 30;
    boss_ = world().findComponent<battle::BossFrame>(false);
    if (!boss_.alive()) return;
  }
  const battle::BossFrame* seen = boss_.get();
  if (!seen) return;
  const battle::BossFrame& b = *seen;
  if (b.IsLive()) sawLive_ = true;
  if (!b.IsLive() && sawLive_ && !outcome_->killed && !outcome_->timedOut) {
    outcome_->killed = true;
    outcome_->timeLeft = b.currentTime;
  } else if (b.IsLive() && b.currentTime <= 0 && !outcome_->killed) {
    outcome_->timedOut = true;
  }
  outcome_->met = true;
}

}  // namespace app
