#pragma once
// Headless test harness: an engine with a chosen seed, a fake clock and captured log lines.
// Scenes and frames are driven by the test.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace eng::testing {

// Captures every log line while alive (it does not silence the other sinks).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  bool contains(std::string_view text) const;
  bool contains(std::string_view text, LogLevel level) const;
  int count(std::string_view text) const;
  void clear();

 private:
  struct State;
  std::shared_ptr<State> state_;
  int sink_ = -1;
};

class TestEngine {
 public:
  explicit TestEngine(std::uint64_t seed = 1);
  ~TestEngine();

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  FakeClock& clock() { return *engine_->fakeClock(); }
  LogCapture& logs() { return logs_; }
  // An in-memory preference store, already set on the world.
  MemoryPrefStore& prefs() { return prefs_; }

  void addScene(int index, std::string name, std::function<void(World&)> build);
  // Loads at once (as the end of a frame would); onStart runs in the next step.
  void loadSceneNow(int index);
  void step(int frames = 1);
  // Steps whole frames until at least `seconds` of frame time has passed.
  void stepSeconds(double seconds);
  // Moves the real clock; the next frame's unscaled time includes the jump.
  void advanceRealTime(double seconds) { clock().advance(seconds); }

 private:
  LogCapture logs_;
  MemoryPrefStore prefs_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace eng::testing
