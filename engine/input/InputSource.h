#pragma once
// Something that feeds the input state once a frame (platform events, a script).

namespace eng {

class Input;
class World;

class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void poll(Input& input, World& world) = 0;
};

}  // namespace eng
