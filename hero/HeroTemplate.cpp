#include "hero/HeroTemplate.h"

#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/inventory/InventoryManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/FullScreenOverlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "hero/CameraController.h"
#include "hero/HeroArt.h"
#include "hero/PlayerAnimationController.h"
#include "hero/PlayerController.h"
#include "hero/PostProcessingController.h"
#include "hero/RegdollParts.h"
#include "hero/ShadowParts.h"
#include "hero/skills/SkillAssets.h"
#include "hero/skills/SkillTemplates.h"

namespace hero {
namespace {

using eng::Json;
using eng::Vec2;
using eng::Vec3;

constexpr const char* kCharacterLayer = "Character";
constexpr const char* kEffectLayer = "Effect";

Vec2 vec2(const Json& doc, const char* key, Vec2 fallback) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_array() || it->size() < 2) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Vec3 vec3(const Json& doc, const char* key, Vec3 fallback) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_array() || it->size() < 3) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

std::shared_ptr<const eng::AnimatorController> controller(std::string_view name) {
  return eng::AnimatorController::load(name);
}

eng::SpriteRenderer& spriteObject(eng::World& w, eng::GameObject& parent, const char* name, Vec2 at,
                                  float scale, const std::string& sprite, int order,
                                  const char* layer = kCharacterLayer) {
  eng::GameObject& o = w.createObject(name, &parent);
  o.transform().setLocalPosition({at.x, at.y, 0});
  o.transform().setLocalScale({scale, scale, 1});
  auto& sr = o.addComponent<eng::SpriteRenderer>(eng::Sprite(sprite));
  sr.setSortingLayer(layer);
  sr.setSortingOrder(order);
  return sr;
}

// One attack effect beside the hero: a sprite that its animation flashes on trigger "Attack".
eng::Animator& effectObject(eng::World& w, eng::GameObject& parent, const char* name, Vec2 at,
                            const std::string& sprite, float rotation, const char* anim) {
  eng::SpriteRenderer& sr = spriteObject(w, parent, name, at, 0.6f, sprite, 20, kEffectLayer);
  sr.setColor({1, 1, 1, 0});
  sr.transform().setLocalRotation(rotation);
  return sr.gameObject().addComponent<eng::Animator>(controller(anim));
}

struct Parts {
  eng::SpriteRenderer *weapon, *shield, *head, *body, *legL, *legR;
};

