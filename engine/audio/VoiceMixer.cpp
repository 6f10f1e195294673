/*
 * Sums the playing voices into sum_ as floats, then writes stereo 16-bit samples through a gain
 * that carries over from one mix call to the next. A null samples pointer marks a voice as free;
 * start clears the voice first, and stop and the end of a clip reset it the same way. Voice
 * numbers out of range are ignored.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float kRecoverySeconds = 0.05f;
constexpr float kFullScale = 32767.0f;
}  // namespace

// After 50 ms about 37% of the gain's distance from 1 is left; at 44100 Hz each sample takes back
// about 0.00045 of it.
VoiceMixer::VoiceMixer(int voices, int sampleRate)
    : voices_(static_cast<std::size_t>(std::max(0, voices))),
      recovery_(1.0f - std::exp(-1.0f /
                                (kRecoverySeconds * static_cast<float>(std::max(1, sampleRate))))) {
}

VoiceMixer::Voice* VoiceMixer::voice(int index) {
  if (index < 0 || index >= static_cast<int>(voices_.size())) return nullptr;
  return &voices_[static_cast<std::size_t>(index)];
}

void VoiceMixer::start(int index, const std::vector<std::int16_t>* samples, std::size_t skip,
                       bool loop, float volume) {
  Voice* v = voice(index);
  if (!v) return;
  *v = {};
  // The voice is already cleared, so a refused start leaves it silent. Refusing empty samples also
  // lets mix wrap to 0 and read without another check.
  if (!samples || skip >= samples->size()) return;
  v->samples = samples;
  v->next = skip;
  v->loop = loop;
  v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::stop(int index) {
  if (Voice* v = voice(index)) *v = {};
}

void VoiceMixer::setPaused(int index, bool paused) {
  if (Voice* v = voice(index)) v->paused = paused;
}

void VoiceMixer::setVolume(int index, float volume) {
  if (Voice* v = voice(index)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool VoiceMixer::playing(int index) const {
  return index >= 0 && index < static_cast<int>(voices_.size()) &&
         voices_[static_cast<std::size_t>(index)].samples != nullptr;
}

void VoiceMixer::mix(std::int16_t* out, std::size_t frames) {
  sum_.assign(frames, 0.0f);
  for (Voice& v : voices_) {
    if (!v.samples || v.paused) continue;
    const std::vector<std::int16_t>& s = *v.samples;
    const float scale = v.volume / kFullScale;
    for (std::size_t i = 0; i < frames; ++i) {
      if (v.next >= s.size()) {
        if (!v.loop) {
          v = {};
          break;
        }
        v.next = 0;
      }
      sum_[i] += static_cast<float>(s[v.next++]) * scale;
    }
  }
  for (std::size_t i = 0; i < frames; ++i) {
    const float peak = std::fabs(sum_[i]);
    // Takes effect on this very sample: a peak of 1.78 sets the gain to 0.5.
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    const float limited = std::clamp(sum_[i] * gain_, -kCeiling, kCeiling);
    const auto sample = static_cast<std::int16_t>(std::lround(limited * kFullScale));
    out[2 * i] = out[2 * i + 1] = sample;
    gain_ += (1.0f - gain_) * recovery_;
  }
}

}  // namespace eng
