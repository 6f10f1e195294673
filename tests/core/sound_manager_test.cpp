// Sound playback: effect sources, the music source, the player's switches and cross-fades,
// against the silent recording device.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "core/AudioSource.h"
#include "core/NullAudioDevice.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "testutil/Live.h"

namespace {

using core::AudioSource;
using core::NullAudioDevice;
using core::SoundClips;
using core::SoundManager;

// Runs SoundManager on a device that records what is played, with a small set of clips whose
// lengths suit the tests: "long" stays busy throughout, and the group "broken" names a clip that
// does not exist. Entering a scene builds a new manager. Main starts the lobby music and the other
// scene starts none, so a test chooses its scene by whether it needs a music source. Effects
// borrow from the manager's sources while music keeps one to itself, and stepping the engine moves
// clips and fades forward.
SoundClips testClips() {
  SoundClips lib;
  lib.clips = {{"bgm_lobby", 8},  {"bgm_T1", 6},     {"hit", 0.5f}, {"swing_1", 0.3f},
               {"swing_2", 0.3f}, {"swing_3", 0.3f}, {"long", 30}};
  lib.groups = {{"swing", {"swing_1", "swing_2", "swing_3"}}, {"broken", {"no_such_clip"}}};
  return lib;
}

constexpr int kMain = 1;
constexpr int kOther = 3;

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() : engine(7) {
    // Both scenes get the same manager and clips, so a difference in behaviour comes from the
    // scene alone.
    for (int index : {kMain, kOther})
      engine.addScene(index, index == kMain ? "Main" : "Other", [this](eng::World& w) {
        w.createObject("SoundManager").addComponent<SoundManager>(&device, testClips());
      });
  }
  // Loading a scene replaces the manager, so a reference from an earlier call must not be used
  // after the next one.
  SoundManager& enter(int scene) {
    engine.loadSceneNow(scene);
    return testutil::live(SoundManager::instance());
  }
  NullAudioDevice device;  // outlives the engine's managers
  eng::testing::TestEngine engine;
};

TEST_F(SoundManagerTest, MainStartsTheLobbyMusicOnItsOwnSource) {
  SoundManager& sound = enter(kMain);
  ASSERT_EQ(sound.audios().size(), 20u);
  ASSERT_NE(sound.bgm(), nullptr);
  EXPECT_TRUE(sound.bgm()->isPlaying());
  EXPECT_EQ(sound.bgm()->clip()->name, "bgm_lobby");
  EXPECT_TRUE(sound.bgm()->loop());
  EXPECT_FLOAT_EQ(sound.bgm()->volume(), 1.0f);
  EXPECT_FALSE(sound.bgm()->mute());
}

TEST_F(SoundManagerTest, TheMusicSwitchMutesTheLobbyMusic) {
  struct Case {
    std::optional<bool> stored;
    bool muted;
  };
  // The switch is stored before the scene is entered, because the manager applies it when it
  // starts the music. A missing key counts as on, like a stored true.
  for (const Case& c : {Case{std::nullopt, false}, Case{true, false}, Case{false, true}}) {
    if (c.stored)
      engine.prefs().setBool("BGM", *c.stored);
    else
      engine.prefs().deleteKey("BGM");
    SoundManager& sound = enter(kMain);
    ASSERT_NE(sound.bgm(), nullptr);
    EXPECT_EQ(sound.bgm()->mute(), c.muted);
    EXPECT_TRUE(sound.bgm()->isPlaying());  // muted music still runs
  }
}

TEST_F(SoundManagerTest, OtherScenesStartNoMusic) {
  SoundManager& sound = enter(kOther);
  EXPECT_EQ(sound.bgm(), nullptr);
  EXPECT_TRUE(device.played().empty());
}

