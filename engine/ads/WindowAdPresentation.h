#pragma once
// The presentation of a build with a window. Ads arrive on the network's thread and wait here
// until the main thread's AdOverlay takes them, one at a time; the overlay shows each until the
// player closes it and then reports it finished, which tells the network.

#include <deque>
#include <memory>
#include <optional>

#include "engine/ads/AdPresentation.h"
#include "engine/thread/Synchronized.h"

namespace eng {
class World;
}

namespace eng::ads {

class WindowAdPresentation final : public AdPresentation {
 public:
  struct Show {
    AdFormat format = AdFormat::Interstitial;
    double seconds = 0;
    Closed closed;
    bool open = true;  // not finished yet
  };

  // Main thread: a presentation and its overlay, the object "AdOverlay" in `world`, kept across
  // scene loads.
  static std::shared_ptr<WindowAdPresentation> create(World& world);

  // Any thread.
  void present(AdFormat format, double seconds, Closed closed) override;
  int inProgress() const override;

  // --- The overlay's side (main thread) -------------------------------------------------------
  // The oldest ad not yet on screen.
  std::optional<Show> takeNext();
  // The ad taken with takeNext is gone (a second call does nothing).
  void finish(Show& show, bool watchedToEnd);
  // The overlay is gone: the ads still waiting, and any presented later, close at once as not
  // watched to the end (nothing is left to show them).
  void detach();

 private:
  struct State {
    std::deque<Show> waiting;
    int inProgress = 0;
    bool detached = false;
  };
  thread::Synchronized<State> state_;
};

}  // namespace eng::ads
