/*
 * Checks a gate that lets waiters through while set and holds them after a reset.
 */
#include "engine/thread/ManualResetEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using eng::thread::ManualResetEvent;
using namespace std::chrono_literals;

TEST(ManualResetEvent, OpenGatePassesAndClosedGateHolds) {
  ManualResetEvent gate(true);
  EXPECT_TRUE(gate.isSet());
  gate.wait();  // returns at once
  // A zero timeout just asks for the state without blocking.
  EXPECT_TRUE(gate.waitFor(0ms));
  gate.reset();
  EXPECT_FALSE(gate.isSet());
  EXPECT_FALSE(gate.waitFor(20ms));
}

TEST(ManualResetEvent, SetReleasesEveryWaiterAndStaysOpen) {
  ManualResetEvent gate(false);
  std::atomic<int> through{0};
  std::thread a([&] {
    gate.wait();
    ++through;
  });
  std::thread b([&] {
    gate.wait();
    ++through;
  });
  // Gives both threads time to reach the gate, so a count of zero means they are being held.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(through.load(), 0);
  gate.set();
  // The count is final only once both threads have ended.
  a.join();
  b.join();
  EXPECT_EQ(through.load(), 2);
  EXPECT_TRUE(gate.waitFor(0ms)) << "a manual-reset event stays open after releasing waiters";
}

}  // namespace