TEST_F(SoundManagerTest, WithEverySourceBusyAFurtherEffectIsDropped) {
  SoundManager& sound = enter(kOther);
  std::set<AudioSource*> used;
  // Time does not advance in this loop, so each "long" clip is still playing when the next is
  // asked for. The set then shows that twenty different sources were handed out. After that, all
  // three ways to play an effect must return null and leave what is already playing alone.
  for (int i = 0; i < 20; ++i) {
    AudioSource* s = sound.Play("long");
    ASSERT_NE(s, nullptr) << i;
    used.insert(s);
  }
  EXPECT_EQ(used.size(), 20u);
  device.clearPlayed();
  EXPECT_EQ(sound.Play("hit"), nullptr);
  EXPECT_EQ(sound.PlayRandom("swing", false), nullptr);
  EXPECT_EQ(sound.PlayOnlyOnce("hit", false), nullptr);
  EXPECT_TRUE(device.played().empty());
}

TEST_F(SoundManagerTest, TheMusicSourceIsNeverLentForEffectsEvenWhileStopped) {
  SoundManager& sound = enter(kMain);
  AudioSource* music = sound.bgm();
  sound.StopBGM();
  ASSERT_FALSE(music->isPlaying());
  // One of the 20 sources belongs to the music, which leaves 19 for effects. Stopped music looks
  // idle, so the manager has to exclude its source by identity and not by whether it is playing.
  for (int i = 0; i < 19; ++i) {
    AudioSource* s = sound.Play("long");
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s, music);
  }
  EXPECT_EQ(sound.Play("hit"), nullptr);
}

TEST_F(SoundManagerTest, EffectVolumeDefaultsWhenTheCallerGivesNone) {
  SoundManager& sound = enter(kOther);
  // A volume of 0 or below means that the caller gave none, and 0.8 is used, so an effect cannot
  // be made silent by passing 0. Stopping each source frees it for the next case.
  for (auto [asked, used] : {std::pair{0.0f, 0.8f}, {-1.0f, 0.8f}, {0.5f, 0.5f}, {1.0f, 1.0f}}) {
    AudioSource* s = sound.Play("hit", false, 1, asked);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume(), used) << asked;
    sound.Stop(s);
  }
  AudioSource* s = sound.Play("hit", true, 1.5f, -1);
  EXPECT_TRUE(s->loop());
  EXPECT_FLOAT_EQ(s->pitch(), 1.5f);
}

TEST_F(SoundManagerTest, TheEffectSwitchSilencesEffectsButNotMusic) {
  engine.prefs().setBool("SFX", false);
  SoundManager& sound = enter(kMain);
  EXPECT_TRUE(sound.bgm()->isPlaying());
  EXPECT_EQ(sound.Play("hit"), nullptr);
  EXPECT_EQ(sound.PlayRandom("swing", false), nullptr);
  EXPECT_EQ(sound.PlayOnlyOnce("hit", false), nullptr);
  sound.PlayBGM("bgm_T1");
  EXPECT_EQ(sound.bgm()->clip()->name, "bgm_T1");

  // The stored switch is read at each play, so turning it on takes effect without a new scene.
  // SFXMute is a second switch, and it silences effects even while the stored one is on.
  engine.prefs().setBool("SFX", true);
  EXPECT_NE(sound.Play("hit"), nullptr);
  sound.SFXMute = true;
  EXPECT_EQ(sound.Play("hit"), nullptr);
}

TEST_F(SoundManagerTest, UnknownNamesPlayNothing) {
  SoundManager& sound = enter(kOther);
  AudioSource* s = sound.Play("no_such_clip");
  ASSERT_NE(s, nullptr);  // the free source comes back, unplayed
  EXPECT_FALSE(s->isPlaying());
  // The source was returned without being started, so it is still free, and the following calls
  // get the same one.
  EXPECT_EQ(sound.PlayRandom("no_such_group", false), s);
  EXPECT_EQ(sound.PlayRandom("broken", false), s);  // a group of unknown clips
  sound.PlayBGM("no_such_music");
  // Asking for unknown music still sets up a music source, which is why bgm() can be dereferenced
  // here, but nothing plays on it.
  EXPECT_FALSE(sound.bgm()->isPlaying());
  sound.Stop("no_such_clip");
  EXPECT_TRUE(device.played().empty());
}

