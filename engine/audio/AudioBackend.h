#pragma once
// Where voices are actually heard. The audio system decides which voice plays what and keeps
// the timing; a back end only starts, pauses, resumes, stops and re-levels voices.

#include <string>

namespace eng {

class AudioLibrary;

enum class AudioChannel { Effect, Music };

struct VoiceStart {
  std::string clip;
  AudioChannel channel = AudioChannel::Effect;
  bool loop = false;
  float pitch = 1;
  float volume = 1;  // 0..1, already 0 when muted
  float offset = 0;  // seconds into the clip
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual void start(int voice, const VoiceStart& v, const AudioLibrary& library) = 0;
  virtual void stop(int voice) = 0;
  virtual void pause(int voice) = 0;
  virtual void resume(int voice) = 0;
  virtual void setVolume(int voice, float volume) = 0;
};

}  // namespace eng
