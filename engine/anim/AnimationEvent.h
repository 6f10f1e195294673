#pragma once
// A named event at a key time of a clip. It carries a value of each kind; the receiving
// operation takes the one its signature asks for (or none).

#include <string>

namespace eng {

struct AnimationEvent {
  float time = 0;
  std::string name;
  float floatArg = 0;
  int intArg = 0;
  std::string textArg;
};

}  // namespace eng
