#pragma once
// One piece of the hero's ragdoll. Shown, it dresses like the body part it replaces and
// falls; it can record its flight frame by frame and play the recording backwards, which is
// how a revival rewinds the hero's fall. A recording holds at most kMaxRecordFrames poses
// (the oldest kept, so a rewind still ends where the recording began).

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"

namespace hero {

class RegdollParts : public eng::Component {
 public:
  // Ten seconds of frames: far more than a fall lasts.
  static constexpr std::size_t kMaxRecordFrames = 600;

  // One recorded pose, in world space.
  struct ReverseData {
    eng::Vec3 position;
    float rotation = 0;  // degrees about z
  };

  eng::Handle<eng::SpriteRenderer> sr;
  eng::Handle<eng::SpriteRenderer> sr_Target;  // the body part it stands for; may be absent
  eng::Handle<eng::RigidBody> rb;
  bool isRecord = false;
  eng::Vec3 startPos{};  // local, when the piece started
  float startRot = 0;
  eng::Handle<eng::Collider> col;
  std::vector<ReverseData> stack_Reverse;  // the newest on top (at the back)

  // Back to rest: no motion, no gravity, the start pose, white.
  void Initialize();
  // A new recording (the old one is dropped).
  void Record();
  void StopRecord() { isRecord = false; }
  // Plays the recording backwards, one pose a frame, newest first.
  void Reverse();
  bool isReversing() const { return isRunning(reverse_); }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;

 private:
  void takeMissingParts();
  eng::Sequence ReverseCoroutine();
  eng::SequenceHandle reverse_;
};

}  // namespace hero
