#pragma once
// The audible back end on SDL2_mixer: SDL_mixer opens the device and converts for it, and the
// game's own VoiceMixer sums the voices with headroom (clips as 16-bit samples resampled once
// per pitch, playing from an offset by starting inside the samples).

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

class SdlMixerBackend final : public AudioBackend {
 public:
  // Opens the audio device with `voices` channels; nullptr with `error` when there is none.
  static std::unique_ptr<SdlMixerBackend> open(int voices, std::string& error);
  ~SdlMixerBackend() override;

  const char* name() const override { return "sdl-mixer"; }
  void start(int voice, const VoiceStart& v, const AudioLibrary& library) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  void setVolume(int voice, float volume) override;

  struct Impl;
  explicit SdlMixerBackend(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
