// Audio sources, voice accounting and timing with the silent back end, and the synthesiser.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

namespace eng {
namespace {

// Clip lengths the tests count on: blip 0.5 s, boom 1 s, tune 2 s.
const Json kSounds = Json::parse(R"({
  "clips": {
    "blip": {"layers": [{"wave": "square", "freq": 880, "duration": 0.5}]},
    "boom": {"layers": [{"wave": "noise", "freq": [2000, 100], "duration": 1.0},
                        {"wave": "sine", "freq": 60, "duration": 0.8, "start": 0.2}]}
  },
  "music": {"tune": {"tempo": 120, "tracks": [{"notes": "C4:1 E4:1 G4:2"}]}},
  "groups": {"hits": ["blip", "boom"]}
})");

// Runs an AudioSystem on the silent back end as a service of the test engine, so that stepping the
// engine also moves audio time. Tests act through sources and then read what reached the back end.
struct Audio : ::testing::Test {
  testing::TestEngine t;
  // Not owned: the audio system holds the back end, so this pointer is good for as long as that
  // system lives.
  NullAudioBackend* backend = nullptr;
  std::unique_ptr<AudioSystem> audio;
  void SetUp() override {
    auto b = std::make_unique<NullAudioBackend>();
    // Taken before the move below, which leaves b empty.
    backend = b.get();
    auto lib = std::make_unique<AudioLibrary>();
    lib->loadDefinitions(kSounds);
    // The 3 in the configuration is the number of effect voices; the tests on full channels depend
    // on it.
    audio =
        std::make_unique<AudioSystem>(t.world(), std::move(b), std::move(lib), AudioConfig{3, 1});
    t.engine().addService(*audio);
  }
  // The engine was given a reference, and audio is destroyed before t because it is declared
  // later. Removing the service here keeps the engine from holding a dead one.
  void TearDown() override { t.engine().removeService(*audio); }
  // Makes a new object per call, named after the clip, so sources of the same clip are independent
  // and use separate voices.
  AudioSource& source(const char* clip, AudioChannel ch = AudioChannel::Effect) {
    auto& s = t.world().createObject(clip).addComponent<AudioSource>();
    s.setClip(clip);
    s.setChannel(ch);
    return s;
  }
};

TEST_F(Audio, PlaysAreRecordedByClipNameAndEndOnTime) {
  auto& s = source("blip");
  s.setVolume(0.5f);
  s.play();
  ASSERT_EQ(backend->plays().size(), 1u);
  EXPECT_EQ(backend->plays()[0].start.clip, "blip");
  EXPECT_FLOAT_EQ(backend->plays()[0].start.volume, 0.5f);
  EXPECT_TRUE(s.isPlaying());
  t.stepSeconds(0.3);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.playbackTime(), 0.3f, 0.02f);
  // 0.3 + 0.25 = 0.55 s is past the 0.5 s of the blip, so the source stops by itself and gives
  // back its voice.
  t.stepSeconds(0.25);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio->activeVoices(AudioChannel::Effect), 0);
  EXPECT_TRUE(backend->active().empty());
}

TEST_F(Audio, UnknownClipsAreIgnoredSilently) {
  auto& s = source("no_such_clip");
  s.play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(backend->plays().empty());
  EXPECT_FALSE(t.logs().contains("no_such_clip"));
}

TEST_F(Audio, ChannelsHaveTheirOwnVoicesAndAFullChannelDropsThePlay) {
  std::vector<AudioSource*> fx;
  // One play more than there are effect voices; the last is dropped and does not push out an
  // earlier one.
  for (int i = 0; i < 4; ++i) {
    fx.push_back(&source("blip"));
    fx.back()->play();
  }
  EXPECT_EQ(audio->activeVoices(AudioChannel::Effect), 3);
  EXPECT_FALSE(fx[3]->isPlaying());  // no free effect voice
  auto& music = source("tune", AudioChannel::Music);
  music.setLoop(true);
  music.play();
  EXPECT_TRUE(music.isPlaying());  // music has its own voice
  EXPECT_EQ(audio->activeVoices(AudioChannel::Music), 1);
  fx[0]->stop();
  // The dropped play was not queued: the source has to be played again once a voice is free.
  fx[3]->play();
  EXPECT_TRUE(fx[3]->isPlaying());
  fx[1]->pause();  // a paused source keeps its voice
  EXPECT_EQ(audio->activeVoices(AudioChannel::Effect), 3);
  EXPECT_TRUE(backend->paused(backend->plays()[1].voice));
}