Parts buildBody(eng::World& w, eng::GameObject& hero, PlayerController& pc) {
  eng::GameObject& body = w.createObject("Body", &hero);
  pc.ts_Body = &body;
  eng::GameObject& legL = w.createObject("LegL", &body);
  legL.transform().setLocalPosition({-0.09f, 0.27f, 0});
  eng::GameObject& legR = w.createObject("LegR", &body);
  legR.transform().setLocalPosition({0.09f, 0.27f, 0});
  eng::GameObject& weaponArm = w.createObject("WeaponArm", &body);
  weaponArm.transform().setLocalPosition({-0.08f, 0.5f, 0});
  weaponArm.transform().setLocalRotation(35);
  eng::GameObject& shieldArm = w.createObject("ShieldArm", &body);
  shieldArm.transform().setLocalPosition({0.16f, 0.42f, 0});
  eng::GameObject& headBone = w.createObject("Head", &body);
  headBone.transform().setLocalPosition({0.02f, 0.64f, 0});

  Parts p{};
  p.legL = &spriteObject(w, legL, "LegL_Sprite", {0, 0}, 0.45f, "armor_0_leg", 1);
  p.legR = &spriteObject(w, legR, "LegR_Sprite", {0, 0}, 0.45f, "armor_0_leg", 2);
  p.weapon = &spriteObject(w, weaponArm, "Weapon", {0, 0}, 0.55f, "sword_t0_normal", 3);
  p.body = &spriteObject(w, body, "Torso", {0, 0.44f}, 0.62f, "armor_0_body", 4);
  p.head = &spriteObject(w, headBone, "Head_Sprite", {0, 0}, 0.58f, "armor_0_head", 5);
  p.shield = &spriteObject(w, shieldArm, "Shield", {0, 0}, 0.5f, "shield_0", 6);
  pc.srWeapon = p.weapon;
  pc.srShield = p.shield;
  pc.srHead = p.head;
  pc.srBody = p.body;
  pc.srLegL = p.legL;
  pc.srLegR = p.legR;
  for (eng::GameObject* bone : {&body, &legL, &legR, &weaponArm, &shieldArm, &headBone})
    pc.arrBodyT.emplace_back(bone);

  // A dark copy of every part a little below and behind it: the body reads against any floor.
  eng::GameObject& shadows = w.createObject("Shadows", &body);
  shadows.transform().setLocalPosition({0.035f, -0.035f, 0});
  const std::pair<eng::SpriteRenderer*, eng::GameObject*> followed[] = {
      {p.legL, &legL}, {p.legR, &legR}, {p.body, nullptr}, {p.head, &headBone}};
  for (const auto& [part, bone] : followed) {
    eng::GameObject& holder = w.createObject(part->gameObject().name() + "_ShadowBone", &shadows);
    eng::SpriteRenderer& s =
        spriteObject(w, holder, (part->gameObject().name() + "_Shadow").c_str(), {0, 0}, 1,
                     part->sprite().name, 0);
    s.setColor({0, 0, 0, 0.3f});
    auto& boneShadow = holder.addComponent<ShadowParts>();
    boneShadow.ts_Target = bone ? bone : &part->gameObject();
    auto& partShadow = s.gameObject().addComponent<ShadowParts>();
    partShadow.spriteRenderer = &s;
    partShadow.target = part;
  }

  // The weapon's aura for enchanted weapons.
  eng::GameObject& aura = w.createObject("WeaponAura", &p.weapon->gameObject());
  aura.transform().setLocalPosition({0, 0.5f, 0});
  auto& ps = aura.addComponent<eng::ParticleSystem>();
  ps.settings().looping = true;
  ps.settings().lifetime = {0.3f, 0.6f};
  ps.settings().speed = {0.2f, 0.6f};
  ps.settings().size = {0.05f, 0.12f};
  ps.settings().shapeRadius = 0.15f;
  ps.settings().sprite = eng::Sprite("particle_spark");
  ps.setSortingLayer(kCharacterLayer);
  ps.setSortingOrder(7);
  ps.setEnabled(false);
  pc.ps_WeaponAura = &ps;

  // Trophies of PvP, worn behind the head; hidden unless "PvP_Equip_Num" names one.
  eng::GameObject& trophies = w.createObject("Trophies", &body);
  trophies.transform().setLocalPosition({-0.2f, 0.85f, 0});
  for (int i = 0; i < 3; ++i) {
    eng::SpriteRenderer& t = spriteObject(w, trophies, ("Trophy" + std::to_string(i)).c_str(),
                                          {0, 0}, 0.5f, "trophy_" + std::to_string(i), 0);
    t.gameObject().setActive(false);
    pc.arrObj_Trophy.emplace_back(&t.gameObject());
  }
  pc.ani_Trophy_T2 = &w.createObject("TrophyT2", &trophies)
                          .addComponent<eng::Animator>(controller("hero_trophy_t2"));
  pc.ani_Trophy_T3 = &w.createObject("TrophyT3", &trophies)
                          .addComponent<eng::Animator>(controller("hero_trophy_t3"));
  return p;
}

void buildRagdoll(eng::World& w, eng::GameObject& hero, PlayerController& pc, const Parts& p,
                  float pieceMass) {
  eng::GameObject& ragdoll = w.createObject("Regdoll", &hero);
  pc.obj_Regdoll = &ragdoll;
  const std::pair<const char*, eng::SpriteRenderer*> pieces[] = {
      {"Head", p.head}, {"Body", p.body},     {"LegL", p.legL},
      {"LegR", p.legR}, {"Weapon", p.weapon}, {"Shield", p.shield}};
  for (const auto& [name, target] : pieces) {
    eng::GameObject& o = w.createObject(std::string("Piece_") + name, &ragdoll);
    o.setLayer(core::layers::ragdoll());
    o.transform().setLocalScale(target->transform().localScale());
    auto& sr = o.addComponent<eng::SpriteRenderer>(target->sprite());
    sr.setSortingLayer(kCharacterLayer);
    sr.setSortingOrder(target->sortingOrder());
    auto& rb = o.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
    rb.setMass(pieceMass);
    rb.setGravityScale(0);
    o.addComponent<eng::BoxCollider>(Vec2{0.4f, 0.4f});
    auto& parts = o.addComponent<RegdollParts>();
    parts.sr_Target = target;
    pc.arrRg2D.emplace_back(&rb);
  }
  ragdoll.setActive(false);
}

