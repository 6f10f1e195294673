// Costs of the text helpers that run every frame (HUD counters, count-downs) or per stored
// entry at start-up (date parsing).
#include <benchmark/benchmark.h>

#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "engine/util/Numbers.h"

namespace {

// The bar's left number rises each pass, starting as "123,456/1,000,000", so the timing covers
// changing digits rather than one repeated text.
void BM_FormatBossBar(benchmark::State& state) {
  int hp = 123'456;
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::format("{0:#,###}/{1:#,###}", hp, 1'000'000));
    ++hp;
  }
}
BENCHMARK(BM_FormatBossBar);

// DoNotOptimize keeps each result alive; without it the compiler could drop the formatting whose
// cost is measured.
void BM_FormatCountDown(benchmark::State& state) {
  float left = 4.75f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::format("{0:F2}", left));
    left += 0.016f;
  }
}
BENCHMARK(BM_FormatCountDown);

void BM_FormatFloat(benchmark::State& state) {
  float v = 0.1f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::formatFloat(v));
    v += 0.37f;
  }
}
BENCHMARK(BM_FormatFloat);

// The argument is the same literal in each pass, so the figure is the cost of this one layout.
void BM_ParseStoreDate(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(eng::DateTime::parse("03/07/2026 14:05:09"));
}
BENCHMARK(BM_ParseStoreDate);

void BM_ParseIsoDateWithOffset(benchmark::State& state) {
  for (auto _ : state) {
    // Unlike the store date, this text carries milliseconds and a zone offset, so their parsing is
    // timed too.
    benchmark::DoNotOptimize(eng::DateTime::parse("2026-03-07T14:05:09.125+09:00"));
  }
}
BENCHMARK(BM_ParseIsoDateWithOffset);

void BM_StoreText(benchmark::State& state) {
  // Built before the loop, so only the conversion to text is timed.
  const eng::DateTime t(2026, 3, 7, 14, 5, 9);
  for (auto _ : state)
    benchmark::DoNotOptimize(t.toStoreText());
}
BENCHMARK(BM_StoreText);

}  // namespace
