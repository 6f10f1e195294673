#pragma once
// Every clip is synthesised from a definition in data/sound/: effects from layers of tones,
// noise and sweeps with an envelope (clips.json), music from note sequences (music.json).
// Named groups list clips for random choice. Samples are made when first needed, or all at
// once by synthesizeAll() at start.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace eng {

class AudioLibrary {
 public:
  static constexpr int kSampleRate = 44100;

  bool loadFromData();
  // {"clips": {...}, "music": {...}, "groups": {...}}; later definitions replace earlier ones.
  void loadDefinitions(const Json& doc);

  bool has(std::string_view clip) const { return defs_.find(clip) != defs_.end(); }
  bool isMusic(std::string_view clip) const;
  // Seconds; nullopt for an unknown clip.
  std::optional<float> duration(std::string_view clip) const;
  // Mono 16-bit samples at kSampleRate; nullptr for an unknown clip.
  const std::vector<std::int16_t>* samples(std::string_view clip) const;
  void synthesizeAll() const;
  // The clips of a named group; nullptr when there is no such group.
  const std::vector<std::string>* group(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  struct Def {
    Json json;
    bool music = false;
    float seconds = 0;
  };
  std::map<std::string, Def, std::less<>> defs_;
  std::map<std::string, std::vector<std::string>, std::less<>> groups_;
  mutable std::map<std::string, std::vector<std::int16_t>, std::less<>> cache_;
};

}  // namespace eng
