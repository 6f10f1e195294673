#pragma once
// The music side of the sound manager, as the game flow calls it. The sound manager
// implements it; the game flow finds it in the world.

#include <string_view>

namespace core {

class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;
  virtual void PlayBGM(std::string_view clipName) = 0;
};

}  // namespace core
