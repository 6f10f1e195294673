#pragma once
// For the --autoplay summary: how the climb's boss fight ended. A component that watches the
// scene's boss each frame and keeps what it saw beyond the scene.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace battle {
class BossFrame;
}

namespace app {

struct BossOutcome {
  bool met = false;
  bool killed = false;
  bool timedOut = false;
  float timeLeft = 0;  // seconds on the boss's clock at its death

  // "boss killed, 12.3 s left", "boss timed out", "boss fighting"; "" when no boss was met.
  std::string text() const;
};

class BossWatch : public eng::Component {
 public:
  explicit BossWatch(std::shared_ptr<BossOutcome> outcome) : outcome_(std::move(outcome)) {}

 protected:
  void onUpdate() override;

 private:
  std::shared_ptr<BossOutcome> outcome_;
  eng::Handle<battle::BossFrame> boss_;
  int searchIn_ = 0;
  bool sawLive_ = false;  // a boss not yet set up reads 0 health
};

}  // namespace app
