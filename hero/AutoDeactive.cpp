/*
 * Gives an object a limited life from each enable, by one of three paths: timed destruction, a
 * laser sequence, or a delayed call to Deactive(). The laser path does its damage at once, waits,
 * fades, then ends in the same Deactive().
 */
#include "hero/AutoDeactive.h"

#include "core/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/CameraController.h"
#include "hero/PlayerInterface.h"

namespace hero {

namespace {
constexpr const char* kDeactiveCall = "Deactive";
}

void AutoDeactive::onEnable() {
  if (isAutoDestroy) {
    world().destroy(gameObject(), activeTime);
    return;
  }
  if (!isAutoDeactive) return;
  // Tested after isAutoDeactive, so with that off a laser neither shakes nor hurts.
  if (lr_Lazer.get()) {
    startSequence(Laser());
    return;
  }
  cancelInvoke(kDeactiveCall);
  invoke(kDeactiveCall, activeTime, [this] { Deactive(); });
}

void AutoDeactive::Deactive() {
  gameObject().setActive(false);
}

float AutoDeactive::FadeStep(float w, float t, float d) {
  // Compounds on the last width: at d = 1/60 and t = 0.2 the factor is 0.1, so 10 becomes 9.
  return w + (0 - w) * eng::clamp01(t * d * 30);
}

void AutoDeactive::SetEndScale(float s) {
  if (eng::GameObject* end = ts_LazerEnd.get()) end->transform().setLocalScale({s, s, s});
}

eng::Sequence AutoDeactive::Laser() {
  if (eng::LineRenderer* line = lr_Lazer.get()) line->setWidthMultiplier(kLaserWidth);
  SetEndScale(kLaserEndScale);
  ShakeBattleCamera(0.2f, 0.5f);
  if (eng::PhysicsWorld* physics = world().physics()) {
    const eng::Vec3 at = transform().position();
    // Swept upward, the circle spans 0.5 below to 1 above the object.
    if (auto hit = physics->circleCast(at.xy(), kLaserRadius, {0, 1}, kLaserReach,
                                       eng::layers::mask(core::layers::player())))
      if (auto* hero = hit->collider->gameObject().getComponentInParent<PlayerInterface>())
        hero->HitDamage(HIT::NORMAL, kLaserDamage);
  }
  // The fade comes on top: activeTime 1 lasts about 1.5 seconds.
  co_await eng::wait::seconds(activeTime);
  float w = kLaserWidth;
  float t = 0;
  while (t < kLaserFadeSeconds) {
    const float d = time().deltaTime;
    w = FadeStep(w, t, d);
    if (eng::LineRenderer* line = lr_Lazer.get()) line->setWidthMultiplier(w);
    SetEndScale(kLaserEndScale - kLaserEndScale * eng::clamp01(t * d * 30));
    co_await eng::wait::nextFrame();
    t += time().deltaTime;
  }
  Deactive();
}

}  // namespace hero
