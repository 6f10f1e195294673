// The shipped sound data defines every clip and group the game plays, each well enough for the
// synthesiser to make it; the loader skips malformed entries.

#include <gtest/gtest.h>

#include <set>

#include "core/SoundClips.h"
#include "core/SoundNames.h"
#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"

namespace {

using core::SoundClips;

// Checks the shipped sound data both as the game loads it, through SoundClips, and as raw JSON,
// for fields such as the wave, the envelope and the notes. The raw document is parsed once and
// kept for the rest of the run. A document that fails to load becomes a null value, which the test
// of the definitions rejects before it looks at any clip. The last test gives the loader a small
// document with broken entries instead.
const eng::Json& shippedDoc() {
  static const eng::Json doc = eng::resources::loadJson("sound/catalogue").value_or(eng::Json());
  return doc;
}

TEST(ShippedSoundClips, DefineEveryNameTheGamePlays) {
  const std::optional<SoundClips> lib = SoundClips::load();
  ASSERT_TRUE(lib);
  for (std::string_view name : core::sound::kEffects)
    EXPECT_NE(lib->find(name), nullptr) << name;
  for (std::string_view name : core::sound::kMusic) {
    EXPECT_NE(lib->find(name), nullptr) << name;
    // Read from the raw document, where a missing loop flag counts as false, so each piece of
    // music must state it.
    EXPECT_TRUE(shippedDoc()["clips"][std::string(name)].value("loop", false)) << name;
  }
  for (std::string_view name : core::sound::kRandomGroups) {
    const core::ClipGroup* group = lib->findGroup(name);
    ASSERT_NE(group, nullptr) << name;
    // With fewer than two members a random pick would have nothing to choose between.
    EXPECT_GE(group->clips.size(), 2u) << name;
    for (const std::string& member : group->clips)
      EXPECT_NE(lib->find(member), nullptr) << name << " names " << member;
  }
}

TEST(ShippedSoundClips, EveryDefinitionIsCompleteAndDistinct) {
  const eng::Json& clips = shippedDoc()["clips"];
  ASSERT_TRUE(clips.is_object());
  const std::set<std::string> waves{"sine", "square", "triangle", "saw", "noise"};
  std::set<std::string> seen;
  for (const auto& [name, def] : clips.items()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(def.is_object());
    EXPECT_TRUE(waves.count(def.value("wave", std::string())));
    const double duration = def.value("duration", 0.0);
    EXPECT_GT(duration, 0);
    ASSERT_TRUE(def.contains("envelope"));
    const eng::Json& env = def["envelope"];
    ASSERT_TRUE(env.is_array() && env.size() == 4);
    for (const auto& v : env)
      EXPECT_TRUE(v.is_number() && v.get<double>() >= 0);
    EXPECT_LE(env[2].get<double>(), 1.0);  // sustain is a level
    if (def.contains("notes")) {
      ASSERT_TRUE(def["notes"].is_array() && !def["notes"].empty());
      // A clip made of notes must last as long as its notes together: 8 notes of 0.25 s need a
      // duration of 2. A missing note length counts as 0 and fails, since the duration has to be
      // positive.
      EXPECT_NEAR(duration, def["notes"].size() * def.value("note", 0.0), 1e-3);
    } else {
      ASSERT_TRUE(def.contains("freq") && def["freq"].size() == 2);
      EXPECT_GT(def["freq"][0].get<double>(), 0);
      EXPECT_GT(def["freq"][1].get<double>(), 0);
    }
    // A clip without a gain is judged as 0.7, so leaving the field out is allowed.
    const double gain = def.value("gain", 0.7);
    EXPECT_GT(gain, 0);
    EXPECT_LE(gain, 1);
    // The dump holds the definition without the clip's name, so two names with the same definition
    // collide and the insert reports false.
    EXPECT_TRUE(seen.insert(def.dump()).second) << "same sound as another clip";
  }
}

TEST(SoundClipsLoader, SkipsMalformedEntries) {
  eng::testing::LogCapture logs;
  const SoundClips lib = SoundClips::fromJson(eng::Json::parse(R"({
    "clips": {
      "ok": {"wave": "sine", "duration": 0.25},
      "no_duration": {"wave": "sine"},
      "zero": {"duration": 0},
      "text": {"duration": "long"},
      "not_an_object": 3
    },
    "groups": {
      "good": ["ok", 7, "missing"],
      "empty": [],
      "not_a_list": "ok"
    }
  })"));
  ASSERT_EQ(lib.clips.size(), 1u);
  EXPECT_EQ(lib.clips[0].name, "ok");
  EXPECT_FLOAT_EQ(lib.clips[0].length, 0.25f);
  ASSERT_EQ(lib.groups.size(), 1u);
  // The number 7 is dropped because it is not a name, but "missing" stays although no such clip
  // exists. The loader does not match members against the clips, so a group it returns can still
  // name an unknown one.
  EXPECT_EQ(lib.groups[0].clips, (std::vector<std::string>{"ok", "missing"}));
  EXPECT_EQ(logs.count("left out"), 6);
  // A document that is not an object gives an empty library instead of an error.
  EXPECT_TRUE(SoundClips::fromJson(eng::Json::array()).clips.empty());
}

}  // namespace
