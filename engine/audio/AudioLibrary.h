#pragma once
// Every clip is synthesised from a definition in data/sound/: effects from layers of tones,
// noise and sweeps with an envelope (clips.json), music from note sequences (music.json).
// Named groups list clips for random choice. Samples are made when first needed and kept;
// synthesizeInBackground() makes them all ahead on a worker, music first, so a first play
// rarely waits. samples() may be called from any thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace eng {

namespace thread {
class WorkerPool;
}

class AudioLibrary {
 public:
  static constexpr int kSampleRate = 44100;

  AudioLibrary();
  // Stops the background synthesis after the clip it is on.
  ~AudioLibrary();
  AudioLibrary(const AudioLibrary&) = delete;
  AudioLibrary& operator=(const AudioLibrary&) = delete;

  bool loadFromData();
  // {"clips": {...}, "music": {...}, "groups": {...}}; later definitions replace earlier ones.
  // A definition with a bad value is skipped with a warning naming `file` and the field.
  void loadDefinitions(const Json& doc, std::string_view file = "sound/clips");

  bool has(std::string_view clip) const { return defs_.find(clip) != defs_.end(); }
  bool isMusic(std::string_view clip) const;
  // Seconds; nullopt for an unknown clip.
  std::optional<float> duration(std::string_view clip) const;
  // Mono 16-bit samples at kSampleRate; nullptr for an unknown clip.
  // Waits when the worker is making this very clip.
  const std::vector<std::int16_t>* samples(std::string_view clip) const;
  void synthesizeAll() const;
  // Once the definitions are loaded; loading more stops it first.
  void synthesizeInBackground();
  // Clips whose samples are made (for tests).
  std::size_t synthesizedCount() const;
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
  const std::vector<std::int16_t>* make(const std::string& name, const Def& def) const;
  void stopBackground();

  std::map<std::string, std::vector<std::string>, std::less<>> groups_;
  // Guards cache_ and making_; map nodes stay put, so handed-out samples stay valid.
  mutable std::mutex mutex_;
  mutable std::condition_variable made_;
  mutable std::map<std::string, std::vector<std::int16_t>, std::less<>> cache_;
  mutable std::set<std::string, std::less<>> making_;
  std::atomic<bool> stopping_{false};
  std::unique_ptr<thread::WorkerPool> worker_;
};

}  // namespace eng
