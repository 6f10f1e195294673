/*
 * Picks the animator trigger for a weapon type and builds the spark emitter of an enchanted
 * weapon. The emitter is created switched off and handed back by reference, so the caller shows or
 * hides it by enabling it.
 */
#include "hero/FighterLooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace hero {

const char* AttackTrigger(core::WEAPON_TYPE type) {
  switch (type) {
    case core::WEAPON_TYPE::SPEAR:
      return "Attack_Spear";
    case core::WEAPON_TYPE::CLAW:
      return "Attack_Claw";
    // Swords share the plain trigger with any value that has no case here.
    case core::WEAPON_TYPE::SWORD:
      break;
  }
  return "Attack";
}

eng::ParticleSystem& AddWeaponAura(eng::World& world, eng::GameObject& weapon,
                                   const char* sortingLayer) {
  eng::GameObject& aura = world.createObject("WeaponAura", &weapon);
  // The aura is a child of the weapon, so this offset is in the weapon's own space and follows
  // each swing.
  aura.transform().setLocalPosition({0, 0.5f, 0});
  auto& ps = aura.addComponent<eng::ParticleSystem>();
  ps.settings().looping = true;
  ps.settings().lifetime = {0.3f, 0.6f};
  ps.settings().speed = {0.2f, 0.6f};
  ps.settings().size = {0.05f, 0.12f};
  ps.settings().shapeRadius = 0.15f;
  ps.settings().sprite = eng::Sprite("particle_spark");
  ps.setSortingLayer(sortingLayer);
  ps.setSortingOrder(7);
  ps.setEnabled(false);
  return ps;
}

}  // namespace hero
