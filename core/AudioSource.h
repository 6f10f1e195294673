#pragma once
// One voice of the audio back end: holds at most one clip and plays it with its own volume,
// pitch, loop and mute settings. Main thread only.

namespace core {

struct AudioClip;

class AudioSource {
 public:
  virtual ~AudioSource() = default;

  // nullptr removes the clip. The clip must outlive its use by this source.
  virtual void setClip(const AudioClip* clip) = 0;
  virtual const AudioClip* clip() const = 0;

  virtual void setVolume(float volume) = 0;  // 0..1
  virtual float volume() const = 0;
  virtual void setPitch(float pitch) = 0;  // playback speed factor
  virtual float pitch() const = 0;
  virtual void setLoop(bool loop) = 0;
  virtual bool loop() const = 0;
  virtual void setMute(bool mute) = 0;  // plays on, silently
  virtual bool mute() const = 0;
  // Playback position in seconds of the clip.
  virtual void setTime(float seconds) = 0;
  virtual float time() const = 0;

  // Plays the clip from the current position (a stopped source starts at 0). No clip: nothing.
  virtual void play() = 0;
  // Holds the position; play() goes on from there.
  virtual void pause() = 0;
  // Ends playback and rewinds to 0.
  virtual void stop() = 0;
  // True from play() until stop(), pause() or the end of a clip that does not loop.
  virtual bool isPlaying() const = 0;
};

}  // namespace core
