// The audible back end's mix: voices summed with headroom, so nothing reaches full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace eng {
namespace {

// Samples per second, so kRate / 2 frames are half a second of sound.
constexpr int kRate = 44100;

std::vector<std::int16_t> constant(std::int16_t value, std::size_t n) {
  return std::vector<std::int16_t>(n, value);
}

// Each period holds its positive half first: with the default 100, samples 0 to 49 are `amplitude`
// and 50 to 99 its negative. An amplitude of -32768 would not survive the negation, as 16 bits end
// at 32767.
std::vector<std::int16_t> square(std::int16_t amplitude, std::size_t n, std::size_t period = 100) {
  std::vector<std::int16_t> s(n);
  for (std::size_t i = 0; i < n; ++i)
    s[i] = (i % period) < period / 2 ? amplitude : static_cast<std::int16_t>(-amplitude);
  return s;
}

// The left side of `frames` mixed frames (both sides are the same).
std::vector<std::int16_t> mixFrames(VoiceMixer& m, std::size_t frames) {
  std::vector<std::int16_t> stereo(frames * 2);
  m.mix(stereo.data(), frames);
  std::vector<std::int16_t> left(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
    left[i] = stereo[2 * i];
  }
  return left;
}

// Widened to int before abs, since the magnitude of -32768 does not fit in 16 bits.
int peak(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s)
    p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

TEST(VoiceMixer, NoNumberOfVoicesReachesFullScale) {
  // Adding 0.5 before the cast rounds to the nearest sample value instead of cutting down.
  const int ceiling = static_cast<int>(VoiceMixer::kCeiling * 32767 + 0.5f);
  const auto loud = square(32767, kRate);
  const auto lowest = constant(-32768, kRate);
  for (int voices : {1, 2, 8, 34}) {
    VoiceMixer m(voices, kRate);
    // Even voices play the square and odd ones the lowest sample value, so the sum is pushed
    // hardest towards the negative side. The clips last a second and only half of one is mixed, so
    // no voice ends while the peak is taken.
    for (int v = 0; v < voices; ++v)
      m.start(v, v % 2 ? &lowest : &loud, 0, false, 1);
    const auto out = mixFrames(m, kRate / 2);
    EXPECT_LE(peak(out), ceiling) << voices << " voices";
    EXPECT_GT(peak(out), ceiling * 9 / 10) << voices << " voices: the limiter keeps the level";
  }
}

TEST(VoiceMixer, QuietMixesPassUnchanged) {
  const auto a = square(6000, 4000);
  const auto b = constant(-2500, 4000);
  VoiceMixer m(4, kRate);
  m.start(0, &a, 0, false, 1);
  m.start(1, &b, 0, false, 0.5f);
  const auto out = mixFrames(m, 4000);
  // The second voice adds -2500 * 0.5 = -1250 to every sample, so the sum stays between -7250 and
  // 4750. The tolerance of 1 leaves room for rounding.
  for (std::size_t i = 0; i < out.size(); ++i)
    ASSERT_NEAR(out[i], a[i] - 1250, 1) << "sample " << i;
}

TEST(VoiceMixer, TheGainComesBackAfterALoudBurst) {
  const auto burst = square(32767, 2000);
  const auto tone = square(8000, kRate);
  VoiceMixer m(40, kRate);
  for (int v = 0; v < 20; ++v)
    m.start(v, &burst, 0, false, 1);
  m.start(39, &tone, 0, false, 1);
  // The bursts last 2000 frames and end within these 4410; the tone has 44100 samples and plays on
  // through both mixes.
  mixFrames(m, kRate / 10);
  const auto later = mixFrames(m, kRate / 2);
  EXPECT_NEAR(peak(later), 8000, 80) << "half a second on, the quiet tone is at its own level";
}

TEST(VoiceMixer, VoicesEndLoopPauseStartLateAndFollowTheirVolume) {
  const auto clip = constant(10000, 100);
  VoiceMixer m(3, kRate);

  m.start(0, &clip, 0, false, 1);
  auto out = mixFrames(m, 150);
  EXPECT_EQ(out[99], 10000);
  EXPECT_EQ(out[100], 0) << "a one-shot voice ends with its samples";
  EXPECT_FALSE(m.playing(0));

  m.start(0, &clip, 60, false, 1);
  out = mixFrames(m, 50);
  EXPECT_EQ(out[39], 10000);
  EXPECT_EQ(out[40], 0) << "started 60 samples in, 40 are left";

  m.start(1, &clip, 0, true, 0.5f);
  // 250 frames take the 100-sample clip through two full rounds and half of a third.
  out = mixFrames(m, 250);
  EXPECT_EQ(out[249], 5000) << "a looping voice starts again";
  EXPECT_TRUE(m.playing(1));
  m.setPaused(1, true);
  EXPECT_EQ(peak(mixFrames(m, 50)), 0);
  m.setPaused(1, false);
  m.setVolume(1, 0.25f);
  EXPECT_EQ(mixFrames(m, 1)[0], 2500);
  m.stop(1);
  EXPECT_EQ(peak(mixFrames(m, 50)), 0);

  m.start(2, &clip, 100, false, 1);
  EXPECT_FALSE(m.playing(2)) << "starting at the end plays nothing";
  // Three voices are numbered 0 to 2, so 7 and -1 fall off either end.
  m.start(7, &clip, 0, false, 1);  // no such voice: ignored
  m.start(-1, &clip, 0, false, 1);
  EXPECT_EQ(peak(mixFrames(m, 10)), 0);
}

}  // namespace
}  // namespace eng
