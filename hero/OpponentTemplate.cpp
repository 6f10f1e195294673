/*
 * Assembles game objects in code: the hero's floating pets, and a complete PvP opponent with its
 * collider, body parts, effects, shield, ragdoll and pets. Small helpers create the sprites,
 * effect animators and pets, and the builders store the results in the fighter's controller. Both
 * builders load the hero art first and then work between beginBuild and endBuild. The opponent's
 * numbers come from a JSON document, with the controller's own values as most of the defaults.
 * Order matters inside the opponent: the ragdoll copies sprites that must already be linked, and
 * the fighter is switched off once everything hangs under it.
 */
#include "hero/OpponentTemplate.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/Layers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/JsonRead.h"
#include "hero/AIController.h"
#include "hero/FighterLooks.h"
#include "hero/HeroArt.h"
#include "hero/Pet.h"
#include "hero/PlayerAnimationController.h"
#include "hero/PlayerController.h"

namespace hero {
namespace {

using eng::Json;
using eng::Vec2;
using eng::json::Reader;

constexpr const char* kCharacterLayer = "Character";
constexpr const char* kEffectLayer = "Effect";
// Passed to the reader as the bound for both ends of a JSON range, on either side of zero.
constexpr float kMaxExtent = 1000;

// Reads a two-number array. A missing key gives the fallback, while a value that is present but
// malformed is reported through the reader. Equal ends are accepted, so [2, 2] is a fixed value,
// whereas [3, 1] fails. Elements after the second are ignored. The body's size and offset use it
// too, so there the first number must not exceed the second either: 0.5 by 0.9 passes.
std::array<float, 2> range(const Reader& r, const Json& doc, const char* key,
                           std::array<float, 2> fallback) {
  const auto it = doc.find(key);
  if (it == doc.end()) return fallback;
  if (!it->is_array() || it->size() < 2) r.fail(*it, "must be [min, max]");
  std::array<float, 2> out{r.real((*it)[0], -kMaxExtent, kMaxExtent),
                           r.real((*it)[1], -kMaxExtent, kMaxExtent)};
  if (out[1] < out[0]) r.fail(*it, "min must not exceed max");
  return out;
}

// Creates a child object with one sprite. Position and scale are local to the parent, so the
// picture follows whatever bone or fighter it hangs under. The returned reference is what the
// builder links into the controller.
eng::SpriteRenderer& sprite(eng::World& w, eng::GameObject& parent, const std::string& name,
                            Vec2 at, float scale, const std::string& art, int order,
                            const char* layer = kCharacterLayer) {
  eng::GameObject& o = w.createObject(name, &parent);
  o.transform().setLocalPosition({at.x, at.y, 0});
  o.transform().setLocalScale({scale, scale, 1});
  auto& sr = o.addComponent<eng::SpriteRenderer>(eng::Sprite(art));
  sr.setSortingLayer(layer);
  sr.setSortingOrder(order);
  return sr;
}

// An effect stays active all the time but starts with alpha 0, so it can't be seen until something
// changes its colour. Its animator sits on the sprite's own object.
eng::Animator& effect(eng::World& w, eng::GameObject& parent, const char* name, Vec2 at,
                      const char* art, float rotation, const char* anim) {
  eng::SpriteRenderer& sr = sprite(w, parent, name, at, 0.6f, art, 20, kEffectLayer);
  sr.setColor({1, 1, 1, 0});
  sr.transform().setLocalRotation(rotation);
  return sr.gameObject().addComponent<eng::Animator>(eng::AnimatorController::load(anim));
}

// Where each pet floats, from its fighter's feet: a cluster over the fighter's head and back,
// none more than 0.55 behind it, so a fighter at the left wall still has all of them in sight;
// the key pack's pet over the front shoulder.
constexpr std::array<Vec2, Pet::kHeroPetCount> kPetPlaces{{{-0.38f, 1.05f},
                                                           {-0.18f, 1.3f},
                                                           {-0.55f, 1.3f},
                                                           {-0.36f, 1.55f},
                                                           {0.02f, 1.55f},
                                                           {0.3f, 1.32f}}};

// `count` pets near `target`, each a floating picture; pet 4 with its three lightnings.
// Under `parent` when given (the opponent's pets are off with it until a match).
std::vector<Pet*> buildPets(eng::World& w, eng::GameObject& target, const std::string& prefix,
                            eng::GameObject* parent, int count) {
  std::vector<Pet*> pets;
  const eng::Vec3 at = target.transform().position();
  // The cap keeps the index inside kPetPlaces and the pet numbers inside the known set, even for a
  // larger count.
  for (int i = 0; i < std::min(count, Pet::kHeroPetCount); ++i) {
    eng::GameObject& o = w.createObject(prefix + std::to_string(i), parent);
    const Vec2 offset = kPetPlaces[static_cast<std::size_t>(i)];
    const eng::Vec3 place{at.x + offset.x, at.y + offset.y, at.z};
    o.transform().setLocalScale({0.35f, 0.35f, 1});
    // A world position, worked out from the target, so the result is the same with or without a
    // parent. A target at (3, 1.34) puts pet 2 at (2.45, 2.64).
    o.transform().setPosition(place);
    auto& sr = o.addComponent<eng::SpriteRenderer>(eng::Sprite("pet_" + std::to_string(i)));
    sr.setSortingLayer(kCharacterLayer);
    sr.setSortingOrder(8);
    auto& pet = o.addComponent<Pet>();
    // The same number picks the picture, the place and the behaviour, so the three must be
    // renumbered together.
    pet.num = i;
    // Pet::onCreate reads the target's name and the distance to it, so the link and the position
    // belong to this build step.
    pet.ts_Target = &target;
    pet.animator = &o.addComponent<eng::Animator>(eng::AnimatorController::load("pet"));
    if (i == Pet::kMultiPet)
      for (std::size_t k = 0; k < pet.arrObj_MultiAttackEffect.size(); ++k) {
        // The bolts get no parent here: they strike at fixed spots on the line and must not drift
        // along with the floating pet. The prefix keeps the hero's and the opponent's bolts apart
        // by name.
        eng::GameObject& bolt = w.createObject(prefix + "Lightning" + std::to_string(k));
        bolt.transform().setLocalScale({0.5f, 1.2f, 1});
        auto& b = bolt.addComponent<eng::SpriteRenderer>(eng::Sprite("pet_lightning"));
        b.setSortingLayer(kEffectLayer);
        b.setSortingOrder(22);
        bolt.setActive(false);
        pet.arrObj_MultiAttackEffect[k] = &bolt;
      }
    pets.push_back(&pet);
  }
  return pets;
}

}  // namespace

// Builds all six pets, owned or not, with no parent: they trail the hero by easing towards it
// rather than moving rigidly with it.
void BuildHeroPets(eng::World& world, PlayerController& hero) {
  LoadHeroArt(world);
  world.beginBuild();
  for (Pet* p : buildPets(world, hero.gameObject(), "HeroPet", nullptr, Pet::kHeroPetCount))
    hero.arrPet.emplace_back(p);
  world.endBuild();
}

AIController* BuildOpponent(eng::World& world, std::string_view resource) {
  // A missing document, or one whose root is not an object, is replaced by an empty object, so the
  // reads below fall back to their defaults instead of stopping the build.
  std::optional<Json> doc = eng::resources::loadJson(resource);
  if (!doc || !doc->is_object()) {
    eng::log::warning("opponent: no data in \"{}\"; built with the defaults", resource);
    doc = Json::object();
  }
  // The reader keeps a pointer into doc and body is a reference into it, so doc must stay alive
  // and must not be replaced from here on.
  const Reader r{std::string(resource), &*doc};
  const Json& body = r.object(*doc, "body");
  const float mass = r.real(body, "mass", 1, 0.001f, 10000);
  const float friction = r.real(body, "friction", 0.4f, 0, 10);
  const auto size = range(r, body, "size", {0.5f, 0.9f});
  const auto offset = range(r, body, "offset", {0, 0.45f});
  LoadHeroArt(world);
  world.beginBuild();

  // Placed on the opponent's floor when a match starts; off until then.
  eng::GameObject& ai = world.createObject("AI_Opponent");
  ai.setTag("Player");
  ai.setLayer(core::layers::player());
  ai.transform().setPosition({AIController::kEntryX, 1.34f, 0});
  auto& rb = ai.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
  // Collisions must not tip the fighter over; its upright body art hangs under this object.
  rb.setFixedRotation(true);
  rb.setMass(mass);
  rb.setFriction(friction);
  auto& box = ai.addComponent<eng::BoxCollider>(Vec2{size[0], size[1]});
  // With the default numbers the offset 0.45 is half the height 0.9, which puts the lower edge of
  // the box at the fighter's own position, its feet.
  box.setOffset({offset[0], offset[1]});
  auto& animator = ai.addComponent<eng::Animator>(eng::AnimatorController::load("hero"));
  auto& c = ai.addComponent<AIController>();
  c.rb = &rb;
  c.col = &box;
  c.animator = &animator;
  // The controller's current value serves as the default, so a key left out keeps what the class
  // declares.
  c.baseHp = r.real(*doc, "hp", c.baseHp, 1, 1000);
  // Copied after the read, so that the fighter starts with full health whatever the document says.
  c.hp = c.baseHp;
  c.moveSpeed = r.real(*doc, "moveSpeed", c.moveSpeed, 0.01f, 100);
  c.attackRange = r.real(*doc, "attackRange", c.attackRange, 0.01f, 100);
  c.random_AttackSpeed = range(r, *doc, "random_AttackSpeed", c.random_AttackSpeed);
  c.random_DashDistance = range(r, *doc, "random_DashDistance", c.random_DashDistance);
  c.random_DashTime = range(r, *doc, "random_DashTime", c.random_DashTime);
  c.random_DeffenseDisatance =
      range(r, *doc, "random_DeffenseDisatance", c.random_DeffenseDisatance);

  eng::GameObject& b = world.createObject("Body", &ai);
  // The art hangs under this child rather than under the fighter itself, so it can be moved as a
  // whole without moving the collider.
  c.ts_Body = &b;
  // The bones the shared body animation moves, each with its part.
  const auto bone = [&](const char* name, Vec2 at) -> eng::GameObject& {
    // Bones carry no picture and keep scale 1. Each part's scale sits on its own sprite below, so
    // bone animation and part size don't disturb each other.
    eng::GameObject& o = world.createObject(name, &b);
    o.transform().setLocalPosition({at.x, at.y, 0});
    return o;
  };
  eng::GameObject& legL = bone("LegL", {-0.09f, 0.27f});
  eng::GameObject& legR = bone("LegR", {0.09f, 0.27f});
  eng::GameObject& weaponArm = bone("WeaponArm", {-0.08f, 0.5f});
  weaponArm.transform().setLocalRotation(35);
  eng::GameObject& shieldArm = bone("ShieldArm", {0.16f, 0.42f});
  eng::GameObject& headBone = bone("Head", {0.02f, 0.64f});
  // The last argument is the drawing order, from the left leg at 1 up to the shield at 6. Trophies
  // at 0 fall behind the body and pets at 8 in front of it.
  c.srLegL = &sprite(world, legL, "LegL_Sprite", {0, 0}, 0.45f, "armor_0_leg", 1);
  c.srLegR = &sprite(world, legR, "LegR_Sprite", {0, 0}, 0.45f, "armor_0_leg", 2);
  c.srWeapon = &sprite(world, weaponArm, "Weapon", {0, 0}, 0.55f, "sword_t0_normal", 3);
  // The torso has no bone of its own and moves with Body directly.
  c.srBody = &sprite(world, b, "Torso", {0, 0.44f}, 0.62f, "armor_0_body", 4);
  c.srHead = &sprite(world, headBone, "Head_Sprite", {0, 0}, 0.58f, "armor_0_head", 5);
  c.srShield = &sprite(world, shieldArm, "Shield", {0, 0}, 0.5f, "shield_0", 6);

  c.ps_WeaponAura = &AddWeaponAura(world, c.srWeapon.get()->gameObject(), kCharacterLayer);

  eng::GameObject& trophies = world.createObject("Trophies", &b);
  trophies.transform().setLocalPosition({-0.2f, 0.85f, 0});
  for (int i = 0; i < AIController::kTrophyCount; ++i) {
    eng::SpriteRenderer& t = sprite(world, trophies, "Trophy" + std::to_string(i), {0, 0}, 0.5f,
                                    "trophy_" + std::to_string(i), 0);
    // All trophies share one spot and start hidden; the list index equals the number in the
    // picture's name.
    t.gameObject().setActive(false);
    c.arrObj_Trophy.emplace_back(&t.gameObject());
  }
  c.ani_Trophy_T2 =
      &world.createObject("TrophyT2", &trophies)
           .addComponent<eng::Animator>(eng::AnimatorController::load("hero_trophy_t2"));
  c.ani_Trophy_T3 =
      &world.createObject("TrophyT3", &trophies)
           .addComponent<eng::Animator>(eng::AnimatorController::load("hero_trophy_t3"));

  // Effects hang under the fighter, not under Body, so the body animation doesn't drag them along.
  // Their places here matter beyond the first frame: PlayerAnimationController takes its offsets
  // from where the effect animators stand when it starts.
  c.ani_StabEffect = &effect(world, ai, "StabEffect", {0.55f, 0.5f}, "hero_stab", 0, "hero_effect");
  c.ani_AttackEffectUp =
      &effect(world, ai, "AttackEffectUp", {0.5f, 0.55f}, "hero_slash", 0, "hero_effect");
  // The downward slash reuses the upward picture, turned by 180 degrees.
  c.ani_AttackEffectDown =
      &effect(world, ai, "AttackEffectDown", {0.5f, 0.4f}, "hero_slash", 180, "hero_effect");
  c.ani_SpearAttack1 =
      &effect(world, ai, "SpearAttack1", {0.6f, 0.46f}, "hero_stab", 0, "hero_effect");
  c.ani_SpearAttack2 =
      &effect(world, ai, "SpearAttack2", {0.7f, 0.46f}, "hero_stab", 0, "hero_effect");
  c.ani_ClawAttack =
      &effect(world, ai, "ClawAttack", {0.5f, 0.5f}, "hero_claw_scratch", 0, "hero_effect");
  c.ani_SkillStartEffect =
      &effect(world, ai, "SkillStartEffect", {0, 0.5f}, "hero_skill_start", 0, "hero_skill_start");
  eng::SpriteRenderer& guard =
      sprite(world, ai, "GuardEffect", {0.5f, 0.4f}, 0.6f, "hero_guard_flash", 21, kEffectLayer);
  // Hidden by its active flag, unlike the attack effects, which stay active with alpha 0.
  guard.gameObject().setActive(false);
  c.ts_Guard_Effect = &guard.gameObject();

  // The summoned shield: in the line's way while shown (its layer meets only the line).
  eng::GameObject& shield = world.createObject("AI_SummonedShield");
  shield.setTag("Shield");
  shield.setLayer(core::layers::shield());
  // Half of the height 1.6 is the offset 0.8, so the box stands on the shield object's position
  // and reaches 0.3 to 0.6 in front of it.
  shield.addComponent<eng::BoxCollider>(Vec2{0.3f, 1.6f}).setOffset({0.45f, 0.8f});
  eng::SpriteRenderer& shieldArt = sprite(world, shield, "AI_SummonedShieldArt", {0.45f, 0}, 0.7f,
                                          "hero_shield_skill", 2, kEffectLayer);
  shieldArt.gameObject().addComponent<eng::Animator>(
      eng::AnimatorController::load("hero_shield_skill"));
  // The shield is not a child of the fighter, so switching the fighter off would not hide it; it
  // needs its own switch.
  shield.setActive(false);
  c.ts_Shield = &shield;

  eng::GameObject& hit = world.createObject("HitPoint", &ai);
  hit.transform().setLocalPosition({0.6f, 0.5f, 0});
  c.hitPoint = &hit;

  eng::GameObject& ragdoll = world.createObject("Regdoll", &ai);
  // The links are used here without a null check, so all six parts must be built before this loop.
  // The piece order in arrRg2D follows this list: head, torso, left leg, right leg, weapon,
  // shield.
  for (eng::SpriteRenderer* part : {c.srHead.get(), c.srBody.get(), c.srLegL.get(), c.srLegR.get(),
                                    c.srWeapon.get(), c.srShield.get()}) {
    eng::GameObject& o = world.createObject("Piece_" + part->gameObject().name(), &ragdoll);
    o.setLayer(core::layers::ragdoll());
    o.transform().setLocalScale(part->transform().localScale());
    // Copies the picture as it is at build time; a later change of equipment on the part does not
    // reach the piece by itself.
    auto& sr = o.addComponent<eng::SpriteRenderer>(part->sprite());
    sr.setSortingLayer(kCharacterLayer);
    sr.setSortingOrder(part->sortingOrder());
    auto& piece = o.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
    piece.setMass(0.4f);
    // Without gravity the pieces don't fall by themselves.
    piece.setGravityScale(0);
    o.addComponent<eng::BoxCollider>(Vec2{0.4f, 0.4f});
    c.arrRg2D.emplace_back(&piece);
  }
  ragdoll.setActive(false);

  auto& events = ai.addComponent<PlayerAnimationController>();
  // The event receiver shares the object with the "hero" animator, which SetMoveSpeed looks up
  // there, and passes the events on to this controller.
  events.controller = &c;
  // Parented to the fighter, so these pets go on and off with it.
  for (Pet* p : buildPets(world, ai, "AI_Pet", &ai, Pet::kPetCount))
    c.arrPet.emplace_back(p);

  core::GameManager* gm = core::GameManager::instance();
  // The manager may exist in the world before it is registered as the instance. With neither
  // found, the caller still gets the fighter through the return value.
  if (!gm) gm = world.findComponent<core::GameManager>(true);
  // Pets find their owner and their PvP rival through this link.
  if (gm) gm->aiController = &c;
  ai.setActive(false);
  world.endBuild();
  return &c;
}

}  // namespace hero
