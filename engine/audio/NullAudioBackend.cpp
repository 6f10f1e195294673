/*
 * Logs each start in plays_ until the records are cleared, while active_ and paused_ track the
 * current state per voice number.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace eng {

void NullAudioBackend::start(int voice, const VoiceStart& v, const AudioLibrary&) {
  plays_.push_back({voice, v});
  active_[voice] = v;
  paused_[voice] = false;
}

// The check keeps voices that are not active from gaining an entry.
void NullAudioBackend::pause(int voice) {
  if (active_.count(voice)) paused_[voice] = true;
}

void NullAudioBackend::resume(int voice) {
  if (active_.count(voice)) paused_[voice] = false;
}

void NullAudioBackend::setVolume(int voice, float volume) {
  if (auto it = active_.find(voice); it != active_.end()) it->second.volume = volume;
}

int NullAudioBackend::playCount(const std::string& clip) const {
  return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                        [&](const Record& r) { return r.start.clip == clip; }));
}

// stop() leaves the paused_ entry behind, so a voice must also be active to count as paused.
bool NullAudioBackend::paused(int voice) const {
  auto it = paused_.find(voice);
  return it != paused_.end() && it->second && active_.count(voice);
}

}  // namespace eng
