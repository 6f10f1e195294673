#pragma once
// Plays every sound of the game by clip name: one music track at a time on a source of its own,
// short effects on a fixed pool of sources. Honours the player's switches "BGM" (music muted
// when false) and "SFX" (no effects when false). A component of scene "Main", created anew with
// every load of it; the first one created is `instance()` and a later one removes its own object.
//
// Names that match no clip or group are ignored, and with every source busy a new effect is
// dropped, not queued: callers get nullptr and carry on.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "core/ManagerInstance.h"
#include "core/interfaces/MusicPlayer.h"

#include "core/AudioClip.h"
#include "core/AudioDevice.h"
#include "core/AudioSource.h"
#include "core/SoundClips.h"
#include "engine/core/Component.h"

namespace core {

class SoundManager : public eng::Component, public MusicPlayer {
 public:
  using NAME_AUDIOCLIPS = ClipGroup;

  static SoundManager* instance() { return instance_.get(); }

  // Sources come from `device` (nullptr: a silent device of the manager's own), clips and groups
  // from `library` (nullopt: data/sound/clips.json).
  explicit SoundManager(AudioDevice* device = nullptr,
                        std::optional<SoundClips> library = std::nullopt);
  ~SoundManager() override;
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  float BGMVolume = 1;
  float SFXVolume = 0.8f;  // effect volume when a caller passes none
  bool SFXMute = false;
  int audioSourceCount = 20;

  // Every clip, found by name, and the random groups (set before the manager is created).
  std::vector<AudioClip> clips;
  std::vector<NAME_AUDIOCLIPS> randomClips;

  AudioSource* Play(std::string_view clipName) { return Play(clipName, false, 1, -1); }
  // volume <= 0 plays at SFXVolume. Returns the source used (even when no clip of that name
  // exists), or nullptr when effects are off or every source is busy.
  AudioSource* Play(std::string_view clipName, bool isLoop, float pitch, float volume);
  AudioSource* PlayRandom(std::string_view randomClipName, bool isLoop);
  // Plays unless a source already holds that clip; then that source is returned (restarted if
  // it had stopped).
  AudioSource* PlayOnlyOnce(std::string_view clipName, bool isLoop);

  void PlayBGM(std::string_view clipName) override { PlayBGM(clipName, 0); }
  // Music from `time` seconds into the clip, looping at BGMVolume. The mute flag is kept.
  void PlayBGM(std::string_view clipName, float time);
  void StopBGM();
  void PauseBGM();
  void ResumeBGM();
  void MuteBGM(bool mute);
  // Fades the music out over one second of game time, then the new music in over another.
  void ChangeBGM(std::string_view clipName);

  // Stops the first source holding a clip of that name and takes the clip out of it.
  void Stop(std::string_view clipName);
  void Stop(AudioSource* source);

  // The sources, created when the manager is created; the music source once chosen.
  const std::vector<std::unique_ptr<AudioSource>>& audios() const { return audios_; }
  AudioSource* bgm() const { return bgm_; }

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  bool effectsOn() const;
  AudioSource* freeSource() const;
  const AudioClip* findClip(std::string_view name) const;
  eng::Sequence changeBGM(std::string clipName);

  std::unique_ptr<AudioDevice> ownDevice_;  // before the sources: they unregister from it
  AudioDevice* device_;
  std::vector<std::unique_ptr<AudioSource>> audios_;
  AudioSource* bgm_ = nullptr;
  std::unordered_map<std::string, std::vector<std::string>> dic_randomClips;
  eng::SequenceHandle changeBGMSequence_;
  static inline ManagerInstance<SoundManager> instance_;
};

}  // namespace core
