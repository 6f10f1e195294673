#pragma once
// Owns the frame's Input, clears it at the start of each frame and lets the sources feed it.
// Registers the Input as a world service.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"

namespace eng {

class InputService final : public FrameService {
 public:
  explicit InputService(World& world);
  ~InputService() override;
  InputService(const InputService&) = delete;
  InputService& operator=(const InputService&) = delete;

  Input& state() { return input_; }
  // Non-owning; sources are polled in the order they were added.
  void addSource(InputSource& s) { sources_.push_back(&s); }
  void removeSource(InputSource& s) { std::erase(sources_, &s); }

  void input(World& world) override;

 private:
  World* world_;
  Input input_;
  std::vector<InputSource*> sources_;
};

}  // namespace eng
