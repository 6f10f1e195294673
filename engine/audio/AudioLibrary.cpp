/*
 * Keeps clip definitions by name and renders each to samples the first time it is asked for.
 * Loading fills the definitions and groups; samples(), synthesizeAll() and the background worker
 * all go through make(), which lets one thread render a clip while others wait for it. The mutex
 * covers the sample cache and the set of clips being made, not lookups in the definitions, so
 * definitions must not be loaded while another thread reads them.
 */
#include "engine/audio/AudioLibrary.h"

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/thread/WorkerPool.h"
#include "engine/util/JsonRead.h"

namespace eng {

AudioLibrary::AudioLibrary() = default;

AudioLibrary::~AudioLibrary() {
  stopBackground();
}

// The flag goes up before the pool is destroyed, so queued tasks skip their clip, and down again
// afterwards, so a later pool does its work.
void AudioLibrary::stopBackground() {
  if (!worker_) return;
  stopping_ = true;
  worker_.reset();  // the tasks left see stopping_ and return at once
  stopping_ = false;
}

// Succeeds when at least one of the two files loads.
bool AudioLibrary::loadFromData() {
  bool any = false;
  for (const char* file : {"sound/clips", "sound/music"})
    if (auto doc = resources::loadJson(file)) {
      loadDefinitions(*doc, file);
      any = true;
    }
  if (!any) log::error("sound definitions are missing (sound/clips, sound/music)");
  return any;
}

void AudioLibrary::loadDefinitions(const Json& doc, std::string_view file) {
  // Done before locking: the worker needs the same mutex to finish its clip, and its tasks hold
  // references to entries that are about to be replaced.
  stopBackground();
  std::lock_guard lock(mutex_);
  const json::Reader r{std::string(file), &doc};
  // One bad clip or group is skipped with a warning; the others still play.
  const auto each = [&](const char* section, auto&& add) {
    for (const auto& item : r.object(doc, section).items()) {
      try {
        add(item.key(), item.value());
      } catch (const json::DataError& e) {
        log::warning("sound \"{}\" is skipped: {}", item.key(), e.what());
      }
    }
  };
  for (const bool music : {false, true})
    each(music ? "music" : "clips", [&](const std::string& name, const Json& def) {
      // Measured before anything is stored, so a definition that throws here leaves an earlier one
      // of the same name in place.
      const float seconds = music ? synth::musicSeconds(def, r) : synth::effectSeconds(def, r);
      defs_[name] = {def, music, seconds};
      // Samples of the replaced definition are dropped, and the next request renders the new one.
      cache_.erase(name);
    });
  each("groups", [&](const std::string& name, const Json& list) {
    if (!list.is_array()) r.fail(list, "a group must be an array of clip names");
    // Filled aside and moved in at the end, so a bad name in the list leaves an earlier group
    // untouched.
    std::vector<std::string> names;
    for (const Json& n : list)
      names.push_back(r.text(n));
    groups_[name] = std::move(names);
  });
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
  return make(it->first, it->second);
}

const std::vector<std::int16_t>* AudioLibrary::make(const std::string& name, const Def& def) const {
  std::unique_lock lock(mutex_);
  // One thread makes a clip; another asking for it meanwhile waits for that one.
  made_.wait(lock, [&] { return !making_.contains(name); });
  // Checked after the wait as well as for a first call: the thread waited for has usually just
  // stored the clip.
  if (auto c = cache_.find(name); c != cache_.end()) return &c->second;
  making_.insert(name);
  // Rendering runs unlocked, so other clips can be fetched or made at the same time.
  lock.unlock();
  std::vector<std::int16_t> pcm;
  try {
    // Checked when loaded: the definitions kept here render without a fault.
    pcm = def.music ? synth::renderMusic(def.json, kSampleRate)
                    : synth::renderEffect(def.json, kSampleRate);
  } catch (...) {
    lock.lock();
    // The name must come off the set on failure too, or threads waiting for this clip would never
    // wake; one of them then tries the rendering itself.
    making_.erase(name);
    lock.unlock();
    made_.notify_all();
    throw;
  }
  lock.lock();
  making_.erase(name);
  const auto* out = &cache_.emplace(name, std::move(pcm)).first->second;
  lock.unlock();
  made_.notify_all();
  return out;
}

void AudioLibrary::synthesizeAll() const {
  for (const auto& [name, def] : defs_)
    make(name, def);
}

// Tasks keep references to map entries, which stay valid because loading stops the worker first.
void AudioLibrary::synthesizeInBackground() {
  stopBackground();
  worker_ = std::make_unique<thread::WorkerPool>(1, "audio synthesis");
  // Music first: it is the longest to make and starts with the scene.
  for (const bool music : {true, false})
    for (const auto& entry : defs_)
      if (entry.second.music == music)
        worker_->post([this, &entry] {
          if (!stopping_) make(entry.first, entry.second);
        });
}

std::size_t AudioLibrary::synthesizedCount() const {
  std::lock_guard lock(mutex_);
  return cache_.size();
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
