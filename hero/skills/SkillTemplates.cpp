/*
 * Registers, under fixed names, the builders that assemble the hero's skill objects part by part:
 * passives, the summoned demon and the flashes. Registration creates no object; a builder runs
 * when its name is instantiated and is given the world and the parent to build under.
 * RegisterSkillTemplates is the entry point and also adds the weapon-skill templates, so it has to
 * run before anything instantiates one of these names.
 */
#include "hero/skills/SkillTemplates.h"

#include <functional>

#include "core/Layers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/skills/ArmorSkills.h"
#include "hero/skills/ShieldSkills.h"
#include "hero/skills/Summon_Demon.h"
#include "hero/skills/WeaponSkillTemplates.h"

namespace hero {
namespace {

using Need = ArmorSkill_PowerUp::NEED_TYPE;

constexpr float kFlashSeconds = 3;

// `setUp` adjusts the new component right after it is added, for passives that need more than
// their defaults; left null, it is skipped.
template <typename Passive>
void addPassive(eng::World& world, const std::string& passive,
                std::function<void(Passive&)> setUp = nullptr) {
  const std::string name = passiveTemplateName(passive);
  // The builder holds its own copies of the name and `setUp`, because it outlives this call.
  world.templates().add(name,
                        [name, setUp](eng::World& w, eng::GameObject* parent) -> eng::GameObject& {
                          eng::GameObject& o = w.createObject(name, parent);
                          auto& p = o.addComponent<Passive>();
                          if (setUp) setUp(p);
                          return o;
                        });
}

// The power-ups share one class; `need` is all that tells them apart.
void addPowerUp(eng::World& world, const std::string& passive, Need need) {
  addPassive<ArmorSkill_PowerUp>(world, passive,
                                 [need](ArmorSkill_PowerUp& p) { p.needType = need; });
}

// A flash: a sprite that grows and fades, and a burst of sparks in `color`; gone after 3 s.
void addFlash(eng::World& world, const std::string& name, const std::string& sprite, float scale,
              eng::Color color) {
  world.templates().add(
      name,
      [name, sprite, scale, color](eng::World& w, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& o = w.createObject(name, parent);
        o.transform().setLocalScale({scale, scale, 1});
        auto& sr = o.addComponent<eng::SpriteRenderer>(eng::Sprite(sprite));
        sr.setSortingLayer("Effect");
        sr.setSortingOrder(40);
        o.addComponent<eng::Animator>(eng::AnimatorController::load("hero_effect_flash"));
        // A child of the flash, so the sparks are removed together with it. Their sorting order 41
        // puts them over the sprite's 40.
        eng::GameObject& sparks = w.createObject(name + "_Sparks", &o);
        auto& ps = sparks.addComponent<eng::ParticleSystem>();
        ps.settings().duration = 0.5f;
        ps.settings().playOnAwake = true;
        ps.settings().lifetime = {0.3f, 0.7f};
        ps.settings().speed = {1, 3};
        ps.settings().size = {0.05f, 0.14f};
        ps.settings().startColor = color;
        // All 24 sparks start at once and live 0.7 s at most, well within the flash's 3 s.
        ps.settings().bursts = {{0, 24}};
        ps.settings().sprite = eng::Sprite("particle_spark");
        ps.setSortingLayer("Effect");
        ps.setSortingOrder(41);
        // Spent once the flash and its sparks are over, whether or not its creator removes it.
        w.destroy(o, kFlashSeconds);
        return o;
      });
}

void addDemon(eng::World& world) {
  world.templates().add(
      kSummonDemonTemplate, [](eng::World& w, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& o = w.createObject(kSummonDemonTemplate, parent);
        auto& sr = o.addComponent<eng::SpriteRenderer>(eng::Sprite("hero_summon_demon"));
        sr.setSortingLayer("Effect");
        sr.setSortingOrder(30);
        o.transform().setLocalScale({1.6f, 1.6f, 1});
        // Kinematic, since Summon_Demon's own sequence moves it rather than forces; the trigger
        // box below reports contacts without pushing.
        o.addComponent<eng::RigidBody>(eng::BodyType::Kinematic);
        auto& box = o.addComponent<eng::BoxCollider>(eng::Vec2{0.5f, 1.0f});
        // Raises the box, 1 high, by half its height, so it runs from the feet at 0 up to 1.
        box.setOffset({0, 0.5f});
        box.setTrigger(true);
        o.addComponent<Summon_Demon>();
        return o;
      });
}

}  // namespace

// addPassive takes its names from here too, so a changed prefix reaches the registration by
// itself.
std::string passiveTemplateName(const std::string& passive) {
  return "Passive_" + passive;
}

// The passive names are plain strings that skill data must spell the same way: "HEALTH_UP" is
// found as "Passive_HEALTH_UP".
void RegisterSkillTemplates(eng::World& world) {
  addPowerUp(world, "SWORD_POWER_UP", Need::SWORD);
  addPowerUp(world, "CLAW_POWER_UP", Need::CLAW);
  addPowerUp(world, "SPEAR_POWER_UP", Need::SPEAR);
  addPowerUp(world, "ALL_POWER_UP", Need::ALL);
  addPassive<ArmorSkill_HealthUp>(world, "HEALTH_UP");
  addPassive<ShieldSkill_Critical>(world, "CRITICAL");
  addPassive<ShieldSkill_AddDamagePerAttack>(world, "POWER_UP_PER_ATTACK");
  addPassive<ShieldSkill_SkullCollector>(world, "SKULL_COLLECTOR");
  addPassive<ShieldSkill_Push>(world, "SHIELD_PUSH");

  addDemon(world);
  addFlash(world, kRedBombTemplate, "hero_red_bomb", 1.2f, {1, 0.3f, 0.35f, 1});
  addFlash(world, kAbilityCommonTemplate, "hero_ability_flash", 1.4f, {1, 1, 1, 1});
  addFlash(world, kRebirthTemplate, "hero_rebirth", 2.0f, {1, 0.85f, 0.3f, 1});
  // This burst and the next share a sprite; scale and spark colour tell them apart: 2.4 and red,
  // then 1.6 and grey.
  addFlash(world, kDemonizationExplosionTemplate, "hero_demon_burst", 2.4f, {0.9f, 0.1f, 0.2f, 1});
  addFlash(world, kUndemonizationTemplate, "hero_demon_burst", 1.6f, {0.6f, 0.6f, 0.7f, 1});
  RegisterWeaponSkillTemplates(world);
}

}  // namespace hero
