// Cost of the main-thread dispatcher: pushing from 1 and 8 producer threads (while the main
// thread drains), and the main thread's per-frame poll of what 1 or 8 producers pushed.

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/testing/Harness.h"
#include "quorvex.platform.advertisement/Runtime/ActionManager/ActionManager.h"

namespace {

using Quorvex::Utils::Action;
using Quorvex::Utils::ActionManager;
using Quorvex::Utils::ActionQueue;

// One dispatcher for the producer benchmarks, drained by a stand-in main thread.
struct Drained {
  eng::testing::TestEngine engine;
  ActionManager* dispatcher = &ActionManager::Instance(engine.world());
  std::atomic<bool> stop{false};
  std::atomic<long long> ran{0};
  std::thread consumer;

  Drained() {
    consumer = std::thread([this] {
      ActionQueue& q = dispatcher->actionQueue();
      while (!stop.load(std::memory_order_acquire) || !q.IsForegroundActionEmpty())
        if (Action<> a = q.DequeueForegroundAction()) a();
    });
  }
  ~Drained() {
    stop.store(true, std::memory_order_release);
    consumer.join();
  }
};

std::unique_ptr<Drained> shared;

void BM_Enqueue(benchmark::State& state) {
  if (state.thread_index() == 0) shared = std::make_unique<Drained>();
  // The benchmark library lines all threads up here before timing starts.
  for (auto _ : state) {
    Drained& d = *shared;
    d.dispatcher->Enqueue([&d] { d.ran.fetch_add(1, std::memory_order_relaxed); }, true);
  }
  state.SetItemsProcessed(state.iterations());
  // Every thread has left its loop here (the library waits for all of them).
  if (state.thread_index() == 0) shared.reset();
}
BENCHMARK(BM_Enqueue)->Threads(1)->Threads(8)->UseRealTime();

void BM_Dispatch(benchmark::State& state) {
  if (state.thread_index() == 0) shared = std::make_unique<Drained>();
  for (auto _ : state) {
    Drained& d = *shared;
    ActionManager::Dispatch([&d] { d.ran.fetch_add(1, std::memory_order_relaxed); });
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) shared.reset();
}
BENCHMARK(BM_Dispatch)->Threads(1)->Threads(8)->UseRealTime();

// The poll alone: per action taken and run on the main thread, after 1 or 8 producers filled
// the queue.
void BM_Poll(benchmark::State& state) {
  constexpr int kBatch = 20000;
  const int producers = static_cast<int>(state.range(0));
  eng::testing::TestEngine engine;
  ActionManager& am = ActionManager::Instance(engine.world());
  long long ran = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
      threads.emplace_back([&am, &ran, n = kBatch / producers] {
        for (int i = 0; i < n; ++i)
          am.Enqueue([&ran] { ++ran; }, true);
      });
    for (auto& t : threads)
      t.join();
    state.ResumeTiming();
    for (int i = 0; i < kBatch; ++i)
      am.PollForegroundAction();
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Poll)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
