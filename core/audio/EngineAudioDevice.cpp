/*
 * Adapts the game's audio source interface to an engine audio source, one host object per source
 * handed out. Calls reach the engine through a handle that is looked up each time: commands go
 * through with(), queries through read(). If the engine source no longer exists, commands do
 * nothing and queries return a fixed fallback, so callers need no check of their own.
 */
#include "core/audio/EngineAudioDevice.h"

#include "core/AudioClip.h"
#include "core/AudioSource.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace core {
namespace {

class EngineSource final : public AudioSource {
 public:
  explicit EngineSource(eng::World& world) {
    eng::GameObject& host = world.createObject("AudioSource");
    world.keepAcrossScenes(host);
    source_ = &host.addComponent<eng::AudioSource>();
  }
  // Ends the sound and removes the host object, unless the engine source has already gone.
  ~EngineSource() override {
    if (eng::AudioSource* s = source_.get()) {
      s->stop();
      s->world().destroy(s->gameObject());
    }
  }

  // The clip pointer is kept even when the engine source is gone, so clip() still answers; the
  // engine receives only the clip's name.
  void setClip(const AudioClip* clip) override {
    clip_ = clip;
    if (eng::AudioSource* s = source_.get()) s->setClip(clip ? clip->name : std::string());
  }
  const AudioClip* clip() const override { return clip_; }
  void setVolume(float v) override {
    with([&](eng::AudioSource& s) { s.setVolume(v); });
  }
  float volume() const override { return read(&eng::AudioSource::volume, 0.0f); }
  void setPitch(float p) override {
    with([&](eng::AudioSource& s) { s.setPitch(p); });
  }
  float pitch() const override { return read(&eng::AudioSource::pitch, 1.0f); }
  void setLoop(bool l) override {
    // Looping clips are the music; they take the music channel's voice.
    with([&](eng::AudioSource& s) {
      s.setLoop(l);
      s.setChannel(l ? eng::AudioChannel::Music : eng::AudioChannel::Effect);
    });
  }
  bool loop() const override { return read(&eng::AudioSource::loop, false); }
  void setMute(bool m) override {
    with([&](eng::AudioSource& s) { s.setMute(m); });
  }
  bool mute() const override { return read(&eng::AudioSource::mute, false); }
  void setTime(float seconds) override {
    with([&](eng::AudioSource& s) { s.setPlaybackTime(seconds); });
  }
  float time() const override { return read(&eng::AudioSource::playbackTime, 0.0f); }
  // A paused source resumes where it was; otherwise playback goes through the engine's play().
  void play() override {
    with([](eng::AudioSource& s) {
      if (s.isPaused()) {
        s.unPause();
      } else {
        s.play();
      }
    });
  }
  void pause() override {
    with([](eng::AudioSource& s) { s.pause(); });
  }
  void stop() override {
    with([](eng::AudioSource& s) { s.stop(); });
  }
  bool isPlaying() const override { return read(&eng::AudioSource::isPlaying, false); }

 private:
  template <typename F>
  void with(F&& f) {
    if (eng::AudioSource* s = source_.get()) f(*s);
  }
  // The fallback stands in when the handle is empty, for example volume 0 but pitch 1.
  template <typename T>
  T read(T (eng::AudioSource::*getter)() const, T fallback) const {
    const eng::AudioSource* s = source_.get();
    return s ? (s->*getter)() : fallback;
  }

  eng::Handle<eng::AudioSource> source_;
  // Borrowed, not owned: the clip must outlive its use here.
  const AudioClip* clip_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioSource> EngineAudioDevice::createSource() {
  return std::make_unique<EngineSource>(*world_);
}

}  // namespace core
