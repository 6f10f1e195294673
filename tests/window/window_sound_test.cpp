// The sound of a climb in a window, recorded through SDL's disk audio driver: music and hits
// are heard, nothing clips, and the player's switches silence them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "helpers/WindowTest.h"
#include "helpers/WindowedClimb.h"

namespace {

// Above this (of full scale) a recording is sound, not silence: about -40 dBFS.
constexpr double kRmsFloor = 0.01;
constexpr int kFrames = 420;  // 7 s: the music from the start, hits from the first fight on

struct Recording {
  std::size_t samples = 0;
  std::size_t atFullScale = 0;
  std::size_t nonZero = 0;
  double rms = 0;
};

class WindowSound : public wintest::WindowTest {
 protected:
  Recording record(wintest::SoundSwitches switches) {
    const std::string file = (folder() / "audio.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::string error;
    EXPECT_TRUE(wintest::playWindowedClimb(kFrames, switches, error)) << error;
    // The device was opened as signed 16-bit stereo, which the disk driver writes as it is.
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> s;
    std::int16_t v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v))
      s.push_back(v);
    Recording r;
    r.samples = s.size();
    double sum = 0;
    for (std::int16_t x : s) {
      sum += static_cast<double>(x) * x;
      if (x >= 32767 || x <= -32767) ++r.atFullScale;
      if (x != 0) ++r.nonZero;
    }
    r.rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size())) / 32768.0;
    return r;
  }
  void expectSound(const Recording& r, const char* what) {
    std::printf("%s: %zu samples, rms %.4f of full scale, %zu at full scale\n", what, r.samples,
                r.rms, r.atFullScale);
    // Real time passes as the window paces its frames: at least half of the 7 s.
    EXPECT_GT(r.samples, 44100u * 2 * 3) << what;
    EXPECT_GT(r.rms, kRmsFloor) << what;
    EXPECT_EQ(r.atFullScale, 0u) << what << ": no sample clips";
  }
};

TEST_F(WindowSound, AClimbWithMusicAndEffectsIsHeardAndNeverClips) {
  expectSound(record({.music = true, .effects = true}), "music and effects");
}

TEST_F(WindowSound, TheMusicAloneIsHeard) {
  expectSound(record({.music = true, .effects = false}), "music");
}

TEST_F(WindowSound, TheHitsAloneAreHeard) {
  expectSound(record({.music = false, .effects = true}), "effects");
}

TEST_F(WindowSound, WithBothSwitchesOffTheClimbIsSilent) {
  const Recording r = record({.music = false, .effects = false});
  EXPECT_GT(r.samples, 44100u * 2 * 3) << "the device ran";
  EXPECT_EQ(r.nonZero, 0u) << "rms " << r.rms;
}

}  // namespace
