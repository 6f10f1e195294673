#pragma once
// The frame every tower boss shares: it stands at the right of the top floor, runs its attack
// pattern against the hero, counts its time limit down on the boss bar, takes the hero's hits
// with a flash, and at 0 health records the kill, grants its chest and breaks apart. When the
// time runs out it stops its pattern and plays its finishing move (Dash). Where the five bosses
// differ in this frame, their BossPolicy says so; each boss brings its pattern and finishing
// move.

#include <functional>
#include <string_view>
#include <vector>

#include "battle/BattleLinks.h"
#include "battle/Looks.h"
#include "core/QuestList.h"
#include "core/interfaces/BossHud.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/RigidBody.h"
#include "hero/BossAnimationEvents.h"
#include "hero/CharacterController.h"

namespace hero {
class PlayerInterface;
}

namespace battle {

class Floor;

// Where one boss departs from the shared frame.
struct BossPolicy {
  int hpFactorEntry = 0;               // entry of BOSS_HP_FACTOR; kByBossNum: the boss's own index
  bool limitAtInitialize = false;      // BOSS_TIME read (and the clock reset) at each Initialize
  bool renderersAtInitialize = false;  // arrSR collected at Initialize rather than at creation
  int fixedChestCode = 0;              // the chest of the kill; 0: the template's chestNum
  bool restartOnSetAttack = false;     // SetAttack stops a running pattern and starts anew
  bool stopsOnStop = true;             // the floor's Stop ends the pattern
  bool fixedFirstPiece = false;        // the first ragdoll piece gets force (350, 525)
  bool keepsPatternHandle = false;     // the handle outlives the pattern (the clock runs on)
  float firstWait = 2.5f;              // before the first attack, game time
  float restMin = 1, restMax = 2;      // between attacks, real time

  static constexpr int kByBossNum = -1;
};

// The chest code a boss of tower `tower` grants: the top floor's tier, 100000 + 6 t + 5.
constexpr int BossChestCode(int tower) {
  return 100000 + 6 * tower + 5;
}

class BossFrame : public hero::CharacterController, public hero::BossAnimationEvents {
 public:
  static constexpr float kNearReach = 2;     // a swing reaches a hero less than this far left
  static constexpr float kDashReach = 1.5f;  // the dash pushes a hero less than this far left
  static constexpr float kFinishDamage = 5;  // the finishing blow

  explicit BossFrame(BossPolicy policy) : policy_(policy) {}

  hero::FighterKind fighterKind() const override { return hero::FighterKind::BOSS; }

  // --- Template data -------------------------------------------------------------------------
  int bossNum = 0;
  eng::Handle<eng::GameObject> obj_RegDoll;
  std::vector<eng::Handle<eng::RigidBody>> arrRg2D;
  std::vector<eng::Handle<eng::GameObject>> arrObj_Warning;
  Renderers arrSR;
  eng::Color colorHit{1, 0.5f, 0, 1};
  eng::Handle<eng::GameObject> obj_EyeRedLine;  // optional from the second boss on
  float totalTime = 60;
  float currentTime = 0;
  int countDown = 10;
  int chestNum = BossChestCode(0);
  eng::Handle<eng::GameObject> ts_Box;
  eng::SequenceHandle iEnumeratorAttack, iEnumeratorHit;

  const BossPolicy& policy() const { return policy_; }
  // The chest code this boss grants at its death.
  int ChestCode() const { return policy_.fixedChestCode ? policy_.fixedChestCode : chestNum; }

  // --- Fighter operations --------------------------------------------------------------------
  void Initialize() override;
  // The near swing, at an attack animation's hit frame.
  void Attack() override;
  bool HitDamage(hero::HIT hit, float damage) override;
  void Death() override;
  void SetAttack() override;
  void Stop(eng::Vec3 pos) override;
  // The finishing move: the music stops, every sequence of the boss ends, DashCoroutine runs.
  void Dash();

  // Where warning `index` stands (the boss's own place without it).
  eng::Vec3 WarningPosition(std::size_t index) const;

  // Test seam: the uniform draws of the patterns (the world's random source by default).
  std::function<float()> uniform;

 protected:
  void onCreate() override;
  void onUpdate() override;

  virtual eng::Sequence AttackCoroutine() = 0;
  virtual eng::Sequence DashCoroutine() = 0;
  // The wall of the fourth boss: true when the hit went to it.
  virtual bool AbsorbHit() { return false; }
  // What the hit flash tints (every sprite unless a boss says otherwise).
  virtual Renderers FlashTargets() const { return arrSR; }
  // After the common per-frame step, every frame.
  virtual void AfterFrameStep() {}
  // The live body's children hidden at death besides the first (the third boss's rider).
  virtual int BodiesHiddenAtDeath() const { return 1; }

  // --- Helpers of the patterns -------------------------------------------------------------
  float U();
  // A game-time wait that first lets a pause pass (one frame at a time).
  eng::Sequence Wait(float seconds);
  // The pause check alone.
  eng::Sequence WhilePaused();
  // The rest between attacks: real time, policy's range.
  eng::Sequence Rest();
  void Trigger(std::string_view name);
  void ShowWarning(std::size_t index);
  void HideWarnings();
  // Puts an object (and the body it may carry) at a world point.
  static void PlaceAt(eng::GameObject& object, eng::Vec3 at);
  // Moves warning 2 (the next strike's marker) to `at` and shows it.
  void MarkNextStrike(eng::Vec3 at);
  // The warning markers show until this boss has first been killed.
  bool ShowsWarnings() const;
  // The hero of the fight when it is live, else nullptr.
  static hero::PlayerInterface* LiveHero();
  // A live hero whose summoned shield is down: the blows of the patterns can reach it.
  static hero::PlayerInterface* OpenHero();
  // The far hit of the fourth and fifth bosses' animations: a hero more than 2 units left of
  // the boss takes attackPower, without a push.
  void FarHit();
  // Boss x minus hero x.
  float DistanceToHero(const hero::CharacterController& hero) const;
  // The finishing blow on the hero (its own HitDamage decides, as for any hit).
  void FinishingBlow();
  // The common start of a finishing move: eyes (when present), the hero and the floor frozen.
  eng::Sequence FinishStart(bool soundWithoutEyes);
  // The common second step: the floor resumes, eyes and warnings hidden, the wall opened.
  void FinishOpen(bool opensWall = true);
  // The floor's left wall stops holding the hero.
  void OpenWall();
  void StopPattern();
  void RefreshBar() const;
  Floor* HomeFloor() const;
  void CameraShake(float strength, float time) const;

  BattleLinks links_;

 private:
  eng::Sequence RunPattern();
  eng::Sequence HitCoroutine();
  eng::Sequence DeathCoroutine();
  void RecordKill();
  void ThrowRagdoll();

  BossPolicy policy_;
  core::CachedInterface<core::BossHud> bossHud_;
  float originalGravityScale_ = 1;
};

// The same throw the wall pieces of the fourth boss get: the first piece (when `fixedFirst`)
// force (350, 525) and torque 90, the others (a m, 1.5 m) with a in [0.3, 1], m in [50, 150]
// and a torque in [5, 25].
void ThrowBossPieces(eng::Random& random, const std::vector<eng::Handle<eng::RigidBody>>& pieces,
                     bool fixedFirst);

}  // namespace battle
