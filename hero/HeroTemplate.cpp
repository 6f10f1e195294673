/*
 * Turns one JSON document into the hero's object tree and the battle camera. BuildHero reads and
 * checks the numbers first, then opens a build on the world. The build helpers create the objects
 * and write pointers to them into the PlayerController's fields. The body has to come before the
 * ragdoll, which copies sprites, scales and sorting orders from the renderers in Parts. At the end
 * the controller and the camera go to the game manager, the skill assets to the inventory, and the
 * build is closed.
 */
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
#include "engine/util/JsonRead.h"
#include "hero/CameraController.h"
#include "hero/FighterLooks.h"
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

// Sorting layers, which decide drawing order; the collision layers are set separately, from
// core::layers.
constexpr const char* kCharacterLayer = "Character";
constexpr const char* kEffectLayer = "Effect";

// Places and sizes within reach of the physics and the camera.
constexpr float kMaxExtent = 1000;
constexpr float kMaxMass = 10000;

using eng::json::Reader;

// An absent key gives the fallback as it is. A present one must be an array of at least two
// numbers; further elements are ignored. `lo` is the lower bound of both components, which lets a
// size demand positive values while an offset may go down to -1000: with lo 0.01, a size of [0,
// 0.9] is out of range.
Vec2 vec2(const Reader& r, const Json& doc, const char* key, Vec2 fallback,
          float lo = -kMaxExtent) {
  const auto it = doc.find(key);
  if (it == doc.end()) return fallback;
  // The return below indexes the elements without another check, so it relies on fail leaving the
  // function.
  if (!it->is_array() || it->size() < 2) r.fail(*it, "must be [x, y]");
  return {r.real((*it)[0], lo, kMaxExtent), r.real((*it)[1], lo, kMaxExtent)};
}

Vec3 vec3(const Reader& r, const Json& doc, const char* key, Vec3 fallback) {
  const auto it = doc.find(key);
  if (it == doc.end()) return fallback;
  if (!it->is_array() || it->size() < 3) r.fail(*it, "must be [x, y, z]");
  return {r.real((*it)[0], -kMaxExtent, kMaxExtent), r.real((*it)[1], -kMaxExtent, kMaxExtent),
          r.real((*it)[2], -kMaxExtent, kMaxExtent)};
}

// Everything the hero's build reads from the data file, checked before the build starts.
struct HeroData {
  Vec2 position, size, offset;
  // The values given here are the defaults: readHeroData passes each field's present value as its
  // own fallback.
  float mass = 1, friction = 0.4f, linearDamping = 0, ragdollPieceMass = 0.4f;
  Vec3 cameraPosition;
  float cameraSize = 6;
  std::string background;
};

// `position` is the caller's fallback for the hero's place. The ranges here are what the physics
// and the camera get to see, so a new field needs its own bounds.
HeroData readHeroData(const Reader& r, const Json& doc, const Vec2 position) {
  HeroData d;
  d.position = vec2(r, doc, "position", position);
  const Json& body = r.object(doc, "body");
  // The lower bound keeps the mass above zero, as a dynamic body needs; the ragdoll pieces have
  // the same limits.
  d.mass = r.real(body, "mass", d.mass, 0.001f, kMaxMass);
  d.friction = r.real(body, "friction", d.friction, 0, 10);
  d.linearDamping = r.real(body, "linearDamping", d.linearDamping, 0, 1000);
  d.size = vec2(r, body, "size", {0.5f, 0.9f}, 0.01f);
  // The default offset is half the default height, which puts the box's lower edge at the hero's
  // origin: 0.45 - 0.9 / 2 = 0. A file that changes the height needs a matching offset to keep the
  // feet there.
  d.offset = vec2(r, body, "offset", {0, 0.45f});
  d.ragdollPieceMass = r.real(doc, "ragdollPieceMass", d.ragdollPieceMass, 0.001f, kMaxMass);
  const Json& cam = r.object(doc, "camera");
  d.cameraPosition = vec3(r, cam, "position", {0, -1.7f, -100});
  d.cameraSize = r.real(cam, "size", d.cameraSize, 0.01f, kMaxExtent);
  d.background = r.text(cam, "background", "#7EC8E3");
  return d;
}

