/*
 * Turns each notice into setting or clearing one bit of causes_, so a repeated notice changes
 * nothing and causes may come and go in any order.
 */
#include "engine/platform/ApplicationPause.h"

#include "engine/core/World.h"

namespace eng::platform {

void ApplicationPause::note(World& world, PlatformNotice notice) {
  const bool was = paused();
  const auto set = [this](unsigned cause, bool on) {
    causes_ = on ? causes_ | cause : causes_ & ~cause;
  };
  switch (notice) {
    case PlatformNotice::WindowShown:
      set(kHidden, false);
      break;
    case PlatformNotice::WindowHidden:
      set(kHidden, true);
      break;
    case PlatformNotice::Minimised:
      set(kMinimised, true);
      break;
    case PlatformNotice::Restored:
      set(kMinimised, false);
      break;
    case PlatformNotice::FocusGained:
      set(kUnfocused, false);
      break;
    case PlatformNotice::FocusLost:
      set(kUnfocused, true);
      break;
    case PlatformNotice::EnteredBackground:
      set(kBackground, true);
      break;
    case PlatformNotice::EnteredForeground:
      set(kBackground, false);
      break;
  }
  // Losing focus and then being minimised takes causes_ from 0 to 4 to 6 and raises once; Restored
  // leaves 4, still paused, until FocusGained makes it 0.
  if (paused() != was) world.applicationPaused.raise(paused());
}

}  // namespace eng::platform
