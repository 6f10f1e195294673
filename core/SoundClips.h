#pragma once
// The game's sound clips and random clip groups, read from data/sound/clips.json (whose header
// describes the format). The sound code needs each clip's name and length; the synthesiser of
// the audio back end reads the rest of each definition from the same file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AudioClip.h"
#include "engine/core/Json.h"

namespace core {

// A named group of clips, one of which is picked at random when the group is played.
struct ClipGroup {
  std::string name;
  std::vector<std::string> clips;
};

struct SoundClips {
  std::vector<AudioClip> clips;
  std::vector<ClipGroup> groups;

  // Entries that are not well formed are skipped with a warning.
  static SoundClips fromJson(const eng::Json& doc);
  // nullopt (logged) when the resource is missing or not JSON.
  static std::optional<SoundClips> load(std::string_view resource = "sound/catalogue");

  const AudioClip* find(std::string_view name) const;
  const ClipGroup* findGroup(std::string_view name) const;
};

}  // namespace core
