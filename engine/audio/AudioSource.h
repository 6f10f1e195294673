#pragma once
// A player of one clip at a time on the effect or the music channel: loop, pitch, volume,
// mute, playing from an offset, pause and resume. Unknown clip names play nothing, silently.
// Without an audio system in the world the source keeps its settings and never plays.

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSystem;

class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  // Copies take the settings, not the playback.
  AudioSource(const AudioSource& o)
      : Cloneable<AudioSource>(o),
        clip_(o.clip_),
        channel_(o.channel_),
        loop_(o.loop_),
        pitch_(o.pitch_),
        volume_(o.volume_),
        mute_(o.mute_) {}
  ~AudioSource() override;

  const std::string& clip() const { return clip_; }
  // Stops a playing clip when the name changes (as swapping the clip does).
  void setClip(std::string name);
  AudioChannel channel() const { return channel_; }
  void setChannel(AudioChannel c) { channel_ = c; }
  bool loop() const { return loop_; }
  void setLoop(bool l) { loop_ = l; }
  float pitch() const { return pitch_; }
  void setPitch(float p);
  float volume() const { return volume_; }
  void setVolume(float v);
  bool mute() const { return mute_; }
  void setMute(bool m);

  // Plays the clip from the playback time set before (0 by default); a playing clip restarts.
  void play();
  void pause();
  // Continues a paused clip.
  void unPause();
  void stop();
  bool isPlaying() const;
  bool isPaused() const { return voice_ >= 0 && paused_; }
  // Seconds into the clip; setting it while playing jumps there.
  float playbackTime() const;
  void setPlaybackTime(float seconds);

 protected:
  void onDisable() override { stop(); }

 private:
  friend class AudioSystem;
  AudioSystem* system() const;
  float effectiveVolume() const { return mute_ ? 0 : volume_; }

  std::string clip_;
  AudioChannel channel_ = AudioChannel::Effect;
  bool loop_ = false;
  float pitch_ = 1;
  float volume_ = 1;
  bool mute_ = false;
  float startTime_ = 0;  // where the next play() begins
  int voice_ = -1;       // the system's voice while playing or paused
  bool paused_ = false;
};

}  // namespace eng
