#pragma once
// Voices for effects and music, their timing and the back end that plays them. Each frame it
// advances every playing voice by the real frame time × pitch, ends finished clips and wraps
// looping ones, so is-playing and playback time behave the same with the silent back end.
// Registers itself and its library as world services.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace eng {

class AudioSource;

struct AudioConfig {
  int effectVoices = 32;
  int musicVoices = 2;
};

class AudioSystem final : public FrameService {
 public:
  // Loads the sound definitions from the data folder unless `library` is given.
  AudioSystem(World& world, std::unique_ptr<AudioBackend> backend,
              std::unique_ptr<AudioLibrary> library = nullptr, AudioConfig config = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioLibrary& library() { return *library_; }
  AudioBackend& backend() { return *backend_; }
  int capacity(AudioChannel c) const;
  // Voices taken (playing or paused) on a channel.
  int activeVoices(AudioChannel c) const;

  // Silences every voice in the back end without changing what plays (the application stands
  // still), and lets them go on again.
  void setSuspended(bool suspended);

  // Timing, once a frame.
  void input(World& world) override;
  void advance(float seconds);

  // --- Used by AudioSource -------------------------------------------------------------------
  // A voice for the source (-1 when the clip is unknown or the channel is full).
  int start(AudioSource& source, float offset);
  void stopVoice(int voice);
  void pauseVoice(int voice);
  void resumeVoice(int voice);
  void setVoiceVolume(int voice, float volume);
  float position(int voice) const;
  void seek(int voice, float seconds);

 private:
  struct Voice {
    Handle<AudioSource> source;
    bool used = false;
    bool paused = false;
    bool loop = false;
    bool restartOnWrap = false;  // started at an offset: the next pass begins at 0
    float pitch = 1;
    float position = 0;
    float length = 0;
    VoiceStart request;
  };
  World* world_;
  std::unique_ptr<AudioBackend> backend_;
  std::unique_ptr<AudioLibrary> library_;
  AudioConfig config_;
  std::vector<Voice> voices_;
  bool suspended_ = false;
};

}  // namespace eng
