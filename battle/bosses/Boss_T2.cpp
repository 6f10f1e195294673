/*
 * Runs the attack loop and a finishing beam that is laid anew from rays while it is visible.
 * DashCoroutine creates the beam's three objects and raises isFinalAttackOn, which lets
 * onLateUpdate call TrackBeam; TrackBeam finds a direction and ShootBeamInDir places the ends and
 * the line. When the flag drops, BeamEndCoroutine takes over that tracking while it shrinks the
 * beam, then destroys the objects. Ordinary beam-downs instead pair PickStrike with Strike, so
 * that the marked spot and the struck spot are the same vector.
 */
#include "battle/bosses/Boss_T2.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"

namespace battle {
namespace {

constexpr float kBeamLength = 100;

float degreesOf(eng::Vec2 d) {
  // Angle from the positive x axis, counterclockwise: (0, 1) gives 90 and (-1, 0) gives 180.
  return std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
}

void face(eng::GameObject* from, const eng::GameObject* to) {
  if (!from || !to) return;
  const eng::Vec3 d = to->transform().position() - from->transform().position();
  if (d.x != 0 || d.y != 0) from->transform().setRotation(degreesOf({d.x, d.y}));
}

}  // namespace

BossPolicy Boss_T2::Policy() {
  BossPolicy p;
  p.hpFactorEntry = 1;
  p.fixedFirstPiece = true;
  p.firstWait = 3;
  p.restMin = 2;
  p.restMax = 3;
  return p;
}

eng::Vec3 Boss_T2::PickStrike() {
  const eng::Vec3 at = WarningPosition(U() < 0.5f ? 1 : 0);
  MarkNextStrike(at);
  return at;
}

void Boss_T2::Strike(eng::Vec3 at) {
  if (eng::GameObject* strike = obj_Skill2.get()) {
    PlaceAt(*strike, at);
    // Shown anew for each strike, so its hit and hide timer start again.
    strike->setActive(false);
    strike->setActive(true);
  }
  links_.Play("boss_T2_beamdown");
  links_.Play("boss_common_dead");
}

eng::Sequence Boss_T2::AttackCoroutine() {
  co_await Wait(policy().firstWait);
  while (true) {
    co_await WhilePaused();
    if (!LiveHero()) co_return;
    // One draw picks the pattern: 0.2 gives swings, 0.5 the three beam-downs, 0.9 the far beam.
    const float u = U();
    if (u < 0.333f) {
      int combo = 0;
      while (true) {
        co_await WhilePaused();
        if (ShowsWarnings()) ShowWarning(0);
        co_await eng::wait::seconds(0.5f);
        co_await WhilePaused();
        Trigger("Attack");
        ++combo;
        co_await eng::wait::seconds(2);
        co_await WhilePaused();
        if (!(combo <= 2 && U() < 0.4f)) break;
      }
    } else if (u < 0.666f) {
      eng::Vec3 at = PickStrike();
      co_await eng::wait::seconds(0.4f);
      co_await WhilePaused();
      Trigger("Attack_Long");
      co_await eng::wait::seconds(0.87f);
      // Each pass strikes the marked spot and marks the next one; the strike after the loop uses
      // the last mark. That makes three strikes from three marks, each later mark standing at
      // least 0.87 seconds before its strike.
      for (int strike = 0; strike < 2; ++strike) {
        co_await WhilePaused();
        Strike(at);
        at = PickStrike();
        co_await eng::wait::seconds(0.87f);
      }
      co_await WhilePaused();
      Strike(at);
      co_await eng::wait::seconds(0.5f);
    } else {
      Trigger("Attack_Dadan");
      if (ShowsWarnings()) ShowWarning(0);
      co_await eng::wait::seconds(1.5f);
      co_await WhilePaused();
      const eng::Vec3 far = WarningPosition(1);
      MarkNextStrike(far);
      co_await eng::wait::seconds(0.2f);
      co_await Wait(1);
      co_await WhilePaused();
      Strike(far);
    }
    co_await Rest();
  }
}

eng::Sequence Boss_T2::DashCoroutine() {
  co_await FinishStart(false);
  FinishOpen();
  Trigger("Finish");
  links_.Play("boss_T2_finishmove");
  co_await eng::wait::seconds(1.6f);
  links_.Play("boss_T2_finishbeam");
  isFinalAttackOn = true;
  const eng::Vec3 origin =
      ts_Lazer.get() ? ts_Lazer->transform().position() : transform().position();
  beamStart = world().instantiate(pref_BeamStart, nullptr, origin);
  beamEnd = world().instantiate(pref_BeamEnd, nullptr, origin);
  beam = world().instantiate(pref_Beam, nullptr, eng::Vec3{0, 0, -1});
  if (eng::GameObject* made = beam.get())
    if (auto* drawn = made->getComponent<eng::LineRenderer>()) line = drawn;
  if (eng::GameObject* body = gameObject().child(0))
    for (const auto& sr : RenderersUnder(*body))
      if (eng::SpriteRenderer* r = sr.get()) r->setSortingOrder(0);
  co_await eng::wait::seconds(0.9f);
  FinishingBlow();
  co_await eng::wait::seconds(0.4f);
  isFinalAttackOn = false;
  // The flag is already off here, so onLateUpdate stops tracking and the fade does it alone; with
  // both running, the texture would scroll twice a frame.
  startSequence(BeamEndCoroutine());
  Trigger("Idle");
}

void Boss_T2::onLateUpdate() {
  if (isFinalAttackOn) TrackBeam();
}

void Boss_T2::TrackBeam() {
  const eng::GameObject* lazer = ts_Lazer.get();
  const eng::Vec3 origin = lazer ? lazer->transform().position() : transform().position();
  const eng::Vec2 forward = lazer ? lazer->transform().right() : eng::Vec2{-1, 0};
  eng::Vec3 dir{forward.x, forward.y, 0};
  // Shortens the aim to the first hit on the default layer, with z leading back to the plane z =
  // 0. Without a hit, dir keeps the plain forward axis.
  if (eng::PhysicsWorld* physics = world().physics())
    if (auto hit = physics->raycast({origin.x, origin.y}, forward, kBeamLength,
                                    eng::layers::mask(eng::layers::kDefault)))
      dir = {hit->point.x - origin.x, hit->point.y - origin.y, 0 - origin.z};
  ShootBeamInDir(origin, dir);
}

eng::Vec3 Boss_T2::ShootBeamInDir(eng::Vec3 start, eng::Vec3 dir) {
  eng::LineRenderer* l = line.get();
  if (l) {
    l->setPositionCount(2);
    l->setPosition(0, start + eng::Vec3{0, 0, -1});
  }
  if (eng::GameObject* s = beamStart.get()) s->transform().setPosition(start);
  const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
  const eng::Vec3 unit = length < 0.00001f ? eng::Vec3{} : dir * (1 / length);
  eng::Vec3 end;
  std::optional<eng::RaycastHit> hit;
  // The ray goes along dir however short it is; only a zero direction casts nothing.
  const float flat = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  if (eng::PhysicsWorld* physics = world().physics(); physics && flat > 0)
    hit = physics->raycast({start.x, start.y}, {dir.x / flat, dir.y / flat}, kBeamLength,
                           eng::layers::mask(eng::layers::kDefault));
  if (hit) {
    // Pulls the end back from the surface along the beam: a hit at x = -5 with unit.x = -1 and an
    // offset of 1 ends at x = -4.
    end = eng::Vec3{hit->point.x - unit.x * beamEndOffset, hit->point.y - unit.y * beamEndOffset,
                    -unit.z * beamEndOffset};
  } else {
    const eng::GameObject* s = beamStart.get();
    // dir is not normalized here, so its length scales the reach: length 1 ends 100 units away,
    // length 2 ends 200.
    end = (s ? s->transform().position() : start) + dir * kBeamLength;
  }
  if (eng::GameObject* e = beamEnd.get()) e->transform().setPosition(end);
  if (l) {
    l->setPosition(1, end + eng::Vec3{0, 0, -1});
    // |start - end| / textureLengthScale repeats: one repeat per textureLengthScale units.
    l->setTextureMode(eng::LineRenderer::TextureMode::Tile);
    l->setTileLength(textureLengthScale);
    eng::Vec2 offset = l->textureOffset();
    offset.x -= time().deltaTime * textureScrollSpeed;
    l->setTextureOffset(offset);
  }
  face(beamStart.get(), beamEnd.get());
  face(beamEnd.get(), beamStart.get());
  return end;
}

eng::Sequence Boss_T2::BeamEndCoroutine() {
  float t = 0, w = 10;
  while (t < 1) {
    TrackBeam();
    const float dt = time().deltaTime;
    // Both factors grow with t and use the frame's length. With dt = 0.02 and t = 0.5 the width
    // loses 30 percent in that frame (0.5 * 0.02 * 30), while s below is already 0 (1 - 0.5 * 0.02
    // * 100). In the first frame t is 0, so width and scale start at 10 and 1.
    w = w + (0 - w) * eng::clamp01(t * dt * 30);
    const float s = 1 - eng::clamp01(t * dt * 100);
    if (eng::GameObject* b = beamStart.get()) b->transform().setLocalScale(eng::Vec3{s, s, s});
    if (eng::GameObject* b = beamEnd.get()) b->transform().setLocalScale(eng::Vec3{s, s, s});
    if (eng::LineRenderer* l = line.get()) l->setWidthMultiplier(w);
    t += dt;
    co_await eng::wait::nextFrame();
  }
  for (eng::GameObject* o : {beamEnd.get(), beam.get(), beamStart.get()})
    if (o) world().destroy(*o);
}

}  // namespace battle
