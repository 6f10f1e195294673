#pragma once
// A silent audio back end that keeps the state a real one would (clip, settings, position,
// playing) and records every start of playback. Clips that do not loop end after their length,
// counted in the real seconds given to update(). Used headless and by tests.

#include <memory>
#include <string>
#include <vector>

#include "core/AudioDevice.h"

namespace core {

class NullAudioDevice : public AudioDevice {
 public:
  struct Played {
    std::string clip;
    float volume = 0;
    float pitch = 0;
    bool loop = false;
    bool mute = false;
  };

  NullAudioDevice();
  ~NullAudioDevice() override;
  NullAudioDevice(const NullAudioDevice&) = delete;
  NullAudioDevice& operator=(const NullAudioDevice&) = delete;

  std::unique_ptr<AudioSource> createSource() override;
  void update(float realSeconds) override;

  // Every play() that started a clip, oldest first.
  const std::vector<Played>& played() const { return played_; }
  void clearPlayed() { played_.clear(); }
  int sourceCount() const { return static_cast<int>(sources_.size()); }

 private:
  class Source;
  std::vector<Source*> sources_;
  std::vector<Played> played_;
};

}  // namespace core