std::shared_ptr<const eng::AnimatorController> controller(std::string_view name) {
  return eng::AnimatorController::load(name);
}

// Makes a child of `parent` with a uniform scale and returns its renderer; callers reach the
// object through gameObject(). `order` sorts within `layer`. The body parts use 1 to 6, from the
// left leg up to the shield, and 0 is taken by the shadows and trophies that lie beneath them.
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
  // Alpha 0 hides the effect at rest. The object itself stays active, so its animator can take the
  // trigger.
  sr.setColor({1, 1, 1, 0});
  sr.transform().setLocalRotation(rotation);
  return sr.gameObject().addComponent<eng::Animator>(controller(anim));
}

// The renderers that show the equipment, handed from buildBody to buildRagdoll. The pointers own
// nothing; the components belong to the world.
struct Parts {
  eng::SpriteRenderer *weapon, *shield, *head, *body, *legL, *legR;
};

// Builds the bones as bare objects and hangs the sprites on them as children. The scale sits on
// the sprite, not on the bone, so moving or turning a bone carries its sprite along without
// resizing anything else. The torso has no bone of its own: its sprite hangs on Body, 0.44 above
// the origin.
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
  // Body comes first, then its five child bones; the sprite objects are not in this list.
  for (eng::GameObject* bone : {&body, &legL, &legR, &weaponArm, &shieldArm, &headBone})
    pc.arrBodyT.emplace_back(bone);

  // A dark copy of every part a little below and behind it: the body reads against any floor.
  eng::GameObject& shadows = w.createObject("Shadows", &body);
  shadows.transform().setLocalPosition({0.035f, -0.035f, 0});
  // The second entry is the bone that the shadow's holder follows. The torso has none, so null
  // makes its holder follow the torso sprite's object instead. Weapon and shield are not listed
  // and get no shadow.
  const std::pair<eng::SpriteRenderer*, eng::GameObject*> followed[] = {
      {p.legL, &legL}, {p.legR, &legR}, {p.body, nullptr}, {p.head, &headBone}};
  for (const auto& [part, bone] : followed) {
    // Each shadow is a pair of objects: for the left leg, "LegL_Sprite_ShadowBone" with the child
    // "LegL_Sprite_Shadow". The ShadowParts on the holder is given the object to follow, the one
    // on the child the two renderers, source and copy.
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
  pc.ps_WeaponAura = &AddWeaponAura(w, p.weapon->gameObject(), kCharacterLayer);

  // Trophies of PvP, worn behind the head; hidden unless "PvP_Equip_Num" names one.
  eng::GameObject& trophies = w.createObject("Trophies", &body);
  trophies.transform().setLocalPosition({-0.2f, 0.85f, 0});
  // The index ties slot and picture together: the entry added for i = 2 shows "trophy_2".
  for (int i = 0; i < 3; ++i) {
    eng::SpriteRenderer& t = spriteObject(w, trophies, ("Trophy" + std::to_string(i)).c_str(),
                                          {0, 0}, 0.5f, "trophy_" + std::to_string(i), 0);
    t.gameObject().setActive(false);
    pc.arrObj_Trophy.emplace_back(&t.gameObject());
  }
  // These two objects carry an animator but no renderer, and they are left active, unlike the
  // three sprites above.
  pc.ani_Trophy_T2 = &w.createObject("TrophyT2", &trophies)
                          .addComponent<eng::Animator>(controller("hero_trophy_t2"));
  pc.ani_Trophy_T3 = &w.createObject("TrophyT3", &trophies)
                          .addComponent<eng::Animator>(controller("hero_trophy_t3"));
  return p;
}

