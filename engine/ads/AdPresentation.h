#pragma once
// How a full-screen ad is put in front of the player. In a window it is an overlay with a
// count-down and a close button; headless it simply ends after its time.

#include <functional>

namespace eng::ads {

enum class AdFormat { Interstitial, Rewarded };

class AdPresentation {
 public:
  using Closed = std::function<void(bool watchedToEnd)>;
  virtual ~AdPresentation() = default;
  // Shows one ad for `seconds`. `closed` is called exactly once, on any thread, when the ad is
  // gone: with true when it ran its full time, false when the player closed it early.
  virtual void present(AdFormat format, double seconds, Closed closed) = 0;
  // Presentations started and not yet closed.
  virtual int inProgress() const = 0;
};

}  // namespace eng::ads
