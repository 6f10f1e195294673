// Cost of the file-backed preference store: each set is a committed SQLite transaction.

#include "engine/prefs/SqlitePrefStore.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A store in a fresh temporary folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string;
    // afterwards it holds the real folder name.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ft-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    store_ = eng::SqlitePrefStore::open(dir_ / "prefs.db");
  }
  ~BenchStore() {
    // The store is released first so that the database is closed before its folder is deleted. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  eng::PrefStore& operator*() { return *store_; }
  eng::PrefStore* operator->() { return store_.get(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<eng::PrefStore> store_;
};

void BM_SqliteSetInt(benchmark::State& state) {
  BenchStore store;
  int value = 0;
  // The value grows with each call, so no write repeats what is already stored.
  for (auto _ : state)
    store->setInt("Skull", ++value);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteSetString2K(benchmark::State& state) {
  BenchStore store;
  // Two texts of equal length alternate, starting with the b text since n is raised before the
  // modulo. Successive writes therefore differ while the byte count stays at 2048.
  const std::string texts[2] = {std::string(2048, 'a'), std::string(2048, 'b')};
  std::size_t n = 0;
  for (auto _ : state)
    store->setString("WeaponSaveData", texts[++n % 2]);
  state.SetBytesProcessed(state.iterations() * 2048);
}
BENCHMARK(BM_SqliteSetString2K);

void BM_SqliteGetIntCached(benchmark::State& state) {
  BenchStore store;
  // Fills 300 keys in a single transaction, which avoids a commit per key during set-up. The key
  // read below is one of them and holds 150.
  store->transaction([](eng::PrefStore& s) {
    for (int i = 0; i < 300; ++i)
      s.setInt("ShieldPieceCount" + std::to_string(i), i);
  });
  for (auto _ : state)
    benchmark::DoNotOptimize(store->getInt("ShieldPieceCount150"));
}
BENCHMARK(BM_SqliteGetIntCached);

void BM_SqliteTransaction20(benchmark::State& state) {
  BenchStore store;
  // The key names are built ahead of the loop, so string formatting is not part of the timing.
  std::string keys[20];
  for (int i = 0; i < 20; ++i)
    keys[i] = "ArmorPieceCount" + std::to_string(i);
  int value = 0;
  for (auto _ : state) {
    // Raised once per transaction: the first one writes 1 to all twenty keys, the next writes 2,
    // so every key changes every time.
    ++value;
    store->transaction([&](eng::PrefStore& s) {
      for (const std::string& key : keys)
        s.setInt(key, value);
    });
  }
  // Counts single sets rather than transactions, which makes the item rate comparable with
  // BM_SqliteSetInt.
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_SqliteTransaction20);

// For comparison: a set made power-loss safe at once by a flush (two device syncs).
void BM_SqliteSetIntAndFlush(benchmark::State& state) {
  BenchStore store;
  int value = 0;
  // Flushing inside the loop means each set pays for its own flush; the gap to BM_SqliteSetInt is
  // the price of that.
  for (auto _ : state) {
    store->setInt("Skull", ++value);
    store->flush();
  }
}
BENCHMARK(BM_SqliteSetIntAndFlush);

}  // namespace