void buildEffects(eng::World& w, eng::GameObject& hero, PlayerController& pc) {
  pc.ani_StabEffect =
      &effectObject(w, hero, "StabEffect", {0.55f, 0.5f}, "hero_stab", 0, "hero_effect");
  pc.ani_AttackEffectUp =
      &effectObject(w, hero, "AttackEffectUp", {0.5f, 0.55f}, "hero_slash", 0, "hero_effect");
  pc.ani_AttackEffectDown =
      &effectObject(w, hero, "AttackEffectDown", {0.5f, 0.4f}, "hero_slash", 180, "hero_effect");
  pc.ani_SpearAttack1 =
      &effectObject(w, hero, "SpearAttack1", {0.6f, 0.46f}, "hero_stab", 0, "hero_effect");
  pc.ani_SpearAttack2 =
      &effectObject(w, hero, "SpearAttack2", {0.7f, 0.46f}, "hero_stab", 0, "hero_effect");
  pc.ani_ClawAttack =
      &effectObject(w, hero, "ClawAttack", {0.5f, 0.5f}, "hero_claw_scratch", 0, "hero_effect");
  pc.ani_SkillStartEffect = &effectObject(w, hero, "SkillStartEffect", {0, 0.5f},
                                          "hero_skill_start", 0, "hero_skill_start");

  eng::SpriteRenderer& guard = spriteObject(w, hero, "GuardEffect", {0.5f, 0.4f}, 0.6f,
                                            "hero_guard_flash", 21, kEffectLayer);
  guard.gameObject().addComponent<eng::Animator>(controller("hero_guard_effect"));
  guard.gameObject().setActive(false);
  pc.ts_Guard_Effect = &guard.gameObject();

  eng::GameObject& label = w.createObject("StateHit", &hero);
  auto& text = label.addComponent<eng::TextMesh>();
  text.setFontSize(30);
  text.setSortingLayer(kEffectLayer);
  text.setSortingOrder(30);
  text.setColor({1, 1, 1, 0});
  pc.arrAnimator_StateHit.emplace_back(
      &label.addComponent<eng::Animator>(controller("hero_state_hit")));

  // The summoned shield of the shield skill: it stands in the enemies' way while shown, its box
  // and its art just in front of the hero's own box. Its own layer meets only the line
  // (minions and elites): blasts and plain rays pass it.
  constexpr float kShieldFront = 0.45f;
  eng::GameObject& shield = w.createObject("SummonedShield");
  shield.setTag("Shield");
  shield.setLayer(core::layers::shield());
  shield.addComponent<eng::BoxCollider>(Vec2{0.3f, 1.6f}).setOffset({kShieldFront, 0.8f});
  eng::GameObject& art = w.createObject("SummonedShieldArt", &shield);
  art.transform().setLocalPosition({kShieldFront, 0, 0});
  art.transform().setLocalScale({0.7f, 1, 1});
  auto& shieldSprite = art.addComponent<eng::SpriteRenderer>(eng::Sprite("hero_shield_skill"));
  shieldSprite.setSortingLayer(kEffectLayer);
  shieldSprite.setSortingOrder(2);
  art.addComponent<eng::Animator>(controller("hero_shield_skill"));
  eng::GameObject& glow = w.createObject("SummonedShieldGlow", &art);
  glow.transform().setLocalScale({1.5f, 1.2f, 1});
  auto& glowSprite = glow.addComponent<eng::SpriteRenderer>(eng::Sprite("hero_shield_glow"));
  glowSprite.setSortingLayer(kEffectLayer);
  glowSprite.setSortingOrder(1);
  auto& sparks = glow.addComponent<eng::ParticleSystem>();
  sparks.settings().looping = true;
  sparks.settings().playOnAwake = true;
  sparks.settings().lifetime = {0.4f, 0.9f};
  sparks.settings().speed = {0.2f, 0.7f};
  sparks.settings().size = {0.04f, 0.1f};
  sparks.settings().shapeRadius = 0.35f;
  sparks.settings().rateOverTime = 40;
  sparks.settings().startColor = {0.55f, 0.85f, 1, 1};
  sparks.settings().sprite = eng::Sprite("particle_spark");
  sparks.setSortingLayer(kEffectLayer);
  sparks.setSortingOrder(3);
  shield.setActive(false);
  pc.ts_Shield = &shield;

  eng::GameObject& hit = w.createObject("HitPoint", &hero);
  hit.transform().setLocalPosition({0.6f, 0.5f, 0});
  pc.hitPoint = &hit;
}

CameraController& buildCamera(eng::World& w, const Json& doc, PlayerController& pc) {
  const Json cam = doc.value("camera", Json::object());
  eng::GameObject& o = w.createObject("BattleCamera");
  o.setTag(eng::Camera::kMainTag);
  o.transform().setPosition(vec3(cam, "position", {0, -1.7f, -100}));
  auto& camera = o.addComponent<eng::Camera>();
  camera.setOrthographicSize(cam.value("size", 6.0f));
  if (auto c = eng::Color::parse(cam.value("background", std::string("#7EC8E3"))))
    camera.setBackgroundColor(*c);
  camera.setCullingMask(~eng::layers::mask(eng::layers::kUI));
  auto& effects = o.addComponent<eng::PostProcessing>();
  effects.setEnabled(false);

  // The demon form's dark background, far behind the floors.
  eng::GameObject& devil = w.createObject("DevilBG", &o);
  devil.transform().setLocalPosition({0, 0, 50});
  devil.transform().setLocalScale({40, 40, 1});
  auto& devilSprite = devil.addComponent<eng::SpriteRenderer>(eng::Sprite("__white"));
  devilSprite.setColor({0.25f, 0, 0.05f, 0});
  devilSprite.setSortingLayer("Background");
  devilSprite.setSortingOrder(100);

  auto& controller = o.addComponent<CameraController>();
  controller.cam = &camera;
  controller.ani_DevilBG = &devil.addComponent<eng::Animator>(hero::controller("hero_devil_bg"));

  eng::GameObject& dark = w.createObject("DarkScreen", &o);
  dark.addComponent<eng::FullScreenOverlay>();
  dark.setActive(false);
  auto& pp = o.addComponent<PostProcessingController>();
  pp.PBehaviour_Main = &effects;
  pp.obj_DarkScreen = &dark;
  pc.PPController = &pp;
  return controller;
}

}  // namespace

