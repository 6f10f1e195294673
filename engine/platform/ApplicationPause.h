#pragma once
// Whether the application counts as paused, from what the platform reports about its window and
// the system's background state. Several causes can hold at once (a minimised window has lost its
// focus too): the world hears World::applicationPaused only when the first cause comes or the
// last one goes.

namespace eng {
class World;
}

namespace eng::platform {

enum class PlatformNotice {
  WindowShown,
  WindowHidden,
  Minimised,
  Restored,  // back from minimised (or maximised)
  FocusGained,
  FocusLost,
  EnteredBackground,
  EnteredForeground
};

class ApplicationPause {
 public:
  // Main thread. Raises world.applicationPaused when paused() changes.
  void note(World& world, PlatformNotice notice);
  bool paused() const { return causes_ != 0; }
  // Whether the application should stand still, as a phone's does when it is not on screen:
  // hidden, minimised or in the background (a window that only lost its focus runs on).
  bool suspended() const { return (causes_ & (kHidden | kMinimised | kBackground)) != 0; }

 private:
  enum Cause : unsigned { kHidden = 1, kMinimised = 2, kUnfocused = 4, kBackground = 8 };
  unsigned causes_ = 0;
};

}  // namespace eng::platform
