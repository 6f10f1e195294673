// SIGKILL at random moments while the store is written: by a writer that acknowledges each
// write (the game's own preference store), and by the headless game itself. After every kill
// the file passes SQLite's integrity check, holds every write acknowledged before it, and the
// game boots again from the same folder. FIVETOWERS_KILL_TRIALS sets the number of trials
// (default 20).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "quorvex/helpers/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

int trialCount() {
  const char* v = std::getenv("FIVETOWERS_KILL_TRIALS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 20;
}

// The last line of a child's output, read until it ends.
std::string lastLine(fttest::ChildProcess& p, std::chrono::milliseconds limit) {
  std::string last;
  while (auto line = p.readLine(limit))
    last = *line;
  return last;
}

TEST(StoreKill, KilledWritesLoseNothingAcknowledgedAndTheGameBootsAgain) {
  const fs::path dir = fs::temp_directory_path() / ("ft-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(5, 400);
  long acknowledged = -1;  // the last write acknowledged by any writer so far
  const int trials = trialCount();
  for (int trial = 0; trial < trials; ++trial) {
    const auto delay = std::chrono::milliseconds(delayMs(random));
    const bool game = trial % 2 == 1;
    SCOPED_TRACE("trial " + std::to_string(trial) + (game ? " (the game)" : " (the writer)") +
                 ", killed after " + std::to_string(delay.count()) + " ms, seed " +
                 std::to_string(seed));
    if (game) {
      fttest::ChildProcess run(fttest::siblingProgram("fivetowers"),
                               {"--headless", "--frames", "100000000", "--data-dir", dir.string(),
                                "--log-level", "off"});
      ASSERT_TRUE(run.started());
      std::this_thread::sleep_for(delay);
      run.kill();
    } else {
      fttest::ChildProcess writer(fttest::siblingProgram("ft_store_writer"),
                                  {"write", dir.string()});
      ASSERT_TRUE(writer.started());
      const auto until = std::chrono::steady_clock::now() + delay;
      std::string last;
      while (std::chrono::steady_clock::now() < until)
        if (auto line = writer.readLine(5ms)) last = *line;
      writer.kill();
      // Lines already in the pipe were acknowledged before the kill.
      if (const std::string rest = lastLine(writer, 200ms); !rest.empty()) last = rest;
      if (last.rfind("ack ", 0) == 0)
        acknowledged = std::max(acknowledged, std::stol(last.substr(4)));
    }
    fttest::ChildProcess check(fttest::siblingProgram("ft_store_writer"),
                               {"check", dir.string(), std::to_string(acknowledged)});
    EXPECT_EQ(lastLine(check, 30s), "ok");
    fttest::ChildProcess boot(fttest::siblingProgram("fivetowers"),
                              {"--headless", "--frames", "30", "--data-dir", dir.string()});
    std::string output;
    while (auto l = boot.readLine(60s))
      output += *l + "\n";
    const bool booted = output.find("fivetowers: 30 frames") != std::string::npos;
    EXPECT_TRUE(booted) << output;
    std::printf("store kill trial %d: %s killed after %lld ms; writes 0..%ld checked; %s\n", trial,
                game ? "the game" : "the writer", static_cast<long long>(delay.count()),
                acknowledged, booted ? "the game boots again" : "THE GAME DOES NOT BOOT");
  }
  EXPECT_GT(acknowledged, 0) << "the writer wrote";
  std::printf("store kill: %d trials, %ld writes acknowledged, all kept\n", trials,
              acknowledged + 1);
  fs::remove_all(dir);
}

}  // namespace
