/*
 * Hands out a fixed set of voices to sources and keeps their timing, while the back end makes the
 * sound. A source calls start() for a voice index and uses it for later pause, seek and volume
 * calls. input() advances every position by real time each frame, frees voices that have ended or
 * lost their source, and wraps looping ones. Suspension is kept apart from the pause flag of each
 * voice, so the two can overlap.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace eng {

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend,
                         std::unique_ptr<AudioLibrary> library, AudioConfig config)
    : world_(&world), backend_(std::move(backend)), library_(std::move(library)), config_(config) {
  if (!library_) {
    library_ = std::make_unique<AudioLibrary>();
    library_->loadFromData();
  }
  // Effect voices come first, then music: with 8 and 2, indices 0 to 7 play effects and 8 to 9
  // music.
  voices_.resize(static_cast<std::size_t>(config_.effectVoices + config_.musicVoices));
  world.setService<AudioSystem>(this);
  world.setService<AudioLibrary>(library_.get());
}

AudioSystem::~AudioSystem() {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].used) {
      backend_->stop(static_cast<int>(i));
      // Sources may outlive the system, so their index is cleared to keep them from using it
      // later.
      if (AudioSource* s = voices_[i].source.get()) s->voice_ = -1;
    }
  // The services are withdrawn only if this system is still the registered one.
  if (world_->service<AudioSystem>() == this) {
    world_->setService<AudioSystem>(nullptr);
    world_->setService<AudioLibrary>(nullptr);
  }
}

int AudioSystem::capacity(AudioChannel c) const {
  return c == AudioChannel::Music ? config_.musicVoices : config_.effectVoices;
}

// Paused voices count too, as they keep their slot.
int AudioSystem::activeVoices(AudioChannel c) const {
  int n = 0;
  for (const Voice& v : voices_)
    if (v.used && v.request.channel == c) ++n;
  return n;
}

// Takes the first free voice in the channel's range and returns its index, or -1 when the clip is
// unknown, has no length or the range is full. A playing voice is never cut off to make room.
int AudioSystem::start(AudioSource& source, float offset) {
  const auto length = library_->duration(source.clip());
  if (!length || *length <= 0) return -1;  // unknown names play nothing, silently
  const bool music = source.channel() == AudioChannel::Music;
  const int first = music ? config_.effectVoices : 0;
  const int last = music ? config_.effectVoices + config_.musicVoices : config_.effectVoices;
  for (int i = first; i < last; ++i) {
    Voice& v = voices_[static_cast<std::size_t>(i)];
    if (v.used) continue;
    v = {};
    v.used = true;
    v.source = &source;
    v.loop = source.loop();
    v.pitch = source.pitch();
    v.length = *length;
    v.position = std::min(offset, *length);
    // A loop begun at an offset needs a fresh start from 0 at its first wrap; advance() does that.
    v.restartOnWrap = v.loop && offset > 0;
    v.request = {source.clip(),  source.channel(),         source.loop(),
                 source.pitch(), source.effectiveVolume(), v.position};
    backend_->start(i, v.request, *library_);
    // The voice is held back only in the back end; its own pause flag stays false, so the end of
    // the suspension resumes it.
    if (suspended_) backend_->pause(i);
    return i;
  }
  return -1;
}

// Frees the slot but leaves the source's index alone, which the calling source resets or replaces
// itself.
void AudioSystem::stopVoice(int voice) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  if (!v.used) return;
  backend_->stop(voice);
  v = {};
}

void AudioSystem::pauseVoice(int voice) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  if (!v.used || v.paused) return;
  v.paused = true;
  backend_->pause(voice);
}

void AudioSystem::resumeVoice(int voice) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  if (!v.used || !v.paused) return;
  v.paused = false;
  // While suspended only the flag changes; setSuspended(false) then starts the sound.
  if (!suspended_) backend_->resume(voice);
}

void AudioSystem::setVoiceVolume(int voice, float volume) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  if (!v.used) return;
  // Kept in the request as well, so a restart by seek() or a loop wrap uses the current volume.
  v.request.volume = volume;
  backend_->setVolume(voice, volume);
}

float AudioSystem::position(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return 0;
  return voices_[static_cast<std::size_t>(voice)].position;
}

// The back end has no seek call, so the voice is started again at the new offset, capped at the
// clip's length, and paused again if it was not sounding before.
void AudioSystem::seek(int voice, float seconds) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  if (!v.used) return;
  v.position = std::min(seconds, v.length);
  v.request.offset = v.position;
  v.restartOnWrap = v.loop && v.position > 0;
  const bool wasPaused = v.paused;
  backend_->start(voice, v.request, *library_);
  if (wasPaused || suspended_) backend_->pause(voice);
}

void AudioSystem::setSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    // Voices paused by their source are left out both ways, so lifting the suspension does not
    // wake them.
    if (!v.used || v.paused) continue;
    if (suspended)
      backend_->pause(static_cast<int>(i));
    else
      backend_->resume(static_cast<int>(i));
  }
}

void AudioSystem::input(World& world) {
  // Unscaled time, so sound timing keeps its pace when the game slows down or freezes.
  advance(world.time().unscaledDeltaTime);
}

void AudioSystem::advance(float seconds) {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!v.used) continue;
    AudioSource* src = v.source.get();
    if (!src) {  // its source is gone
      stopVoice(static_cast<int>(i));
      continue;
    }
    if (v.paused) continue;
    // Pitch scales the speed through the clip: 0.1 seconds at pitch 1.5 move the position by 0.15.
    v.position += seconds * v.pitch;
    if (v.position < v.length) continue;
    if (!v.loop) {
      backend_->stop(static_cast<int>(i));
      v = {};
      // The source is told directly, so isPlaying() turns false and it cannot steer a slot that
      // may soon belong to another source.
      src->voice_ = -1;
      src->paused_ = false;
      continue;
    }
    // The overshoot carries into the next pass: in a clip of 2 seconds, 2.05 becomes 0.05.
    v.position = std::fmod(v.position, v.length);
    if (v.restartOnWrap) {
      // The pass that began at an offset is over: go on looping from the start.
      v.restartOnWrap = false;
      v.request.offset = 0;
      backend_->start(static_cast<int>(i), v.request, *library_);
    }
  }
}

}  // namespace eng
