#pragma once
// The breakable chest of a floor. It can be hit only once no other enemy of its floor is live;
// breaking it adds its chest code to the player's chest list and flies a box icon to the
// chest counter. A chest never attacks.

#include <vector>

#include "battle/BattleLinks.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/CharacterController.h"

namespace battle {

class Floor;

class Chest : public hero::CharacterController {
 public:
  hero::FighterKind fighterKind() const override { return hero::FighterKind::CHEST; }
  static constexpr int kHighChestOffset = 10000;
  static constexpr float kHighChance = 0.2f;

  eng::Handle<eng::GameObject> obj_RegDoll;
  std::vector<eng::Handle<eng::RigidBody>> arrRg2D;
  float deathEffectPowerFactor = 1;
  eng::Handle<eng::GameObject> ts_Box;                  // the icon that flies to the counter
  std::vector<eng::Handle<eng::SpriteRenderer>> arrSR;  // the intact chest, for the hit flash
  eng::Color colorHit{1, 0.5f, 0, 1};
  std::vector<eng::Sprite> arrSprite_BoxIcon, arrSprite_BoxHighIcon;  // by tower
  eng::Handle<eng::ParticleSystem> ps_Hit;
  std::vector<eng::Handle<eng::ParticleSystem>> ps_Hit_T4;  // two, in the tower with index 3
  // Chest parts and their sprites by tower.
  eng::Handle<eng::SpriteRenderer> sr_Stand, sr_Box, sr_Gold1, sr_Gold2, sr_Crown, sr_Cup, sr_Sword;
  std::vector<eng::Sprite> arrSprite_Stand, arrSprite_Box, arrSprite_Gold1, arrSprite_Gold2,
      arrSprite_Crown, arrSprite_Cup, arrSprite_Sword;
  bool isHigh = false;
  bool isPetActive = false;  // the chest-finding pet is owned: every chest is high
  eng::SequenceHandle iEnumeratorHit;

  void Initialize() override;
  // A chest never attacks: nothing happens.
  void Attack() override {}
  bool HitDamage(hero::HIT hit, float damage) override;
  void Death() override;

  // The code of a chest won at a tower and floor index: tower * 6 + floor / 20, plus 10000
  // for a high chest.
  static int ChestCode(int towerCount, int floorCount, bool isHigh);
  // No other enemy of the chest's own floor is live.
  bool AcceptsHits() const;

 private:
  Floor* OwnFloor() const;
  eng::Sequence DeathCoroutine(float delay, bool refreshText);
  eng::Sequence HitCoroutine();

  BattleLinks links_;
};

}  // namespace battle
