#pragma once
// The source of real time. The system clock for the game; a fake one that only moves when told
// to for headless runs and tests.

#include <chrono>
#include <cstdint>

namespace eng {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double monotonicSeconds() const = 0;       // for frame times
  virtual std::int64_t wallUnixSeconds() const = 0;  // for dates
};

class SystemClock final : public Clock {
 public:
  double monotonicSeconds() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
  std::int64_t wallUnixSeconds() const override {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  }
};

class FakeClock final : public Clock {
 public:
  // 2026-01-05 12:00:00 UTC: a fixed, ordinary weekday for reproducible runs.
  explicit FakeClock(std::int64_t startUnixSeconds = 1767614400) : wallStart_(startUnixSeconds) {}
  double monotonicSeconds() const override { return now_; }
  std::int64_t wallUnixSeconds() const override {
    return wallStart_ + static_cast<std::int64_t>(now_) + wallOffset_;
  }
  void advance(double seconds) { now_ += seconds; }
  // Moves only the wall clock (the player changed the device date).
  void shiftWall(std::int64_t seconds) { wallOffset_ += seconds; }
  void setWall(std::int64_t unixSeconds) {
    wallOffset_ = unixSeconds - wallStart_ - static_cast<std::int64_t>(now_);
  }

 private:
  double now_ = 0;
  std::int64_t wallStart_;
  std::int64_t wallOffset_ = 0;
};

}  // namespace eng
