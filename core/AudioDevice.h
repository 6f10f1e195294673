#pragma once
// The audio back end as the game's sound code sees it: it hands out sources. Bound to the
// engine's audio output in the application; NullAudioDevice stands in headless and in tests.

#include <memory>

namespace core {

class AudioSource;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::unique_ptr<AudioSource> createSource() = 0;
  // Called once a frame with the real seconds elapsed. Back ends that keep their own time
  // ignore it; the null device uses it to end clips that do not loop.
  virtual void update(float realSeconds) { (void)realSeconds; }
};

}  // namespace core
