#pragma once
// The boss of the fourth tower: two swing animations (near and far hits and dust explosions at
// their event frames), a crystal wall that takes the next ten hits, and a volley of falling
// stones announced at the ceiling. Its finishing move is a long wind-up and one blow.

#include <deque>
#include <string>

#include "battle/BossFrame.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/render/ParticleSystem.h"

namespace battle {

class Boss_T4 : public BossFrame {
 public:
  static constexpr int kWallHits = 10;
  static BossPolicy Policy();
  Boss_T4() : BossFrame(Policy()) {}

  eng::Handle<eng::GameObject> ts_LeftExplosionPoint, ts_RightExplosionPoint;
  eng::Handle<eng::GameObject> obj_Wall;
  eng::Handle<eng::SpriteRenderer> sr_Wall;
  eng::Handle<eng::GameObject> obj_WallRegdoll;
  std::vector<eng::Handle<eng::RigidBody>> arrRB2D_Wall;
  int wallHitCount = 0;
  eng::Handle<eng::ParticleSystem> ps_ShortDrop, ps_LongDrop;
  std::string pref_DropStone;   // template
  std::deque<bool> queue_Drop;  // announced drops, true = far

  void Initialize() override;
  // The far hit: a hero more than 2 units left of the boss, no push.
  void LongAttack() override;
  void LeftDustExplosion() override;
  void RightDustExplosion() override;

 protected:
  eng::Sequence AttackCoroutine() override;
  eng::Sequence DashCoroutine() override;
  bool AbsorbHit() override;
  Renderers FlashTargets() const override;

 private:
  eng::Sequence RaiseWall();
  eng::Sequence StoneVolley();
  void DustAt(const eng::Handle<eng::GameObject>& point);
};

// A falling stone of the fourth boss. At its first contact with a collider tagged "Floor" it
// shatters: the hero (or the PvP opponent) within 0.75 takes 1 and a push, dust bursts, and
// the fragments fade; the stone is gone 3 s after landing.
class T4_Boss_Skill_Drop_Stone : public eng::Component, public eng::ContactReceiver {
 public:
  static constexpr float kReach = 0.75f;
  eng::Handle<eng::GameObject> obj_FullSprite, obj_Regdoll;
  std::vector<eng::Handle<eng::RigidBody>> arrRB_Regdoll;

  bool landed() const { return landed_; }
  // Destroys the stone 3 s from now.
  void DestroyObject();
  void onContactBegin(eng::Collider& other) override;
  void onTriggerEnter(eng::Collider& other) override { onContactBegin(other); }

 private:
  void Land();
  eng::Sequence FadeOut();
  bool landed_ = false;
};

}  // namespace battle
