// Decoding a downloaded promotion picture (1000 × 1500, as the stand-in backend serves them)
// from PNG bytes to a texture in memory: the work each slide's download costs once it arrives,
// and what is left of it on the main thread once a worker decodes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/image/Image.h"
#include "engine/image/Png.h"
#include "engine/image/PngDecodeWorker.h"

namespace {

// A picture with smooth bands and fine grain, so it compresses like a painted one.
std::string promotionPng() {
  eng::RgbaImage img;
  img.width = 1000;
  img.height = 1500;
  img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
  std::uint32_t s = 7;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      s = s * 1664525u + 1013904223u;
      const auto grain = static_cast<std::uint8_t>((s >> 24) & 7);
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
      p[0] = static_cast<std::uint8_t>(y * 255 / img.height + grain);
      p[1] = static_cast<std::uint8_t>(x * 255 / img.width);
      p[2] = static_cast<std::uint8_t>(128 + grain);
      p[3] = 255;
    }
  return *eng::png::encode(img);
}

void BM_DecodePromotionPicture(benchmark::State& state) {
  const std::string png = promotionPng();
  for (auto _ : state) {
    auto image = eng::png::decode(png);
    benchmark::DoNotOptimize(image);
  }
  state.SetLabel(std::to_string(png.size() / 1024) + " KiB of PNG");
}
BENCHMARK(BM_DecodePromotionPicture)->Unit(benchmark::kMillisecond);

// What the main thread pays per picture with the decode on the worker: handing the bytes over
// (timed), then one poll per frame until the picture is there (the wait itself is not).
void BM_HandPictureToDecodeWorker(benchmark::State& state) {
  const std::string png = promotionPng();
  eng::png::DecodeWorker worker;
  for (auto _ : state) {
    auto job = worker.decode(png);
    state.PauseTiming();
    while (!job->done()) {
    }
    benchmark::DoNotOptimize(job->take());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HandPictureToDecodeWorker)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