// Makes one loose physics piece for each renderer in `p`. arrRg2D receives the bodies in the order
// of the table below: head, body, legs, weapon, shield.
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
    // The part's local scale is enough as long as its bones keep scale 1: a weapon of 0.55 gives a
    // piece of 0.55.
    o.transform().setLocalScale(target->transform().localScale());
    auto& sr = o.addComponent<eng::SpriteRenderer>(target->sprite());
    sr.setSortingLayer(kCharacterLayer);
    sr.setSortingOrder(target->sortingOrder());
    auto& rb = o.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
    rb.setMass(pieceMass);
    // Without gravity a piece does not fall by itself until something changes this.
    rb.setGravityScale(0);
    o.addComponent<eng::BoxCollider>(Vec2{0.4f, 0.4f});
    auto& parts = o.addComponent<RegdollParts>();
    // The sprite above is copied once, at build time; this link leads to the part itself, whose
    // sprite may change later.
    parts.sr_Target = target;
    pc.arrRg2D.emplace_back(&rb);
  }
  // The pieces are children of this object, so one switch hides all of them and keeps them out of
  // the physics.
  ragdoll.setActive(false);
}

// The effects hang on the hero and not on Body, so moving or turning Body leaves them in place.
// Their x offsets are positive or zero: the hero is built facing right.
void buildEffects(eng::World& w, eng::GameObject& hero, PlayerController& pc) {
  pc.ani_StabEffect =
      &effectObject(w, hero, "StabEffect", {0.55f, 0.5f}, "hero_stab", 0, "hero_effect");
  pc.ani_AttackEffectUp =
      &effectObject(w, hero, "AttackEffectUp", {0.5f, 0.55f}, "hero_slash", 0, "hero_effect");
  // The downward swing reuses the slash sprite, turned by 180 degrees and set 0.15 lower than the
  // upward one.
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

  // Order 21 draws the flash over the attack effects, which use 20. It is hidden by being
  // inactive, not by alpha, so it must be activated before its animator can run.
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
  // The label starts transparent but active, like the attack effects; order 30 puts it above them
  // and the guard flash.
  text.setColor({1, 1, 1, 0});
  pc.arrAnimator_StateHit.emplace_back(
      &label.addComponent<eng::Animator>(controller("hero_state_hit")));

  // The summoned shield of the shield skill: it stands in the enemies' way while shown, its box
  // and its art just in front of the hero's own box. Its own layer meets only the line
  // (minions and elites): blasts and plain rays pass it.
  constexpr float kShieldFront = 0.45f;
  // Created without a parent, so it does not move with the hero and has to be placed when it is
  // shown.
  eng::GameObject& shield = w.createObject("SummonedShield");
  shield.setTag("Shield");
  shield.setLayer(core::layers::shield());
  // The offsets assume that the shield's origin is put on the hero's. The box then spans x from
  // 0.45 - 0.15 = 0.30 to 0.60, clear of the default hero box, which ends at 0.25, and reaches
  // from the ground to 1.6.
  shield.addComponent<eng::BoxCollider>(Vec2{0.3f, 1.6f}).setOffset({kShieldFront, 0.8f});
  eng::GameObject& art = w.createObject("SummonedShieldArt", &shield);
  // A collider's offset does not move child objects, so the art repeats the same shift; change
  // both through kShieldFront.
  art.transform().setLocalPosition({kShieldFront, 0, 0});
  art.transform().setLocalScale({0.7f, 1, 1});
  auto& shieldSprite = art.addComponent<eng::SpriteRenderer>(eng::Sprite("hero_shield_skill"));
  shieldSprite.setSortingLayer(kEffectLayer);
  shieldSprite.setSortingOrder(2);
  art.addComponent<eng::Animator>(controller("hero_shield_skill"));
  eng::GameObject& glow = w.createObject("SummonedShieldGlow", &art);
  // Scales multiply down the tree: under the art's 0.7 by 1 the glow ends up 1.05 by 1.2. The
  // sorting orders put glow, shield and sparks at 1, 2 and 3.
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
  // With lifetimes of 0.4 to 0.9 seconds, 40 sparks a second keep between 16 and 36 alive at once.
  sparks.settings().rateOverTime = 40;
  sparks.settings().startColor = {0.55f, 0.85f, 1, 1};
  sparks.settings().sprite = eng::Sprite("particle_spark");
  sparks.setSortingLayer(kEffectLayer);
  sparks.setSortingOrder(3);
  // Switched off last, with its art and glow beneath it; the box blocks nothing until the shield
  // is activated.
  shield.setActive(false);
  pc.ts_Shield = &shield;

  eng::GameObject& hit = w.createObject("HitPoint", &hero);
  hit.transform().setLocalPosition({0.6f, 0.5f, 0});
  pc.hitPoint = &hit;
}

