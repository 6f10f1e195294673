/*
 * Runs a headless engine frame by frame and records log lines for a test to check. The log sink
 * appends to a state that it shares with the capture object, and the queries lock the same mutex,
 * so lines may arrive from other threads. A test adds its scenes, loads one and then steps frames.
 */
#include "engine/testing/Harness.h"

#include <cmath>
#include <mutex>

namespace eng::testing {

struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
  // The sink holds its own reference to the state instead of `this`, so the lines stay valid for
  // as long as the sink exists.
  sink_ = log::addSink([s = state_](const LogLine& l) {
    std::lock_guard lock(s->mutex);
    s->lines.push_back(l);
  });
}

LogCapture::~LogCapture() {
  log::removeSink(sink_);
}

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

bool LogCapture::contains(std::string_view text) const {
  return count(text) > 0;
}

bool LogCapture::contains(std::string_view text, LogLevel level) const {
  std::lock_guard lock(state_->mutex);
  for (const auto& l : state_->lines)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::count(std::string_view text) const {
  std::lock_guard lock(state_->mutex);
  int n = 0;
  for (const auto& l : state_->lines)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

void LogCapture::clear() {
  std::lock_guard lock(state_->mutex);
  state_->lines.clear();
}

TestEngine::TestEngine(std::uint64_t seed)
    : engine_(std::make_unique<Engine>(EngineConfig{.headless = true, .seed = seed})) {
  world().setPrefs(&prefs_);
}

// The world goes first: components may still write preferences while they are torn down.
TestEngine::~TestEngine() { engine_.reset(); }

void TestEngine::addScene(int index, std::string name, std::function<void(World&)> build) {
  world().scenes().add({index, std::move(name), std::move(build)});
}

void TestEngine::loadSceneNow(int index) {
  if (world().loadScene(index)) world().flush();
}

void TestEngine::step(int frames) {
  for (int i = 0; i < frames; ++i)
    engine_->step();
}

void TestEngine::stepSeconds(double seconds) {
  const int rate = world().time().targetFrameRate;
  // Rounds up to whole frames, but the small subtraction absorbs floating-point noise: 0.07 s at
  // 100 fps computes as 7.000000000000001 and must give 7 frames, not 8.
  step(static_cast<int>(std::ceil(seconds * rate - 1e-9)));
}

}  // namespace eng::testing