TEST_F(SoundManagerTest, RandomGroupsPickEachMemberUniformly) {
  SoundManager& sound = enter(kOther);
  std::map<std::string, int> picks;
  for (int i = 0; i < 600; ++i) {
    AudioSource* s = sound.PlayRandom("swing", false);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 0.8f);
    ++picks[s->clip()->name];
    // Without this the sources would run out after 20 picks, since no time passes in the loop.
    sound.Stop(s);
  }
  ASSERT_EQ(picks.size(), 3u);
  for (const auto& [name, n] : picks) {
    // 600 picks over three clips give about 200 each, with a standard deviation near 11.5. The
    // limits lie 60 away, about five deviations, so only a real bias falls outside them.
    EXPECT_GT(n, 140) << name;
    EXPECT_LT(n, 260) << name;
  }
}

TEST_F(SoundManagerTest, RandomPicksFollowTheWorldSeed) {
  auto picks = [](std::uint64_t seed) {
    // Declared before the engine so that it is destroyed after it, as the manager's sources use
    // the device.
    NullAudioDevice dev;
    eng::testing::TestEngine run(seed);
    run.addScene(3, "Other", [&](eng::World& w) {
      w.createObject("SoundManager").addComponent<SoundManager>(&dev, testClips());
    });
    run.loadSceneNow(3);
    std::string seq;
    for (int i = 0; i < 12; ++i) {
      AudioSource* s = testutil::live(SoundManager::instance()).PlayRandom("swing", false);
      // The last character of the clip name is its number, so twelve picks become a string of
      // digits that can be compared in one step.
      seq += s->clip()->name.back();
      testutil::live(SoundManager::instance()).Stop(s);
    }
    return seq;
  };
  EXPECT_EQ(picks(11), picks(11));
  EXPECT_NE(picks(11), picks(12));
}

