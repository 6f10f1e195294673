/*
 * Holds the playback settings of one source and forwards control to the world's AudioSystem
 * through a voice index. An index of -1 means nothing plays; the system resets it when a clip ends
 * by itself. Volume and mute reach a playing voice at once, while pitch, loop and channel are read
 * when play() starts one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace eng {

AudioSource::~AudioSource() {
  if (voice_ >= 0 && created())
    if (AudioSystem* s = system()) s->stopVoice(voice_);
}

AudioSystem* AudioSource::system() const {
  return created() ? world().service<AudioSystem>() : nullptr;
}

void AudioSource::setClip(std::string name) {
  if (name != clip_) stop();
  clip_ = std::move(name);
}

// The floor keeps playback moving forward, so a clip that does not loop still reaches its end.
void AudioSource::setPitch(float p) {
  pitch_ = p > 0.01f ? p : 0.01f;
}

void AudioSource::setVolume(float v) {
  volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
  if (voice_ >= 0)
    if (AudioSystem* s = system()) s->setVoiceVolume(voice_, effectiveVolume());
}

void AudioSource::setMute(bool m) {
  mute_ = m;
  if (voice_ >= 0)
    if (AudioSystem* s = system()) s->setVoiceVolume(voice_, effectiveVolume());
}

void AudioSource::play() {
  AudioSystem* s = system();
  if (!s) return;
  if (voice_ >= 0) s->stopVoice(voice_);
  // May be -1, for an unknown clip or when no voice is free; the source then counts as stopped.
  voice_ = s->start(*this, startTime_);
  paused_ = false;
  // The offset serves one play(); the next begins at 0 unless set again.
  startTime_ = 0;
}

void AudioSource::pause() {
  if (voice_ < 0 || paused_) return;
  if (AudioSystem* s = system()) s->pauseVoice(voice_);
  paused_ = true;
}

void AudioSource::unPause() {
  if (voice_ < 0 || !paused_) return;
  if (AudioSystem* s = system()) s->resumeVoice(voice_);
  paused_ = false;
}

void AudioSource::stop() {
  if (voice_ >= 0)
    if (AudioSystem* s = system()) s->stopVoice(voice_);
  voice_ = -1;
  paused_ = false;
  startTime_ = 0;
}

bool AudioSource::isPlaying() const {
  return voice_ >= 0 && !paused_;
}

float AudioSource::playbackTime() const {
  if (voice_ >= 0)
    if (const AudioSystem* s = system()) return s->position(voice_);
  return startTime_;
}

void AudioSource::setPlaybackTime(float seconds) {
  seconds = seconds < 0 ? 0 : seconds;
  if (voice_ >= 0) {
    if (AudioSystem* s = system()) s->seek(voice_, seconds);
  } else {
    startTime_ = seconds;
  }
}

}  // namespace eng
