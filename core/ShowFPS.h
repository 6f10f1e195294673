#pragma once
// A frame-rate readout: the text, green, shows the rate of the smoothed real frame time.
// Frames of no time are left out of the smoothing, so a paused game (time scale 0) still
// shows the real rate.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

namespace core {

class ShowFPS : public eng::Cloneable<ShowFPS> {
 public:
  eng::Handle<eng::ui::Label> text;
  float deltaTime = 0;  // the smoothed frame time

  // One frame of `frameTime` real seconds into the smoothing (none when frameTime <= 0).
  void AddFrame(float frameTime);
  // The rate shown for the smoothed time: ceil(1 / deltaTime), less a hair so that a time
  // just below a whole rate's (as the float smoothing settles) shows that rate; 0 before the
  // first frame.
  int Rate() const;

 protected:
  void onStart() override;
  void onUpdate() override;
};

}  // namespace core
