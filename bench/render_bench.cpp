// One rendered engine frame (300 sprites, 200 particles, 40 text meshes at 720 x 1280 into
// the offscreen surface) beside a bare SDL loop drawing as many textured quads of the same
// sizes with the same software renderer.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/render/BareQuadLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/Harness.h"

namespace {

// Shared by both benchmarks so that they draw the same load: 540 quads in the bare loop.
constexpr int kSprites = 300, kParticles = 200, kTexts = 40;

void BM_EngineFrame(benchmark::State& state) {
  eng::testing::TestEngine t;
  eng::RenderSystem rs(t.world(), eng::RenderDevice::createOffscreen(720, 1280));
  // The render system is a local declared after the engine and dies before it, so it has to be
  // taken out of the engine again at the end of the function.
  t.engine().addService(rs);
  eng::World& w = t.world();
  auto& cam = w.createObject("cam").addComponent<eng::Camera>();
  cam.gameObject().setTag(eng::Camera::kMainTag);
  cam.gameObject().transform().setPosition({0, 0, -10});
  cam.setOrthographicSize(6.4f);
  const char* kinds[] = {"hero", "monster", "elite", "chest", "skull"};
  // Lays out 15 columns by 20 rows, from (-3.2, -5.5) to (3.1, 4.95).
  for (int i = 0; i < kSprites; ++i) {
    auto& o = w.createObject("s");
    o.transform().setPosition({-3.2f + static_cast<float>(i % 15) * 0.45f,
                               -5.5f + static_cast<float>(i / 15) * 0.55f, 0});
    // Picture and sorting order cycle with periods 5 and 7, so neighbouring sprites differ in both
    // and the draw order does not follow creation order.
    auto& sr = o.addComponent<eng::SpriteRenderer>(eng::Sprite(kinds[i % 5]));
    sr.setSortingOrder(i % 7);
  }
  // A huge lifetime and zero speed keep the particles alive and in place, so one emit is enough
  // and each frame draws the same set. The maximum equals the emitted number, leaving room for all
  // of them.
  eng::ParticleSettings ps;
  ps.lifetime = {1e6f, 1e6f};
  ps.speed = {0, 0};
  ps.size = {0.2f, 0.2f};
  ps.shapeRadius = 3;
  ps.maxParticles = kParticles;
  auto& particles = w.createObject("ps").addComponent<eng::ParticleSystem>(ps);
  particles.emit(kParticles);
  for (int i = 0; i < kTexts; ++i) {
    auto& o = w.createObject("t");
    o.transform().setPosition(
        {-3 + static_cast<float>(i % 5) * 1.5f, -5 + static_cast<float>(i / 5) * 1.4f, 0});
    // Gives each mesh its own number, from 1000 to 2443, so no two share the same text.
    auto& tm = o.addComponent<eng::TextMesh>(fmt::format("{}", 1000 + i * 37));
    tm.setFontSize(48);
    tm.setSortingLayer("Effect");
  }
  t.step(2);  // atlas upload and the text pictures happen once
  for (auto _ : state)
    t.step();
  state.counters["quads"] = rs.stats().quads;
  state.counters["batches"] = rs.stats().batches;
  t.engine().removeService(rs);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_BareSdlQuads(benchmark::State& state) {
  eng::BareQuadLoop loop(720, 1280, 256);
  if (!loop.ready()) {
    state.SkipWithError("no software renderer");
    return;
  }
  std::vector<eng::BareQuad> quads;
  // The same grid in pixels, at 100 per world unit from the centre of the surface with y pointing
  // down: (-3.2, -5.5) becomes 360 - 320 = 40 and 640 + 550 = 1190.
  for (int i = 0; i < kSprites; ++i)
    quads.push_back({static_cast<float>(40 + (i % 15) * 45),
                     static_cast<float>(1190 - (i / 15) * 55), 100, 140, 0, 0, 100, 140});
  // Scatters the particles repeatably over a 600 pixel square: number 17 gives 629 % 600 = 29 and
  // 901 % 600 = 301, so it lands at (89, 641). The 20 pixels match the 0.2 units used above.
  for (int i = 0; i < kParticles; ++i)
    quads.push_back({static_cast<float>(60 + (i * 37) % 600),
                     static_cast<float>(340 + (i * 53) % 600), 20, 20, 0, 0, 32, 32});
  // Steps of 150 and 140 pixels mirror the 1.5 and 1.4 unit spacing of the text meshes.
  for (int i = 0; i < kTexts; ++i)
    quads.push_back({static_cast<float>(10 + (i % 5) * 150),
                     static_cast<float>(1150 - (i / 5) * 140), 100, 50, 0, 0, 100, 50});
  for (auto _ : state)
    loop.frame(quads);
  // Compare with the quads counter of BM_EngineFrame: the two times are only comparable while the
  // counts are close.
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_BareSdlQuads)->Unit(benchmark::kMillisecond);

}  // namespace
