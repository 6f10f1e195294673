#pragma once
// The presentation without a window: every ad runs its full time on a timer and is then closed.

#include "engine/ads/AdPresentation.h"
#include "engine/thread/EventThread.h"
#include "engine/thread/Synchronized.h"

namespace eng::ads {

class HeadlessAdPresentation final : public AdPresentation {
 public:
  HeadlessAdPresentation() : timer_("HeadlessAdPresentation") {}
  void present(AdFormat format, double seconds, Closed closed) override;
  int inProgress() const override { return inProgress_.get(); }

 private:
  thread::Synchronized<int> inProgress_{0};
  thread::EventThread timer_;  // last: its thread stops before the fields above go
};

}  // namespace eng::ads
