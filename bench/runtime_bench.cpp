// One frame of the runtime with many active objects, each with a per-frame step and a running
// sequence, as on a busy floor.

#include <benchmark/benchmark.h>

#include "engine/testing/Harness.h"

namespace {

class Marcher : public eng::Component {
 public:
  float x = 0;
  eng::Sequence pace() {
    for (;;) {
      co_await eng::wait::seconds(0.25f);
      x = -x;
    }
  }

 protected:
  void onStart() override { startSequence(pace()); }
  void onUpdate() override { x += 0.01f * time().deltaTime; }
};

void BM_FrameWithObjects(benchmark::State& state) {
  eng::testing::TestEngine t;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) t.world().createObject("m").addComponent<Marcher>();
  t.step();
  for (auto _ : state) t.step();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
