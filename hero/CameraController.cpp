/*
 * Moves and zooms the battle camera with sequences that advance once a frame on scaled time. Shake
 * and glide meet in originPosInFloor: a glide stores its goal there before it moves, and a shake
 * starts from that point and returns to it. Shake and SetSize first stop every running sequence of
 * this component, while Move starts beside whatever runs.
 */
#include "hero/CameraController.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "hero/HeroPrefs.h"

namespace hero {

void CameraController::onCreate() {
  originPos = transform().position();
  originPosInFloor = originPos;
  // Subscribed at creation: the game flow switches this object off before it would start.
  if (core::GameManager* gm = core::GameManager::instance()) {
    gm->event_GameStart.add(*this, [this] { Initialize(); });
    gm->event_PvPGameStart.add(*this, [this] { Initialize(); });
  }
}

eng::Transform& CameraController::camTransform() {
  if (eng::Camera* c = cam.get()) return c->transform();
  return transform();
}

void CameraController::Initialize() {
  camTransform().setPosition(originPos);
  if (const core::GameManager* gm = core::GameManager::instance(); gm && gm->isPvPMode)
    originPos.y = kPvPRestHeight;
  originPosInFloor = originPos;
}

void ShakeBattleCamera(float range, float time) {
  if (core::GameManager* gm = core::GameManager::instance())
    if (auto* camera = dynamic_cast<CameraController*>(gm->cameraController.get()))
      camera->Shake(range, time);
}

void CameraController::Shake(float range, float time) {
  shaken.raise(range, time);
  if (!readPref(world(), core::keys::Vibe)) return;
  stopAllSequences();
  // A stopped shake leaves the camera at its last random offset. Without this reset the new shake
  // would take that offset as its rest point, and the camera would drift with every blow.
  camTransform().setPosition(originPosInFloor);
  shake_ = startSequence(ShakeCoroutine(range, time));
}

eng::Sequence CameraController::ShakeCoroutine(float range, float time) {
  const eng::Vec3 rest = camTransform().position();
  originPosInFloor = rest;
  float elapsed = 0;
  while (elapsed < time) {
    if (world().time().timeScale > 0) {
      // Each offset is added to the rest point and not to the last position, so the offsets don't
      // pile up; z stays as it is.
      const eng::Vec2 p = random().insideUnitCircle() * range;
      camTransform().setPosition(rest + eng::Vec3{p.x, p.y, 0});
    }
    elapsed += world().time().deltaTime;
    co_await eng::wait::nextFrame();
  }
  camTransform().setPosition(rest);
}

void CameraController::Move(eng::Vec3 targetPos) {
  const eng::Vec3 target{0, targetPos.y, kGlideZ};
  originPosInFloor = target;
  startSequence(MoveCoroutine(target));
}

eng::Sequence CameraController::MoveCoroutine(eng::Vec3 target) {
  float elapsed = 0;
  while (elapsed < kGlideSeconds) {
    elapsed += world().time().deltaTime;
    eng::Transform& t = transform();
    // The blend starts from the current position, not from where the glide began, so the camera
    // eases out: at 2.5 of 5 seconds the factor is 0.5 and one frame covers half of the distance
    // still left.
    t.setPosition(eng::lerp(t.position(), target, eng::clamp01(elapsed / kGlideSeconds)));
    co_await eng::wait::nextFrame();
  }
  transform().setPosition(target);
}

void CameraController::SetSize(float size, int followerLevel) {
  (void)followerLevel;
  stopAllSequences();
  startSequence(SizeCoroutine(size));
}

eng::Sequence CameraController::SizeCoroutine(float size) {
  float elapsed = 0;
  while (true) {
    elapsed += world().time().deltaTime;
    // Looked up again each frame, because the camera may go away while the sequence waits.
    eng::Camera* c = cam.get();
    if (!c) co_return;
    if (elapsed >= 1) {
      c->setOrthographicSize(size);
      co_return;
    }
    c->setOrthographicSize(eng::lerp(c->orthographicSize(), size, eng::clamp01(elapsed)));
    co_await eng::wait::nextFrame();
  }
}

void CameraController::SetDevilBG(bool isShow) {
  if (eng::Animator* a = ani_DevilBG.get()) a->setTrigger(isShow ? "Show" : "Hide");
}

}  // namespace hero
