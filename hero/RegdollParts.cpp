/*
 * Moves a ragdoll piece between rest, falling and rewinding. Enabling it copies the sprite and
 * pose of its body part and hands it to physics; Record then makes onUpdate push a pose each
 * frame, and Reverse pops them back onto the piece. Either game-start event returns it to rest.
 * Transform and rigid body are set together throughout, so that physics does not work from an old
 * pose.
 */
#include "hero/RegdollParts.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace hero {

void RegdollParts::onCreate() {
  takeMissingParts();
  startPos = transform().localPosition();
  startRot = transform().localRotation();
  if (core::GameManager* gm = core::GameManager::instance()) {
    gm->event_GameStart.add(*this, [this] { Initialize(); });
    gm->event_PvPGameStart.add(*this, [this] { Initialize(); });
  }
}

// Fills only empty handles, so a component assigned beforehand is kept.
void RegdollParts::takeMissingParts() {
  if (!rb) rb = gameObject().getComponent<eng::RigidBody>();
  if (!col) col = gameObject().getComponent<eng::Collider>();
  if (!sr) sr = gameObject().getComponent<eng::SpriteRenderer>();
}

void RegdollParts::onEnable() {
  takeMissingParts();
  eng::SpriteRenderer* target = sr_Target.get();
  if (eng::SpriteRenderer* own = sr.get()) {
    if (target) {
      own->setSprite(target->sprite());
      own->setFlipX(target->flipX());
    }
    own->setEnabled(true);
  }
  if (eng::RigidBody* body = rb.get()) {
    // Undoes the zero gravity left by Initialize and the kinematic type left by a rewind;
    // otherwise the piece would not fall.
    body->setGravityScale(1);
    body->setBodyType(eng::BodyType::Dynamic);
  }
  if (eng::Collider* c = col.get()) c->setEnabled(true);
  if (target) {
    const eng::Vec3 at = target->transform().position();
    transform().setPosition(at);
    transform().setLocalRotation(target->transform().localRotation());
    if (eng::RigidBody* body = rb.get()) {
      body->teleport(at.xy());
      body->setRotation(transform().rotation());
    }
  }
}

void RegdollParts::onUpdate() {
  if (!isRecord || stack_Reverse.size() >= kMaxRecordFrames) return;
  stack_Reverse.push_back({transform().position(), transform().rotation()});
}

void RegdollParts::Initialize() {
  if (eng::RigidBody* body = rb.get()) {
    body->setVelocity({});
    body->setAngularVelocity(0);
    body->setGravityScale(0);
  }
  // The start pose is local while the body takes world values, so the transform is set first and
  // the body reads the result.
  transform().setLocalPosition(startPos);
  transform().setLocalRotation(startRot);
  if (eng::RigidBody* body = rb.get()) {
    body->teleport(transform().position().xy());
    body->setRotation(transform().rotation());
  }
  if (eng::SpriteRenderer* own = sr.get()) {
    own->setEnabled(true);
    own->setColor(eng::Color::white());
  }
}

void RegdollParts::Record() {
  if (eng::RigidBody* body = rb.get()) body->setBodyType(eng::BodyType::Dynamic);
  stack_Reverse.clear();
  isRecord = true;
}

void RegdollParts::Reverse() {
  stopSequence(reverse_);
  reverse_ = startSequence(ReverseCoroutine());
}

// Call StopRecord first: while isRecord is set, onUpdate pushes a new pose each frame and the
// stack may never run empty.
eng::Sequence RegdollParts::ReverseCoroutine() {
  if (eng::RigidBody* body = rb.get()) {
    // Kinematic, so that gravity and contacts do not pull the piece away between poses.
    body->setBodyType(eng::BodyType::Kinematic);
    body->setVelocity({});
    body->setAngularVelocity(0);
  }
  while (!stack_Reverse.empty()) {
    const ReverseData pose = stack_Reverse.back();
    // Poses are used up as they play, so a recording can be rewound only once.
    stack_Reverse.pop_back();
    transform().setPosition(pose.position);
    transform().setRotation(pose.rotation);
    if (eng::RigidBody* body = rb.get()) {
      body->teleport(pose.position.xy());
      body->setRotation(pose.rotation);
    }
    co_await eng::wait::nextFrame();
  }
}

}  // namespace hero
