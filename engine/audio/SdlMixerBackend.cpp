#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AudioLibrary.h"

namespace eng {

struct SdlMixerBackend::Impl {
  int voices = 0;
  // Stereo 16-bit buffers by (clip, pitch in hundredths); chunks point into them.
  std::map<std::pair<std::string, int>, std::vector<std::int16_t>> buffers;
  std::map<int, Mix_Chunk*> playing;  // voice -> chunk made for that start

  ~Impl() {
    Mix_HaltChannel(-1);
    for (auto& [v, c] : playing)
      Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const std::vector<std::int16_t>* buffer(const std::string& clip, float pitch,
                                          const AudioLibrary& lib) {
    const int key = static_cast<int>(std::lround(pitch * 100));
    auto it = buffers.find({clip, key});
    if (it != buffers.end()) return &it->second;
    const auto* mono = lib.samples(clip);
    if (!mono || mono->empty() || key <= 0) return nullptr;
    // Resampling by the pitch changes speed and tone together, as a faster tape would.
    const float step = static_cast<float>(key) / 100.0f;
    const std::size_t n = static_cast<std::size_t>(static_cast<float>(mono->size()) / step);
    std::vector<std::int16_t> out(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
      const float src = static_cast<float>(i) * step;
      const std::size_t a = std::min(mono->size() - 1, static_cast<std::size_t>(src));
      const std::size_t b = std::min(mono->size() - 1, a + 1);
      const float f = src - static_cast<float>(a);
      const auto s = static_cast<std::int16_t>((*mono)[a] * (1 - f) + (*mono)[b] * f);
      out[2 * i] = out[2 * i + 1] = s;
    }
    return &buffers.emplace(std::make_pair(clip, key), std::move(out)).first->second;
  }

  void release(int voice) {
    Mix_HaltChannel(voice);
    if (auto it = playing.find(voice); it != playing.end()) {
      Mix_FreeChunk(it->second);
      playing.erase(it);
    }
  }
};

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlMixerBackend::~SdlMixerBackend() = default;

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(int voices, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // The mixer converts to whatever the device wants, so chunks are always in this format.
  if (Mix_OpenAudioDevice(AudioLibrary::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->voices = voices;
  Mix_AllocateChannels(voices);
  return std::make_unique<SdlMixerBackend>(std::move(impl));
}

void SdlMixerBackend::start(int voice, const VoiceStart& v, const AudioLibrary& library) {
  impl_->release(voice);
  const auto* buf = impl_->buffer(v.clip, v.pitch, library);
  if (!buf || voice < 0 || voice >= impl_->voices) return;
  const std::size_t frames = buf->size() / 2;
  const std::size_t skip = std::min(
      frames,
      static_cast<std::size_t>(v.offset / v.pitch * static_cast<float>(AudioLibrary::kSampleRate)));
  if (skip >= frames) return;
  auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(buf->data() + skip * 2));
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>((frames - skip) * 4));
  if (!chunk) return;
  impl_->playing[voice] = chunk;
  Mix_Volume(voice,
             static_cast<int>(std::lround(std::clamp(v.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  // With an offset the first pass starts late; the audio system restarts a looping clip
  // from its beginning when that pass ends.
  Mix_PlayChannel(voice, chunk, v.loop && skip == 0 ? -1 : 0);
}

void SdlMixerBackend::stop(int voice) {
  impl_->release(voice);
}

void SdlMixerBackend::pause(int voice) {
  Mix_Pause(voice);
}

void SdlMixerBackend::resume(int voice) {
  Mix_Resume(voice);
}

void SdlMixerBackend::setVolume(int voice, float volume) {
  Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace eng
