#pragma once
// The battle camera: shakes on blows (when the player allows it with "Vibe"), glides up to the
// next floor when the hero climbs, eases the zoom, and shows or hides the dark background of
// the demon form. It sits on the camera's object, so moving the controller moves the camera.
//
// At most one shake runs: a new shake stops the old one (and a glide) and restarts from the
// rest point. A glide writes its target to the rest point at once, so a shake during a glide
// ends on the glide's target. With the time scale at 0 a shake neither moves nor ends.

#include "core/interfaces/SceneCamera.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"

namespace hero {

class CameraController : public eng::Component, public core::SceneCamera {
 public:
  // The height of the camera's rest point during a PvP match.
  static constexpr float kPvPRestHeight = -1.3f;
  static constexpr float kGlideSeconds = 5;
  static constexpr float kGlideZ = -100;

  eng::Handle<eng::Camera> cam;
  eng::Handle<eng::Camera> cam_Boss;  // renders the boss preview; screens switch it off
  eng::Handle<eng::Animator> ani_DevilBG;
  eng::Vec3 originPosInFloor{};  // rest point on the current floor
  eng::Vec3 originPos{};         // where the controller started

  // Back to the start point; in PvP the rest height becomes kPvPRestHeight.
  void Initialize();
  // Shakes by up to `range` units for `time` scaled seconds, when "Vibe" is on.
  void Shake(float range, float time);
  // Glides to (0, targetPos.y, -100) over five scaled seconds; running sequences go on.
  void Move(eng::Vec3 targetPos);
  // Eases the orthographic size to `size` over one scaled second. followerLevel is unused.
  void SetSize(float size, int followerLevel);
  void SetDevilBG(bool isShow);
  // The game flow sizes the battle camera for the screen's shape through this.
  void SetOrthographicSize(float size) override {
    if (eng::Camera* c = cam.get()) c->setOrthographicSize(size);
  }

  bool isShaking() const { return isRunning(shake_); }
  // Raised by every Shake request with its range and time, whether or not "Vibe" lets it move.
  eng::Event<float, float> shaken;

 protected:
  void onCreate() override;

 private:
  eng::Transform& camTransform();
  eng::Sequence ShakeCoroutine(float range, float time);
  eng::Sequence MoveCoroutine(eng::Vec3 target);
  eng::Sequence SizeCoroutine(float size);

  eng::SequenceHandle shake_;
};

// Shakes the scene's battle camera (GameManager.cameraController), when there is one.
void ShakeBattleCamera(float range, float time);

}  // namespace hero
