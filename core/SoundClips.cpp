/*
 * Turns a JSON document into lists of clips and groups, and looks them up by name. Parsing drops a
 * bad entry and goes on, so one mistake costs only that sound; load() differs only in fetching the
 * document first.
 */
#include "core/SoundClips.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace core {

SoundClips SoundClips::fromJson(const eng::Json& doc) {
  SoundClips out;
  if (!doc.is_object()) {
    eng::log::warning("sound clips: the document is not an object");
    return out;
  }
  if (auto clips = doc.find("clips"); clips != doc.end() && clips->is_object()) {
    for (const auto& [name, def] : clips->items()) {
      // Staying at 0 sends a missing or non-numeric duration down the same path as a zero or
      // negative one.
      double duration = 0;
      if (def.is_object() && def.contains("duration") && def.at("duration").is_number())
        duration = def.at("duration").get<double>();
      if (duration <= 0) {
        eng::log::warning("sound clip \"{}\" has no positive duration and is left out", name);
        continue;
      }
      out.clips.push_back({name, static_cast<float>(duration)});
    }
  }
  if (auto groups = doc.find("groups"); groups != doc.end() && groups->is_object()) {
    for (const auto& [name, members] : groups->items()) {
      ClipGroup g{name, {}};
      if (members.is_array())
        for (const auto& m : members)
          if (m.is_string()) g.clips.push_back(m.get<std::string>());
      // Members that are not strings have been dropped by now. Names are not checked against the
      // clips, so a group may name an unknown one.
      if (g.clips.empty()) {
        eng::log::warning("sound group \"{}\" names no clip and is left out", name);
        continue;
      }
      out.groups.push_back(std::move(g));
    }
  }
  return out;
}

std::optional<SoundClips> SoundClips::load(std::string_view resource) {
  std::optional<eng::Json> doc = eng::resources::loadJson(resource);
  if (!doc) return std::nullopt;
  return fromJson(*doc);
}

const AudioClip* SoundClips::find(std::string_view name) const {
  // The first match wins, and the pointer is valid only while the vector is unchanged.
  for (const AudioClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

const ClipGroup* SoundClips::findGroup(std::string_view name) const {
  for (const ClipGroup& g : groups)
    if (g.name == name) return &g;
  return nullptr;
}

}  // namespace core
