/*
 * Imitates playback by moving a position forward in each playing source whenever update is called.
 * Device and sources point at each other: a source enters the device's list when built and leaves
 * it when destroyed, and a device that goes first detaches the sources still listed. A detached
 * source keeps its state but is no longer advanced or recorded.
 */
#include "core/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "core/AudioClip.h"
#include "core/AudioSource.h"

namespace core {

class NullAudioDevice::Source final : public AudioSource {
 public:
  explicit Source(NullAudioDevice& device) : device_(&device) { device_->sources_.push_back(this); }
  ~Source() override {
    if (device_) std::erase(device_->sources_, this);
  }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  void setClip(const AudioClip* clip) override {
    // Setting a clip ends playback and rewinds, even when it is the same clip.
    stop();
    clip_ = clip;
  }
  const AudioClip* clip() const override { return clip_; }
  void setVolume(float volume) override { volume_ = std::clamp(volume, 0.0f, 1.0f); }
  float volume() const override { return volume_; }
  void setPitch(float pitch) override { pitch_ = pitch; }
  float pitch() const override { return pitch_; }
  void setLoop(bool loop) override { loop_ = loop; }
  bool loop() const override { return loop_; }
  void setMute(bool mute) override { mute_ = mute; }
  bool mute() const override { return mute_; }
  void setTime(float seconds) override { time_ = std::max(0.0f, seconds); }
  float time() const override { return time_; }

  void play() override {
    // Without a clip nothing starts and nothing is recorded. After pause() the position is kept,
    // so play() goes on from there and is recorded again.
    if (!clip_) return;
    playing_ = true;
    if (device_) device_->played_.push_back({clip_->name, volume_, pitch_, loop_, mute_});
  }
  void pause() override { playing_ = false; }
  void stop() override {
    playing_ = false;
    time_ = 0;
  }
  bool isPlaying() const override { return playing_; }

  void advance(float seconds) {
    if (!playing_ || !clip_) return;
    // A negative pitch counts as 0: the position stands still instead of running backwards.
    time_ += seconds * std::max(0.0f, pitch_);
    if (time_ < clip_->length) return;
    // A looping 2 second clip that reaches 2.25 goes on from 0.25. A clip of length 0 stops even
    // when looping, as fmod by 0 has no usable result.
    if (loop_ && clip_->length > 0) {
      time_ = std::fmod(time_, clip_->length);
    } else {
      stop();
    }
  }
  void detach() { device_ = nullptr; }

 private:
  NullAudioDevice* device_;
  const AudioClip* clip_ = nullptr;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  float time_ = 0;
  bool playing_ = false;
};

NullAudioDevice::NullAudioDevice() = default;

NullAudioDevice::~NullAudioDevice() {
  // Without this, a source that outlives the device would erase itself from a list that is gone.
  for (Source* s : sources_)
    s->detach();
}

std::unique_ptr<AudioSource> NullAudioDevice::createSource() {
  return std::make_unique<Source>(*this);
}

void NullAudioDevice::update(float realSeconds) {
  for (Source* s : sources_)
    s->advance(realSeconds);
}

}  // namespace core