TEST_F(Audio, PauseResumeLoopPitchAndOffsetKeepTime) {
  auto& s = source("blip");
  s.play();
  t.stepSeconds(0.2);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  // Longer than the whole clip, so a pause that let time run on would show in the playback time.
  t.stepSeconds(1);
  EXPECT_NEAR(s.playbackTime(), 0.2f, 0.02f);
  s.unPause();
  // 0.2 s before the pause and 0.35 s after it make 0.55 s, just over the clip's 0.5 s.
  t.stepSeconds(0.35);
  EXPECT_FALSE(s.isPlaying());

  auto& fast = source("blip");
  fast.setPitch(2);  // twice as fast: over in a quarter second
  fast.play();
  t.stepSeconds(0.27);
  EXPECT_FALSE(fast.isPlaying());

  auto& music = source("tune", AudioChannel::Music);  // 4 beats at 120 bpm: 2 s
  music.setLoop(true);
  // Set before play(), this becomes the start offset handed to the back end.
  music.setPlaybackTime(1.5f);
  music.play();
  EXPECT_FLOAT_EQ(backend->plays().back().start.offset, 1.5f);
  // From 1.5 s the first pass has 0.5 s left; the other 0.25 s belongs to the second pass.
  t.stepSeconds(0.75);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.playbackTime(), 0.25f, 0.02f);
  // Past the first (late) pass the loop starts again from the beginning.
  EXPECT_FLOAT_EQ(backend->plays().back().start.offset, 0);
  // Muting reaches the voice that is already sounding, while the source goes on playing.
  music.setMute(true);
  EXPECT_FLOAT_EQ(backend->active().at(backend->plays().back().voice).volume, 0);
  music.stop();
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(Audio, ASuspendedApplicationSilencesEveryVoiceAndKeepsWhatTheGamePaused) {
  auto& playing = source("blip");
  auto& held = source("boom");
  playing.play();
  held.play();
  held.pause();
  // Voice numbers are kept because the checks below ask the back end about each voice, not the
  // source about its own state.
  const int a = backend->plays()[0].voice, b = backend->plays()[1].voice;
  // Two reasons for silence are kept apart here: the suspension and the game's own pause. A voice
  // sounds when neither holds, so ending the suspension must not wake the held source.
  audio->setSuspended(true);
  EXPECT_TRUE(backend->paused(a));
  EXPECT_TRUE(backend->paused(b));
  held.unPause();
  EXPECT_TRUE(backend->paused(b)) << "nothing sounds while suspended";
  held.pause();
  auto& late = source("blip");
  // A play during suspension is accepted and gets a voice, but starts paused and sounds once the
  // suspension ends.
  late.play();
  EXPECT_TRUE(backend->paused(backend->plays().back().voice));
  audio->setSuspended(false);
  EXPECT_FALSE(backend->paused(a));
  EXPECT_TRUE(backend->paused(b)) << "paused by the game, it stays paused";
  EXPECT_FALSE(backend->paused(backend->plays().back().voice));
  EXPECT_TRUE(playing.isPlaying());
}

TEST_F(Audio, DestroyedOrDisabledSourcesFreeTheirVoices) {
  auto& a = source("boom");
  a.play();
  auto& b = source("boom");
  b.play();
  // Switching the object off frees the voice at once, as no frame runs before the count; the
  // destroyed object is given two frames.
  a.gameObject().setActive(false);
  EXPECT_EQ(audio->activeVoices(AudioChannel::Effect), 1);
  t.world().destroy(b.gameObject());
  t.step(2);
  EXPECT_EQ(audio->activeVoices(AudioChannel::Effect), 0);
}

