#include "engine/audio/AudioLibrary.h"

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {

bool AudioLibrary::loadFromData() {
  bool any = false;
  for (const char* file : {"sound/clips", "sound/music"})
    if (auto doc = resources::loadJson(file)) {
      loadDefinitions(*doc);
      any = true;
    }
  if (!any) log::error("sound definitions are missing (sound/clips, sound/music)");
  return any;
}

void AudioLibrary::loadDefinitions(const Json& doc) {
  if (auto c = doc.find("clips"); c != doc.end())
    for (const auto& [name, def] : c->items()) {
      defs_[name] = {def, false, synth::effectSeconds(def)};
      cache_.erase(name);
    }
  if (auto m = doc.find("music"); m != doc.end())
    for (const auto& [name, def] : m->items()) {
      defs_[name] = {def, true, synth::musicSeconds(def)};
      cache_.erase(name);
    }
  if (auto g = doc.find("groups"); g != doc.end())
    for (const auto& [name, list] : g->items())
      groups_[name] = list.get<std::vector<std::string>>();
}

bool AudioLibrary::isMusic(std::string_view clip) const {
  auto it = defs_.find(clip);
  return it != defs_.end() && it->second.music;
}

std::optional<float> AudioLibrary::duration(std::string_view clip) const {
  auto it = defs_.find(clip);
  if (it == defs_.end()) return std::nullopt;
  return it->second.seconds;
}

const std::vector<std::int16_t>* AudioLibrary::samples(std::string_view clip) const {
  auto it = defs_.find(clip);
  if (it == defs_.end()) return nullptr;
  auto c = cache_.find(clip);
  if (c == cache_.end()) {
    auto pcm = it->second.music ? synth::renderMusic(it->second.json, kSampleRate)
                                : synth::renderEffect(it->second.json, kSampleRate);
    c = cache_.emplace(std::string(clip), std::move(pcm)).first;
  }
  return &c->second;
}

void AudioLibrary::synthesizeAll() const {
  for (const auto& [name, def] : defs_)
    samples(name);
}

const std::vector<std::string>* AudioLibrary::group(std::string_view name) const {
  auto it = groups_.find(name);
  return it == groups_.end() ? nullptr : &it->second;
}

std::vector<std::string> AudioLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [n, d] : defs_)
    out.push_back(n);
  return out;
}

}  // namespace eng
