#pragma once
// A sound the game can play, named as callers ask for it. The audio back end makes the samples
// from the clip's definition in data/sound/clips.json; the game only needs its name and length.

#include <string>

namespace core {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds at pitch 1
};

}  // namespace core
