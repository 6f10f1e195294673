/*
 * Combines a base time scale with scoped requests and writes the smallest to Time::timeScale.
 * TimeScales owns the shared State, while a request holds a weak pointer and an id, so it can
 * outlive TimeScales. Setting the base, adding a request or releasing one changes State first and
 * then calls apply().
 */
#include "engine/core/TimeScales.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace eng {

struct TimeScaleRequest::State {
  Time* time = nullptr;
  float base = 1;
  std::vector<std::pair<std::uint64_t, float>> requests;
  std::uint64_t nextId = 0;

  float effective() const {
    float scale = base;
    // With base 1 and requests 0.5 and 0.3 the result is 0.3; a base of 0 wins over both.
    for (const auto& [id, s] : requests)
      scale = std::min(scale, s);
    return scale;
  }
  void apply() const { time->timeScale = effective(); }
};

namespace {
float nonNegative(float scale) {
  return scale < 0 ? 0 : scale;
}
}  // namespace

// Zeroing the source's id makes its later release() a no-op, so the request ends once, with its
// new holder.
TimeScaleRequest::TimeScaleRequest(TimeScaleRequest&& o) noexcept
    : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}

TimeScaleRequest& TimeScaleRequest::operator=(TimeScaleRequest&& o) noexcept {
  if (this != &o) {
    // Must come first: overwriting the id would leave the old entry in the list with nothing to
    // remove it.
    release();
    state_ = std::move(o.state_);
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

bool TimeScaleRequest::active() const {
  const auto state = state_.lock();
  if (!state || id_ == 0) return false;
  return std::any_of(state->requests.begin(), state->requests.end(),
                     [&](const auto& r) { return r.first == id_; });
}

void TimeScaleRequest::release() {
  if (id_ == 0) return;
  if (const auto state = state_.lock()) {
    std::erase_if(state->requests, [&](const auto& r) { return r.first == id_; });
    state->apply();
  }
  id_ = 0;
  state_.reset();
}

TimeScales::TimeScales(Time& time) : state_(std::make_shared<TimeScaleRequest::State>()) {
  state_->time = &time;
  state_->base = nonNegative(time.timeScale);
}

TimeScales::~TimeScales() = default;

void TimeScales::setBase(float scale) {
  state_->base = nonNegative(scale);
  state_->apply();
}

float TimeScales::base() const {
  return state_->base;
}

TimeScaleRequest TimeScales::request(float scale) {
  // Ids start at 1, because 0 marks a handle without a request.
  const std::uint64_t id = ++state_->nextId;
  state_->requests.emplace_back(id, nonNegative(scale));
  state_->apply();
  return TimeScaleRequest(state_, id);
}

float TimeScales::effective() const {
  return state_->effective();
}

std::size_t TimeScales::activeRequests() const {
  return state_->requests.size();
}

}  // namespace eng
