#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/VoiceMixer.h"

namespace eng {

struct SdlMixerBackend::Impl {
  explicit Impl(int voices) : mixer(voices, AudioLibrary::kSampleRate) {}

  // Mono 16-bit samples by (clip, pitch in hundredths), resampled once per pitch; voices
  // point into them, so entries are never removed while the device is open.
  std::map<std::pair<std::string, int>, std::vector<std::int16_t>> buffers;
  // The device's callback runs on SDL's audio thread.
  std::mutex lock;
  VoiceMixer mixer;

  ~Impl() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // SDL_mixer hands the hook the whole stream (stereo 16-bit, converted for the device by
  // SDL): every voice is mixed here, with headroom, rather than on SDL_mixer's channels,
  // which add up with hard clipping.
  static void fill(void* self, Uint8* stream, int bytes) {
    auto* impl = static_cast<Impl*>(self);
    const std::lock_guard hold(impl->lock);
    impl->mixer.mix(reinterpret_cast<std::int16_t*>(stream),
                    static_cast<std::size_t>(std::max(0, bytes)) / 4);
  }

  const std::vector<std::int16_t>* buffer(const std::string& clip, float pitch,
                                          const AudioLibrary& lib) {
    const int key = static_cast<int>(std::lround(pitch * 100));
    auto it = buffers.find({clip, key});
    if (it != buffers.end()) return &it->second;
    const auto* mono = lib.samples(clip);
    if (!mono || mono->empty() || key <= 0) return nullptr;
    // A copy even at pitch 1: the library may go before the device stops reading.
    if (key == 100) return &buffers.emplace(std::make_pair(clip, key), *mono).first->second;
    // Resampling by the pitch changes speed and tone together, as a faster tape would.
    const float step = static_cast<float>(key) / 100.0f;
    const std::size_t n = static_cast<std::size_t>(static_cast<float>(mono->size()) / step);
    std::vector<std::int16_t> out(n);
    for (std::size_t i = 0; i < n; ++i) {
      const float src = static_cast<float>(i) * step;
      const std::size_t a = std::min(mono->size() - 1, static_cast<std::size_t>(src));
      const std::size_t b = std::min(mono->size() - 1, a + 1);
      const float f = src - static_cast<float>(a);
      out[i] = static_cast<std::int16_t>((*mono)[a] * (1 - f) + (*mono)[b] * f);
    }
    return &buffers.emplace(std::make_pair(clip, key), std::move(out)).first->second;
  }
};

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlMixerBackend::~SdlMixerBackend() = default;

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(int voices, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // No changes allowed: SDL converts for the device, so the stream is always in this format.
  if (Mix_OpenAudioDevice(AudioLibrary::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>(voices);
  Mix_AllocateChannels(0);
  Mix_HookMusic(&Impl::fill, impl.get());
  return std::make_unique<SdlMixerBackend>(std::move(impl));
}

void SdlMixerBackend::start(int voice, const VoiceStart& v, const AudioLibrary& library) {
  const auto* buf = impl_->buffer(v.clip, v.pitch, library);
  const std::size_t skip =
      buf ? static_cast<std::size_t>(
                std::max(0.0f, v.offset / v.pitch * static_cast<float>(AudioLibrary::kSampleRate)))
          : 0;
  const std::lock_guard hold(impl_->lock);
  // With an offset the first pass starts late; the audio system restarts a looping clip
  // from its beginning when that pass ends.
  impl_->mixer.start(voice, buf, skip, v.loop && skip == 0, v.volume);
}

void SdlMixerBackend::stop(int voice) {
  const std::lock_guard hold(impl_->lock);
  impl_->mixer.stop(voice);
}

void SdlMixerBackend::pause(int voice) {
  const std::lock_guard hold(impl_->lock);
  impl_->mixer.setPaused(voice, true);
}

void SdlMixerBackend::resume(int voice) {
  const std::lock_guard hold(impl_->lock);
  impl_->mixer.setPaused(voice, false);
}

void SdlMixerBackend::setVolume(int voice, float volume) {
  const std::lock_guard hold(impl_->lock);
  impl_->mixer.setVolume(voice, volume);
}

}  // namespace eng