HeroScene BuildHero(eng::World& world, std::string_view resource) {
  std::optional<Json> doc = eng::resources::loadJson(resource);
  if (!doc || !doc->is_object()) {
    eng::log::warning("hero: no hero data in \"{}\"; built with the defaults", resource);
    doc = Json::object();
  }
  LoadHeroArt(world);
  // The hero's templates (passives, the demon, the flashes) before anything names them.
  if (!world.templates().has(kSummonDemonTemplate)) RegisterSkillTemplates(world);
  world.beginBuild();

  eng::GameObject& hero = world.createObject("Hero");
  hero.setTag("Player");
  hero.setLayer(core::layers::player());
  hero.transform().setPosition(vec2(*doc, "position", {PlayerController::kLineX, -2.5f}));
  const Json body = doc->value("body", Json::object());
  auto& rb = hero.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
  rb.setFixedRotation(true);
  rb.setMass(body.value("mass", 1.0f));
  rb.setFriction(body.value("friction", 0.4f));
  rb.setLinearDamping(body.value("linearDamping", 0.0f));
  auto& box = hero.addComponent<eng::BoxCollider>(vec2(body, "size", {0.5f, 0.9f}));
  box.setOffset(vec2(body, "offset", {0, 0.45f}));
  auto& animator = hero.addComponent<eng::Animator>(controller("hero"));
  auto& pc = hero.addComponent<PlayerController>();
  pc.rb = &rb;
  pc.col = &box;
  pc.animator = &animator;
  pc.baseHp = doc->value("baseHp", pc.baseHp);
  pc.hp = pc.baseHp;
  pc.dashDistance = doc->value("dashDistance", pc.dashDistance);
  pc.attackRange = doc->value("attackRange", pc.attackRange);
  pc.minAttackDelay = doc->value("minAttackDelay", pc.minAttackDelay);
  pc.dashMoveTime = doc->value("dashMoveTime", pc.dashMoveTime);
  const Json demon = doc->value("demon", Json::object());
  pc.sprite_DemonHead = demon.value("head", std::string("hero_demon_head"));
  pc.sprite_DemonBody = demon.value("body", std::string("hero_demon_body"));
  pc.sprite_DemonLeg = demon.value("leg", std::string("hero_demon_leg"));
  pc.sprite_DemonShield = demon.value("shield", std::string("hero_demon_shield"));
  pc.sprite_DemonSword = demon.value("sword", std::string("hero_demon_sword"));
  pc.sprite_DemonSpear = demon.value("spear", std::string("hero_demon_spear"));
  pc.sprite_DemonClaw = demon.value("claw", std::string("hero_demon_claw"));

  pc.pref_SummonDemon = kSummonDemonTemplate;
  pc.pref_RedBomb = kRedBombTemplate;
  pc.pref_Ability_Common = kAbilityCommonTemplate;
  pc.pref_Rebirth = kRebirthTemplate;
  pc.pref_DemonizationExplosion = kDemonizationExplosionTemplate;
  pc.pref_Undemonization = kUndemonizationTemplate;

  const Parts parts = buildBody(world, hero, pc);
  buildRagdoll(world, hero, pc, parts, doc->value("ragdollPieceMass", 0.4f));
  buildEffects(world, hero, pc);

  HeroScene scene;
  scene.hero = &pc;
  scene.camera = &buildCamera(world, *doc, pc);
  auto& events = hero.addComponent<PlayerAnimationController>();
  events.controller = &pc;
  events.camController = scene.camera;

  // During a scene build the managers exist but have not registered themselves yet.
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) gm = world.findComponent<core::GameManager>(true);
  if (gm) {
    gm->playerController = &pc;
    gm->cameraController = scene.camera;
  }
  core::InventoryManager* inventory = core::InventoryManager::instance();
  if (!inventory) inventory = world.findComponent<core::InventoryManager>(true);
  if (inventory)
    InstallSkillAssets(world, *inventory);
  else
    eng::log::warning("hero: no inventory to hold the skill assets");
  world.endBuild();
  return scene;
}

}  // namespace hero
