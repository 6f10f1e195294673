#pragma once
// Binds the sound manager's sources to the engine's audio output: each source is an engine
// audio source on a hidden object that survives scene loads while the source lives.

#include <memory>

#include "core/AudioDevice.h"

namespace eng {
class World;
}

namespace core {

class EngineAudioDevice final : public AudioDevice {
 public:
  explicit EngineAudioDevice(eng::World& world) : world_(&world) {}
  std::unique_ptr<AudioSource> createSource() override;

 private:
  eng::World* world_;
};

}  // namespace core
