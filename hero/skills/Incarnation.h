#pragma once
// The spirit of a weapon's buff skill: it floats behind its caster, mirrors the caster's attacks
// with an animation of its own and, while it lasts, strengthens the caster by weapon type (a
// sword adds flat damage and critical chance, a spear damage, reach and targets, a claw a second
// strike). It belongs to the hero or, with the caster flag, to the PvP opponent.
//
// Life: summoning (1 s, the buff already in force) -> active for destroyTime or until
// isDestroyTrigger -> leaving (the buff is removed at once, the spirit bursts and is gone 3 s
// later).

#include <array>
#include <string>
#include <vector>

#include "core/items/Weapon.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "hero/WeaponBuff.h"

namespace eng {
class Animator;
class ParticleSystem;
class SpriteExplosion;
class SpriteRenderer;
}  // namespace eng

namespace hero {

class SkillCaster;

class Incarnation : public WeaponBuff {
 public:
  core::WEAPON_TYPE type = core::WEAPON_TYPE::SWORD;
  eng::Handle<eng::Animator> animator;
  eng::Handle<eng::SpriteRenderer> sr_Head, sr_Chest, sr_Belly, sr_Weapon;
  std::vector<eng::Handle<eng::GameObject>> arrObj_SpawnEffect;
  std::vector<eng::Handle<eng::SpriteExplosion>> explodes;
  eng::Handle<eng::ParticleSystem> ps_Weapon;
  std::array<eng::Color, 3> arrColor_Weapon{};  // by WEAPON_TYPE
  // Parts by bubble count - 1, and the weapon part, per weapon type.
  std::array<std::string, 3> arrSprite_SwordHead, arrSprite_SwordChest, arrSprite_SwordBelly;
  std::string sprite_SwordWeapon;
  std::array<std::string, 3> arrSprite_SpearHead, arrSprite_SpearChest, arrSprite_SpearBelly;
  std::string sprite_SpearWeapon;
  std::array<std::string, 3> arrSprite_ClawHead, arrSprite_ClawChest, arrSprite_ClawBelly;
  std::string sprite_ClawWeapon;
  eng::Vec3 distance{-0.5f, 0, 0};
  eng::Handle<eng::GameObject> target;  // the caster the spirit follows

  void Initialize(bool castedAI) override;
  void Attack() override;
  std::string MissingPart() const override;

 protected:
  void onCreate() override;
  void onUpdate() override;

  virtual eng::Sequence DestroyCoroutine();
  // Sub-steps shared with the spear spirit: the caster, the weapon type, the buff's time.
  // False (and the spirit goes) without a caster.
  bool SetUp(bool castedAI);
  // The buff on or off, by type; off takes back exactly what on gave.
  void Buff(bool on);
  // The caster lets go of this spirit (when it is still the caster's).
  void Release();
  void Follow();
  SkillCaster* caster() const;

 private:
  void ShowParts();
  void SetPartsShown(bool shown);

  bool buffOn_ = false;
  float critBonus_ = 0;
};

}  // namespace hero