TEST(AudioLibrary, GameSoundsCoverEveryNameAndSynthesise) {
  AudioLibrary lib;
  ASSERT_TRUE(lib.loadFromData());
  for (const char* name : {"ui_btn_click", "cha_hit", "boss_common_explosion", "bgm_lobby",
                           "bgm_boss", "bgm_T1", "bgm_T5", "demonization_bgm", "itsnotover"})
    EXPECT_TRUE(lib.has(name)) << name;
  ASSERT_TRUE(lib.group("player_attack_hit"));
  // A group lists clip names, so a name missing from the library would show up here rather than
  // when the group is used.
  for (const auto& clip : *lib.group("player_attack_hit"))
    EXPECT_TRUE(lib.has(clip)) << clip;
  EXPECT_TRUE(lib.isMusic("bgm_lobby"));
  const auto* pcm = lib.samples("cha_hit");
  ASSERT_TRUE(pcm);
  // Duration times sample rate, cut to a whole number, gives the expected count of samples.
  EXPECT_EQ(pcm->size(),
            static_cast<std::size_t>(*lib.duration("cha_hit") * AudioLibrary::kSampleRate));
  int peak = 0;
  for (auto v : *pcm)
    peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_GT(peak, 3000);  // audible
}

// Made ahead on a worker or on demand, a clip has the same samples; asking while the worker
// runs (or letting the library go before it is done) is safe.
TEST(AudioLibraryBackground, MakesEveryClipAsOnDemandAndStopsWhenDropped) {
  AudioLibrary onDemand;
  onDemand.loadDefinitions(kSounds);
  {
    // The inner scope ends this library's life before the next one is made.
    AudioLibrary ahead;
    ahead.loadDefinitions(kSounds);
    EXPECT_EQ(ahead.synthesizedCount(), 0u) << "nothing is made before it is asked for";
    ahead.synthesizeInBackground();
    // Asked for straight after the worker starts, so a clip may be finished, under way or not yet
    // begun; the samples must be equal in each case.
    for (const char* clip : {"tune", "boom", "blip"}) {
      const auto* made = ahead.samples(clip);
      ASSERT_TRUE(made) << clip;
      EXPECT_EQ(*made, *onDemand.samples(clip)) << clip;
    }
    // Compares addresses, not contents: a second request returns the same buffer.
    EXPECT_EQ(ahead.samples("tune"), ahead.samples("tune")) << "made once and kept";
    EXPECT_EQ(ahead.samples("nope"), nullptr);
  }
  AudioLibrary dropped;
  dropped.loadDefinitions(kSounds);
  dropped.synthesizeInBackground();
  dropped.loadDefinitions(kSounds);  // stops the worker first; the clips are made anew
  EXPECT_EQ(*dropped.samples("boom"), *onDemand.samples("boom"));
}

TEST(ClipSynth, NotesAndDurations) {
  EXPECT_NEAR(synth::noteFrequency("A4"), 440, 1e-3);
  EXPECT_NEAR(synth::noteFrequency("A5"), 880, 1e-3);
  // C#4 lies 8 semitones below A4: 440 / 2^(8/12) is about 277.18.
  EXPECT_NEAR(synth::noteFrequency("C#4"), 277.18f, 0.01f);
  EXPECT_EQ(synth::noteFrequency("R"), 0);
  // The later of the two layer ends counts: 1.0 s for the noise, 0.2 + 0.8 = 1.0 s for the sine.
  EXPECT_FLOAT_EQ(synth::effectSeconds(kSounds["clips"]["boom"]), 1.0f);
  // 1 + 1 + 2 = 4 beats of 0.5 s at tempo 120.
  EXPECT_FLOAT_EQ(synth::musicSeconds(kSounds["music"]["tune"]), 2.0f);
  // The same definition always gives the same samples.
  EXPECT_EQ(synth::renderEffect(kSounds["clips"]["boom"], 8000),
            synth::renderEffect(kSounds["clips"]["boom"], 8000));
}

}  // namespace
}  // namespace eng