// Puts the camera, its controller and the screen effects on one object, with the two full-screen
// backdrops as children so that they move with the view. The post-processing controller goes
// straight to the player; the camera controller is returned for BuildHero to pass on.
CameraController& buildCamera(eng::World& w, const HeroData& d, PlayerController& pc) {
  eng::GameObject& o = w.createObject("BattleCamera");
  o.setTag(eng::Camera::kMainTag);
  o.transform().setPosition(d.cameraPosition);
  auto& camera = o.addComponent<eng::Camera>();
  camera.setOrthographicSize(d.cameraSize);
  // If the text does not parse as a colour, the camera keeps the background it was created with.
  if (auto c = eng::Color::parse(d.background)) camera.setBackgroundColor(*c);
  // Draws every layer except the user interface's.
  camera.setCullingMask(~eng::layers::mask(eng::layers::kUI));
  auto& effects = o.addComponent<eng::PostProcessing>();
  effects.setEnabled(false);

  // The demon form's dark background, far behind the floors.
  eng::GameObject& devil = w.createObject("DevilBG", &o);
  devil.transform().setLocalPosition({0, 0, 50});
  devil.transform().setLocalScale({40, 40, 1});
  auto& devilSprite = devil.addComponent<eng::SpriteRenderer>(eng::Sprite("__white"));
  // Alpha 0 keeps the backdrop invisible until its animation raises it.
  devilSprite.setColor({0.25f, 0, 0.05f, 0});
  devilSprite.setSortingLayer("Background");
  devilSprite.setSortingOrder(100);

  auto& controller = o.addComponent<CameraController>();
  controller.cam = &camera;
  // The local variable `controller` hides the loading function of the same name, hence the
  // qualified call.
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

// A missing document, or one that is not an object, does not stop the build: a warning is logged
// and every value takes its default. The returned pointers refer to components the world owns.
HeroScene BuildHero(eng::World& world, std::string_view resource) {
  std::optional<Json> doc = eng::resources::loadJson(resource);
  if (!doc || !doc->is_object()) {
    eng::log::warning("hero: no hero data in \"{}\"; built with the defaults", resource);
    doc = Json::object();
  }
  // The reader is given the document's address, so the empty replacement has to be in place before
  // this line, and `doc` must stay alive as long as the reader is used.
  const Reader r{std::string(resource), &*doc};
  const HeroData d = readHeroData(r, *doc, {PlayerController::kLineX, -2.5f});
  // The player's numbers and the demon form's sprites, checked before the build starts too.
  const auto number = [&](const char* key, float fallback) {
    return r.real(*doc, key, fallback, 0, kMaxExtent);
  };
  const Json& demon = r.object(*doc, "demon");
  const auto demonSprite = [&](const char* key, const char* fallback) {
    return r.text(demon, key, fallback);
  };
  // This pass only checks: the results are dropped, so the fallbacks do not matter. The same keys
  // are read again below with their real defaults, after the build has begun, where a bad value
  // would leave it half done. A new key belongs in both places.
  for (const char* key :
       {"baseHp", "dashDistance", "attackRange", "minAttackDelay", "dashMoveTime"})
    (void)number(key, 0);
  for (const char* key : {"head", "body", "leg", "shield", "sword", "spear", "claw"})
    (void)demonSprite(key, "");
  // The art is loaded before any renderer below names a sprite.
  LoadHeroArt(world);
  // The hero's templates (passives, the demon, the flashes) before anything names them.
  if (!world.templates().has(kSummonDemonTemplate)) RegisterSkillTemplates(world);
  // From here to endBuild nothing returns early, so the two calls stay paired; keep it so when
  // adding a check.
  world.beginBuild();

  eng::GameObject& hero = world.createObject("Hero");
  hero.setTag("Player");
  hero.setLayer(core::layers::player());
  hero.transform().setPosition(d.position);
  auto& rb = hero.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
  // Collisions can push the hero but not tip it over.
  rb.setFixedRotation(true);
  rb.setMass(d.mass);
  rb.setFriction(d.friction);
  rb.setLinearDamping(d.linearDamping);
  auto& box = hero.addComponent<eng::BoxCollider>(d.size);
  box.setOffset(d.offset);
  auto& animator = hero.addComponent<eng::Animator>(controller("hero"));
  auto& pc = hero.addComponent<PlayerController>();
  pc.rb = &rb;
  pc.col = &box;
  pc.animator = &animator;
  // The fallbacks are the fields' own initial values, so the defaults are kept in
  // PlayerController.
  pc.baseHp = number("baseHp", pc.baseHp);
  // Must follow the line above: with a baseHp of 5 in the file the hero starts with 5 health, not
  // with the class's default.
  pc.hp = pc.baseHp;
  pc.dashDistance = number("dashDistance", pc.dashDistance);
  pc.attackRange = number("attackRange", pc.attackRange);
  pc.minAttackDelay = number("minAttackDelay", pc.minAttackDelay);
  pc.dashMoveTime = number("dashMoveTime", pc.dashMoveTime);
  pc.sprite_DemonHead = demonSprite("head", "hero_demon_head");
  pc.sprite_DemonBody = demonSprite("body", "hero_demon_body");
  pc.sprite_DemonLeg = demonSprite("leg", "hero_demon_leg");
  pc.sprite_DemonShield = demonSprite("shield", "hero_demon_shield");
  pc.sprite_DemonSword = demonSprite("sword", "hero_demon_sword");
  pc.sprite_DemonSpear = demonSprite("spear", "hero_demon_spear");
  pc.sprite_DemonClaw = demonSprite("claw", "hero_demon_claw");

  // These are names, not objects; the templates behind them were registered before the build
  // began.
  pc.pref_SummonDemon = kSummonDemonTemplate;
  pc.pref_RedBomb = kRedBombTemplate;
  pc.pref_Ability_Common = kAbilityCommonTemplate;
  pc.pref_Rebirth = kRebirthTemplate;
  pc.pref_DemonizationExplosion = kDemonizationExplosionTemplate;
  pc.pref_Undemonization = kUndemonizationTemplate;

  const Parts parts = buildBody(world, hero, pc);
  buildRagdoll(world, hero, pc, parts, d.ragdollPieceMass);
  buildEffects(world, hero, pc);

  HeroScene scene;
  scene.hero = &pc;
  scene.camera = &buildCamera(world, d, pc);
  // Added once the camera exists, because it needs both controllers.
  auto& events = hero.addComponent<PlayerAnimationController>();
  events.controller = &pc;
  events.camController = scene.camera;

  // During a scene build the managers exist but have not registered themselves yet.
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) gm = world.findComponent<core::GameManager>(true);
  // Without a game manager the hero is still built, and the caller gets both pointers from the
  // returned HeroScene alone.
  if (gm) {
    gm->playerController = &pc;
    gm->cameraController = scene.camera;
  }
  core::InventoryManager* inventory = core::InventoryManager::instance();
  if (!inventory) inventory = world.findComponent<core::InventoryManager>(true);
  // The inventory is optional too: without one the skill assets are left out and the build goes
  // on.
  if (inventory)
    InstallSkillAssets(world, *inventory);
  else
    eng::log::warning("hero: no inventory to hold the skill assets");
  world.endBuild();
  return scene;
}

}  // namespace hero