// While the clip is still playing, a second call returns the same source and the device records no
// new play. Once the clip has ended its source still holds it, so the next call starts it again
// there and does not take another source.
TEST_F(SoundManagerTest, PlayOnlyOnceReusesTheSourceHoldingTheClip) {
  SoundManager& sound = enter(kOther);
  AudioSource* first = sound.PlayOnlyOnce("hit", false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(sound.PlayOnlyOnce("hit", false), first);
  EXPECT_EQ(device.played().size(), 1u);

  engine.stepSeconds(1);  // the clip (0.5 s) ends and stays loaded
  ASSERT_FALSE(first->isPlaying());
  EXPECT_EQ(sound.PlayOnlyOnce("hit", false), first);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_EQ(device.played().size(), 2u);
}

TEST_F(SoundManagerTest, AnEffectThatEndsFreesItsSource) {
  SoundManager& sound = enter(kOther);
  AudioSource* s = sound.Play("hit");
  engine.stepSeconds(0.3);
  EXPECT_TRUE(s->isPlaying());
  // At 0.3 s the 0.5 s clip is still running, so a second request must get a different source. At
  // 0.8 s the first clip is over and its source is lent again.
  EXPECT_NE(sound.Play("hit"), s);
  engine.stepSeconds(0.5);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(sound.Play("hit"), s);
}

// With two looping copies of one clip, a stop by name ends only the first and leaves the second
// running. The stopped source also loses its clip, so a later search by name no longer finds it.
TEST_F(SoundManagerTest, StopByNameTakesTheClipOutOfTheFirstSourceHoldingIt) {
  SoundManager& sound = enter(kOther);
  AudioSource* a = sound.Play("hit", true, 1, -1);
  AudioSource* b = sound.Play("hit", true, 1, -1);
  sound.Stop("hit");
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(a->clip(), nullptr);
  EXPECT_TRUE(b->isPlaying());
}

TEST_F(SoundManagerTest, MusicOperationsActOnTheMusicSource) {
  SoundManager& sound = enter(kMain);
  AudioSource* music = sound.bgm();
  sound.PauseBGM();
  EXPECT_FALSE(music->isPlaying());
  sound.ResumeBGM();
  EXPECT_TRUE(music->isPlaying());
  sound.MuteBGM(true);
  // The second argument is the start position in seconds, here 2.5 into a clip of 6. The new music
  // takes over the existing source, which is why a mute set earlier still holds.
  sound.PlayBGM("bgm_T1", 2.5f);
  EXPECT_EQ(sound.bgm(), music);
  EXPECT_EQ(music->clip()->name, "bgm_T1");
  EXPECT_FLOAT_EQ(music->time(), 2.5f);
  EXPECT_TRUE(music->mute());  // PlayBGM keeps the mute flag
}

// The music source does not exist before the first music is played, so each of these calls has to
// cope with its absence. MuteBGM does not create one either.
TEST_F(SoundManagerTest, MusicOperationsBeforeAnyMusicDoNothing) {
  SoundManager& sound = enter(kOther);
  sound.StopBGM();
  sound.PauseBGM();
  sound.ResumeBGM();
  sound.MuteBGM(true);
  EXPECT_EQ(sound.bgm(), nullptr);
  EXPECT_TRUE(device.played().empty());
}

// The fade takes one second down and one second up. At 0.5 s the old music is at half volume; at
// 1.25 s the clip has been exchanged and the new one is a quarter of the way up; at 2.25 s it is
// at full volume. The tolerance of 0.05 allows for volume changing in frame-sized steps.
TEST_F(SoundManagerTest, ChangeBGMFadesOutThenIn) {
  SoundManager& sound = enter(kMain);
  engine.step();
  sound.ChangeBGM("bgm_T1");
  engine.stepSeconds(0.5);
  EXPECT_NEAR(sound.bgm()->volume(), 0.5f, 0.05f);
  EXPECT_EQ(sound.bgm()->clip()->name, "bgm_lobby");
  engine.stepSeconds(0.75);
  EXPECT_EQ(sound.bgm()->clip()->name, "bgm_T1");
  EXPECT_NEAR(sound.bgm()->volume(), 0.25f, 0.05f);
  engine.stepSeconds(1);
  EXPECT_FLOAT_EQ(sound.bgm()->volume(), 1.0f);

  // A newer change replaces a running one.
  sound.ChangeBGM("bgm_lobby");
  engine.stepSeconds(0.5);
  sound.ChangeBGM("bgm_T1");
  // Long enough for a complete fade of 2 s from the second call. If the earlier change to the
  // lobby music were still running, it could swap its clip or volume in during this time.
  engine.stepSeconds(2.2);
  EXPECT_EQ(sound.bgm()->clip()->name, "bgm_T1");
  EXPECT_FLOAT_EQ(sound.bgm()->volume(), 1.0f);
}

TEST_F(SoundManagerTest, EachLoadOfMainMakesANewManager) {
  // Kept only as an address to compare. The second load destroys the manager behind it.
  SoundManager* first = &enter(kMain);
  EXPECT_EQ(SoundManager::instance(), first);
  SoundManager* second = &enter(kMain);
  EXPECT_EQ(SoundManager::instance(), second);
  EXPECT_EQ(engine.world().findComponents<SoundManager>(true).size(), 1u);
  EXPECT_EQ(device.sourceCount(), 20);  // the old manager's sources went with it
}

// Uses neither a device nor clips from the test, so it covers the path where the manager supplies
// both itself. The lobby music and a random attack sound must then come from the shipped data, and
// the effect must end within 2 s.
TEST(SoundManagerDefaults, RunsOnItsOwnSilentDeviceAndTheShippedClips) {
  eng::testing::TestEngine run;
  run.addScene(1, "Main",
               [](eng::World& w) { w.createObject("SoundManager").addComponent<SoundManager>(); });
  run.loadSceneNow(1);
  SoundManager& sound = testutil::live(SoundManager::instance());
  ASSERT_NE(sound.bgm(), nullptr);
  EXPECT_EQ(sound.bgm()->clip()->name, "bgm_lobby");
  AudioSource* s = sound.PlayRandom("player_attack_hit", false);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isPlaying());
  run.stepSeconds(2);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
