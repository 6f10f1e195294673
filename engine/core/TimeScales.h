#pragma once
// The game's time scale as several owners ask for it. A base scale (pause, resume: the
// World::setTimeScale calls) and any number of scoped requests (slow motions); the scale in
// effect is the smallest of them. A request holds until it is released or destroyed, so a
// request kept as a local of a timed sequence ends with the sequence, also when the sequence
// is stopped or its object switched off: overlapping slow motions never leave the game slowed.
//
//   eng::Sequence Blast::SlowMotion() {
//     const eng::TimeScaleRequest slow = world().timeScales().request(0.5f);
//     co_await eng::wait::seconds(1);
//   }
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

struct Time;
class TimeScales;

// One scoped request; move-only. Releasing twice, or after the world is gone, is harmless.
class [[nodiscard]] TimeScaleRequest {
 public:
  TimeScaleRequest() = default;
  TimeScaleRequest(TimeScaleRequest&& o) noexcept;
  TimeScaleRequest& operator=(TimeScaleRequest&& o) noexcept;
  TimeScaleRequest(const TimeScaleRequest&) = delete;
  TimeScaleRequest& operator=(const TimeScaleRequest&) = delete;
  ~TimeScaleRequest() { release(); }

  bool active() const;
  void release();

 private:
  friend class TimeScales;
  struct State;
  TimeScaleRequest(std::weak_ptr<State> state, std::uint64_t id)
      : state_(std::move(state)), id_(id) {}
  std::weak_ptr<State> state_;
  std::uint64_t id_ = 0;
};

class TimeScales {
 public:
  // Writes the scale in effect to time.timeScale whenever it changes.
  explicit TimeScales(Time& time);
  ~TimeScales();
  TimeScales(const TimeScales&) = delete;
  TimeScales& operator=(const TimeScales&) = delete;

  // The scale asked for when no request is active; negative values read as 0.
  void setBase(float scale);
  float base() const;
  // A request for `scale` (negative reads as 0) until the returned object is released.
  TimeScaleRequest request(float scale);
  // The smallest of the base and the active requests.
  float effective() const;
  std::size_t activeRequests() const;

 private:
  std::shared_ptr<TimeScaleRequest::State> state_;
};

}  // namespace eng
