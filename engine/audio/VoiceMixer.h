#pragma once
// The mix the audible back end hands to the device: every voice summed in floating point, then
// a limiter that keeps the sum under full scale. The limiter lowers its gain at once when a
// sample would pass the ceiling and lets it recover over about 50 ms, so any number of voices
// at any volume stays clean; below the ceiling the mix passes unchanged.
// Not thread-safe: the back end serialises the device's callback with its own calls.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class VoiceMixer {
 public:
  static constexpr float kCeiling = 0.89f;  // of full scale, about -1 dBFS

  VoiceMixer(int voices, int sampleRate);

  // Plays mono `samples` (kept alive by the caller while the voice plays) from sample `skip`;
  // a looping voice starts again at sample 0 when it reaches the end.
  void start(int voice, const std::vector<std::int16_t>* samples, std::size_t skip, bool loop,
             float volume);
  void stop(int voice);
  void setPaused(int voice, bool paused);
  void setVolume(int voice, float volume);
  bool playing(int voice) const;

  // Fills `frames` interleaved stereo frames (both sides the same).
  void mix(std::int16_t* out, std::size_t frames);

 private:
  struct Voice {
    const std::vector<std::int16_t>* samples = nullptr;
    std::size_t next = 0;
    bool loop = false;
    bool paused = false;
    float volume = 1;
  };
  Voice* voice(int index);

  std::vector<Voice> voices_;
  std::vector<float> sum_;
  float gain_ = 1;
  float recovery_;  // share of the way back to gain 1 taken each sample
};

}  // namespace eng
