/*
 * Turns clip names into playback on a pool of sources taken from an audio device. The constructor
 * settles the device and the clip lists; onCreate then fills the pool and, in the main scene,
 * starts the music, which keeps its source from then on. An effect must pass the effects switch,
 * then takes the first idle source, then looks up its clip. Pool sources are reused, so a pointer
 * returned to a caller may later carry another sound.
 */
#include "core/SoundManager.h"

#include "core/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace core {
namespace {
constexpr int kMainScene = 1;

bool preference(const eng::World& world, std::string_view key) {
  eng::PrefStore* prefs = world.prefs();
  // With no store, or no entry in it, the switch reads as on.
  return prefs ? prefs->getBool(key, true) : true;
}
}  // namespace

SoundManager::SoundManager(AudioDevice* device, std::optional<SoundClips> library)
    : device_(device) {
  if (!device_) {
    ownDevice_ = std::make_unique<NullAudioDevice>();
    device_ = ownDevice_.get();
  }
  if (!library) library = SoundClips::load();
  if (library) {
    clips = std::move(library->clips);
    randomClips = std::move(library->groups);
  }
}

SoundManager::~SoundManager() {
  audios_.clear();  // before the device they came from
}

void SoundManager::onCreate() {
  // A manager that fails the claim gets no sources, so its play calls return nullptr.
  if (!instance_.claim(*this)) return;
  audios_.clear();
  for (int i = 0; i < audioSourceCount; ++i)
    audios_.push_back(device_->createSource());
  dic_randomClips.clear();
  for (const NAME_AUDIOCLIPS& group : randomClips)
    dic_randomClips.insert_or_assign(group.name, group.clips);
  if (world().sceneIndex() == kMainScene) {
    PlayBGM("bgm_lobby");
    // This must follow PlayBGM, which chooses the source; before that MuteBGM does nothing.
    MuteBGM(!preference(world(), "BGM"));
  }
}

void SoundManager::onUpdate() {
  // Unscaled time keeps the device running while the game is paused, and the instance check keeps
  // a second manager from advancing it too.
  if (instance() == this) device_->update(time().unscaledDeltaTime);
}

void SoundManager::onDestroy() {
  for (auto& source : audios_)
    source->stop();
  instance_.release(*this);
}

bool SoundManager::effectsOn() const {
  return !SFXMute && preference(world(), "SFX");
}

AudioSource* SoundManager::freeSource() const {
  for (const auto& source : audios_)
    if (!source->isPlaying() && source.get() != bgm_) return source.get();
  return nullptr;
}

const AudioClip* SoundManager::findClip(std::string_view name) const {
  for (const AudioClip& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

AudioSource* SoundManager::Play(std::string_view clipName, bool isLoop, float pitch, float volume) {
  if (!effectsOn()) return nullptr;
  AudioSource* source = freeSource();
  if (!source) return nullptr;
  if (const AudioClip* clip = findClip(clipName)) {
    // The -1 passed by the short Play gives SFXVolume, 0.8 unless changed.
    source->setVolume(volume > 0 ? volume : SFXVolume);
    source->setClip(clip);
    source->setLoop(isLoop);
    source->setPitch(pitch);
    source->play();
  }
  return source;
}

AudioSource* SoundManager::PlayRandom(std::string_view randomClipName, bool isLoop) {
  if (!effectsOn()) return nullptr;
  AudioSource* source = freeSource();
  if (!source) return nullptr;
  const auto group = dic_randomClips.find(std::string(randomClipName));
  if (group == dic_randomClips.end() || group->second.empty()) return source;
  const std::string& pick = group->second[static_cast<std::size_t>(
      random().index(static_cast<int>(group->second.size())))];
  if (const AudioClip* clip = findClip(pick)) {
    source->setVolume(SFXVolume);
    source->setClip(clip);
    source->setLoop(isLoop);
    source->play();
  }
  return source;
}

AudioSource* SoundManager::PlayOnlyOnce(std::string_view clipName, bool isLoop) {
  if (!effectsOn()) return nullptr;
  if (!freeSource()) return nullptr;
  for (const auto& source : audios_) {
    // A source keeps its clip after it finishes, which is how an ended sound is found and
    // restarted here, with the loop, pitch and volume it had before.
    const AudioClip* held = source->clip();
    if (held && held->name == clipName) {
      if (!source->isPlaying()) source->play();
      return source.get();
    }
  }
  return Play(clipName, isLoop, 1, -1);
}

void SoundManager::PlayBGM(std::string_view clipName, float time) {
  if (!bgm_) bgm_ = freeSource();
  if (!bgm_) return;
  if (bgm_->isPlaying()) bgm_->stop();
  if (const AudioClip* clip = findClip(clipName)) {
    bgm_->setVolume(BGMVolume);
    bgm_->setClip(clip);
    bgm_->setLoop(true);
    bgm_->setTime(time);
    bgm_->play();
  }
}

void SoundManager::StopBGM() {
  if (bgm_) bgm_->stop();
}

void SoundManager::PauseBGM() {
  if (bgm_) bgm_->pause();
}

void SoundManager::ResumeBGM() {
  if (bgm_) bgm_->play();
}

void SoundManager::MuteBGM(bool mute) {
  if (bgm_) bgm_->setMute(mute);
}

void SoundManager::ChangeBGM(std::string_view clipName) {
  stopSequence(changeBGMSequence_);
  // Stopping the earlier fade keeps two of them from setting the volume in turn. The name is
  // copied because the sequence outlives the caller's view.
  changeBGMSequence_ = startSequence(changeBGM(std::string(clipName)));
}

eng::Sequence SoundManager::changeBGM(std::string clipName) {
  // With BGMVolume 1, a quarter second in gives 0.75. The time is scaled, so a time scale of 0
  // holds the fade where it is.
  for (float t = 0; t < 1; t += time().deltaTime) {
    if (bgm_) bgm_->setVolume(BGMVolume * (1 - t));
    co_await eng::wait::nextFrame();
  }
  PlayBGM(clipName);
  // PlayBGM has just set full volume, which would be heard before the fade in.
  if (bgm_) bgm_->setVolume(0);
  for (float t = 0; t < 1; t += time().deltaTime) {
    if (bgm_) bgm_->setVolume(BGMVolume * t);
    co_await eng::wait::nextFrame();
  }
  // The loop ends before t = 1 is applied, so the last step falls short of full volume.
  if (bgm_) bgm_->setVolume(BGMVolume);
}

void SoundManager::Stop(std::string_view clipName) {
  for (const auto& source : audios_) {
    const AudioClip* held = source->clip();
    if (held && held->name == clipName) {
      Stop(source.get());
      return;
    }
  }
}

void SoundManager::Stop(AudioSource* source) {
  if (!source) return;
  source->stop();
  // Without its clip the source is no longer found by name, so PlayOnlyOnce starts afresh through
  // Play.
  source->setClip(nullptr);
}

}  // namespace core
