#pragma once
// The boss of the second tower: swings, three announced beam-downs, a far beam, and a
// finishing beam drawn every frame from a ray, that scrolls its texture and fades out.

#include <optional>
#include <string>

#include "battle/BossFrame.h"
#include "engine/render/LineRenderer.h"

namespace battle {

class Boss_T2 : public BossFrame {
 public:
  static BossPolicy Policy();
  Boss_T2() : BossFrame(Policy()) {}

  eng::Handle<eng::GameObject> obj_Skill2;              // the beam-down strike
  eng::Handle<eng::GameObject> ts_Lazer;                // the beam's origin; its right axis aims it
  std::string pref_BeamStart, pref_Beam, pref_BeamEnd;  // templates
  eng::Handle<eng::GameObject> beamStart, beam, beamEnd;
  eng::Handle<eng::LineRenderer> line;
  float beamEndOffset = 1;
  float textureScrollSpeed = 8;
  float textureLengthScale = 3;
  bool isFinalAttackOn = false;

  // Lays the beam from `start` along `dir` and returns its end point (before the z shift of
  // the line's points).
  eng::Vec3 ShootBeamInDir(eng::Vec3 start, eng::Vec3 dir);

 protected:
  void onLateUpdate() override;
  eng::Sequence AttackCoroutine() override;
  eng::Sequence DashCoroutine() override;

 private:
  eng::Vec3 PickStrike();
  void Strike(eng::Vec3 at);
  void TrackBeam();
  eng::Sequence BeamEndCoroutine();
};

}  // namespace battle
