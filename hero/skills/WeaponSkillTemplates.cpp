/*
 * Builds the weapon-skill effects in code instead of loading them from scene data. Small helpers
 * write animation controllers as JSON, others add pictures, children and sparks, and builder
 * functions combine them into whole objects. RegisterWeaponSkillTemplates ties each builder to a
 * template name, and the effects refer to one another by those names alone. Animation tracks find
 * their targets by child name, so the names in a builder and the paths in its clips must change
 * together.
 */
#include "hero/skills/WeaponSkillTemplates.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteExplosion.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/skills/ClawSkill1.h"
#include "hero/skills/ClawSkill2.h"
#include "hero/skills/EpicSkill2.h"
#include "hero/skills/EpicSkill3.h"
#include "hero/skills/EpicSkill4.h"
#include "hero/skills/EpicSkill5.h"
#include "hero/skills/GodSkill.h"
#include "hero/skills/Incarnation.h"
#include "hero/skills/SkillEffectArt.h"
#include "hero/skills/SpearSkill1.h"
#include "hero/skills/SpearSkill2.h"
#include "hero/skills/SwordEffect.h"
#include "hero/skills/SwordSkill2.h"
#include "hero/skills/T5_Incarnation.h"

namespace hero {
namespace {

using eng::Json;

// --- Animation controllers, written as data ----------------------------------------------------

Json key(float t, Json v) {
  return {{"time", t}, {"value", std::move(v)}};
}
// `path` leads from the animated object down to the child that the track moves, as in
// "Body/Weapon"; left empty, the track acts on the animated object itself.
Json track(const char* property, Json keys, const char* path = "") {
  return {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
}
// The "events" entry is written only when there are events, so most clips carry none.
Json clip(const std::string& name, float length, Json tracks, bool loop = false,
          Json events = Json::array()) {
  Json c = {{"name", name}, {"length", length}, {"tracks", std::move(tracks)}, {"loop", loop}};
  if (!events.empty()) c["events"] = std::move(events);
  return c;
}
// A state plays the clip of its own name, so each state needs a clip spelled the same in its
// controller. With `to` set, it moves on once its clip has played through (exit time 1); without
// it, only an any-state jump leads out.
Json state(const std::string& name, const std::string& to = "") {
  Json s = {{"name", name}, {"clip", name}, {"transitions", Json::array()}};
  if (!to.empty()) s["transitions"].push_back({{"to", to}, {"exitTime", 1}});
  return s;
}
// An any-state jump to `to` on `trigger`.
Json on(const std::string& trigger, const std::string& to) {
  // Allowing a jump to the state already playing lets a repeated trigger restart it, such as a
  // second sword attack within the 0.3 s swing.
  return {{"to", to},
          {"conditions", Json::array({{{"param", trigger}}})},
          {"canTransitionToSelf", true}};
}
// Every parameter is declared as a trigger, so a controller built here cannot hold a number or a
// flag. `first` must name one of `states`, and each trigger used in `anyState` must also be listed
// in `triggers`.
std::shared_ptr<const eng::AnimatorController> controller(const std::string& name,
                                                          std::vector<std::string> triggers,
                                                          const std::string& first, Json states,
                                                          Json anyState, Json clips) {
  Json params = Json::array();
  for (const std::string& t : triggers)
    params.push_back({{"name", t}, {"type", "trigger"}});
  const Json doc = {{"parameters", params},
                    {"defaultState", first},
                    {"states", states},
                    {"anyState", anyState},
                    {"clips", std::move(clips)}};
  return eng::AnimatorController::fromJson(doc, name);
}

Json fade(float from, float to, float length) {
  return track("alpha", Json::array({key(0, from), key(length, to)}));
}
// Scales x and y alike, from the first key at time 0 to the second at `length`. Given a path, only
// that child and what hangs under it change size.
Json grow(float from, float to, float length, const char* path = "") {
  return track("scale",
               Json::array({key(0, Json::array({from, from})), key(length, Json::array({to, to}))}),
               path);
}

// --- Object pieces -----------------------------------------------------------------------------

eng::SpriteRenderer& picture(eng::GameObject& o, const std::string& sprite, int order) {
  auto& sr = o.addComponent<eng::SpriteRenderer>(eng::Sprite(sprite));
  sr.setSortingLayer("Effect");
  sr.setSortingOrder(order);
  return sr;
}

// `at` is relative to the parent, so a child follows its parent's scale and movement.
eng::GameObject& child(eng::World& w, eng::GameObject& parent, const std::string& name,
                       eng::Vec3 at = {}) {
  eng::GameObject& c = w.createObject(name, &parent);
  c.transform().setLocalPosition(at);
  return c;
}

// A looping source emits steadily, a single one throws 20 sparks at once. At 30 a second and a
// life of at most 0.7 s, a loop keeps about 21 sparks alive at the very most.
eng::ParticleSystem& sparks(eng::GameObject& o, eng::Color color, bool loop, int order) {
  auto& ps = o.addComponent<eng::ParticleSystem>();
  ps.settings().playOnAwake = true;
  ps.settings().looping = loop;
  ps.settings().duration = loop ? 1 : 0.5f;
  ps.settings().lifetime = {0.3f, 0.7f};
  ps.settings().speed = {0.5f, 2};
  ps.settings().size = {0.04f, 0.12f};
  ps.settings().startColor = color;
  if (loop)
    ps.settings().rateOverTime = 30;
  else
    ps.settings().bursts = {{0, 20}};
  ps.settings().sprite = eng::Sprite("particle_spark");
  ps.setSortingLayer("Effect");
  ps.setSortingOrder(order);
  return ps;
}

using Build = std::function<void(eng::World&, eng::GameObject&)>;

// The name and the builder are captured by value because the template outlives this call. Each use
// of the template runs the builder again on a new object, so instances share only what the builder
// itself captured.
void add(eng::World& world, const std::string& name, Build build) {
  world.templates().add(name,
                        [name, build](eng::World& w, eng::GameObject* parent) -> eng::GameObject& {
                          eng::GameObject& o = w.createObject(name, parent);
                          build(w, o);
                          return o;
                        });
}

// --- The spirit --------------------------------------------------------------------------------

std::shared_ptr<const eng::AnimatorController> spiritMoves() {
  // The weapon turns to `angle` in the first 0.1 s and takes the other 0.2 s to come back to 0,
  // where the float state expects it. The path relies on the child names that spiritOf gives.
  const auto swing = [](const std::string& name, float angle) {
    return clip(
        name, 0.3f,
        Json::array({track("rotation", Json::array({key(0, 0), key(0.1f, angle), key(0.3f, 0)}),
                           "Body/Weapon")}));
  };
  // The trigger names are the contract with the spirit classes: T5_Incarnation::Initialize fires
  // "Skill", for one. Each move returns to "float" by itself, and the float clip ends at the
  // height where it began, so its loop shows no jump.
  return controller(
      "skill_spirit", {"Attack_Sword", "Attack_Spear", "Attack_Claw", "Skill"}, "float",
      Json::array({state("float"), state("attack_sword", "float"), state("attack_spear", "float"),
                   state("attack_claw", "float"), state("skill", "float")}),
      Json::array({on("Attack_Sword", "attack_sword"), on("Attack_Spear", "attack_spear"),
                   on("Attack_Claw", "attack_claw"), on("Skill", "skill")}),
      Json::array(
          {clip("float", 1.2f,
                Json::array({track(
                    "position",
                    Json::array({key(0, Json::array({0, 0})), key(0.6f, Json::array({0, 0.06f})),
                                 key(1.2f, Json::array({0, 0}))}),
                    "Body")}),
                true),
           swing("attack_sword", -70), swing("attack_spear", -20), swing("attack_claw", -45),
           clip("skill", 0.5f, Json::array({grow(0.4f, 1, 0.5f, "Body")}))}));
}

// The spirit's body: head, chest and belly over the weapon, hidden until the summoning ends;
// the summoning effects, the weapon glow and one burst per part.
template <typename Spirit>
Spirit& spiritOf(eng::World& w, eng::GameObject& o) {
  // Works for Incarnation and for classes derived from it, whose fields it fills in. The animator
  // goes on the spirit's own object, since the clip paths start there at "Body".
  auto& s = o.addComponent<Spirit>();
  s.animator = &o.addComponent<eng::Animator>(spiritMoves());
  eng::GameObject& body = child(w, o, "Body");
  // Each part starts inactive and with the same chest picture, whatever it stands for; the spirit
  // keeps a handle to its renderer. The orders 20 to 23 draw the weapon over the head, the head
  // over the chest and the chest over the belly.
  const auto part = [&](const char* name, eng::Vec3 at, int order) {
    eng::GameObject& p = child(w, body, name, at);
    eng::SpriteRenderer& sr = picture(p, "skill_spirit_chest_1", order);
    sr.setColor({1, 1, 1, 0.85f});
    p.setActive(false);
    return eng::Handle<eng::SpriteRenderer>(&sr);
  };
  s.sr_Belly = part("Belly", {0, 0.35f, 0}, 20);
  s.sr_Chest = part("Chest", {0, 0.7f, 0}, 21);
  s.sr_Head = part("Head", {0, 1.05f, 0}, 22);
  s.sr_Weapon = part("Weapon", {0.3f, 0.6f, 0}, 23);
  // These hang under the spirit's own object, not under "Body", so neither the floating nor the
  // growth of the "skill" clip touches them. Their picture lies behind the body (19 against 20 and
  // up), their sparks in front of it (24).
  for (int i = 0; i < 2; ++i) {
    eng::GameObject& spawn = child(w, o, "SpawnEffect" + std::to_string(i), {0, 0.6f, 0});
    picture(spawn, "skill_spirit_spawn", 19).setColor({1, 1, 1, 0.6f});
    sparks(spawn, {0.8f, 0.9f, 1, 1}, true, 24);
    s.arrObj_SpawnEffect.emplace_back(&spawn);
  }
  // As a child of "Body" the glow floats along with the parts, but it is no child of "Weapon", so
  // a swing does not turn it.
  eng::GameObject& glow = child(w, body, "Glow", {0.3f, 0.8f, 0});
  s.ps_Weapon = &sparks(glow, eng::Color::white(), true, 24);
  for (int i = 0; i < 4; ++i) {
    eng::GameObject& burst = child(w, o, "Burst" + std::to_string(i));
    auto& e = burst.addComponent<eng::SpriteExplosion>();
    e.setSortingLayer("Effect");
    e.setSortingOrder(25);
    s.explodes.emplace_back(&e);
  }
  s.arrColor_Weapon = {eng::Color{0.7f, 0.85f, 1, 1}, eng::Color{1, 0.85f, 0.35f, 1},
                       eng::Color{1, 0.3f, 0.3f, 1}};
  // Entry b holds the pictures numbered b + 1: for b = 2 the claw's head is
  // "skill_spirit_claw_head_3", stored at index 2. The entries are assigned by index, not
  // appended, so the arrays must already have room for three.
  for (int b = 0; b < 3; ++b) {
    const std::string n = std::to_string(b + 1);
    const auto i = static_cast<std::size_t>(b);
    for (const char* kind : {"sword", "spear", "claw"}) {
      const std::string base = std::string("skill_spirit_") + kind + "_";
      // The second letter tells the kinds apart: 'w' for sword, 'p' for spear, and whatever is
      // left, here the 'l' of claw, falls to the last case. A further kind would land among the
      // claw's pictures unless it got a case of its own.
      auto& head = kind[1] == 'w'   ? s.arrSprite_SwordHead
                   : kind[1] == 'p' ? s.arrSprite_SpearHead
                                    : s.arrSprite_ClawHead;
      auto& chest = kind[1] == 'w'   ? s.arrSprite_SwordChest
                    : kind[1] == 'p' ? s.arrSprite_SpearChest
                                     : s.arrSprite_ClawChest;
      auto& belly = kind[1] == 'w'   ? s.arrSprite_SwordBelly
                    : kind[1] == 'p' ? s.arrSprite_SpearBelly
                                     : s.arrSprite_ClawBelly;
      head[i] = base + "head_" + n;
      chest[i] = base + "chest_" + n;
      belly[i] = base + "belly_" + n;
    }
  }
  s.sprite_SwordWeapon = "skill_spirit_sword_weapon";
  s.sprite_SpearWeapon = "skill_spirit_spear_weapon";
  s.sprite_ClawWeapon = "skill_spirit_claw_weapon";
  return s;
}

// --- Active skills -----------------------------------------------------------------------------

void swordWave(eng::World&, eng::GameObject& o) {
  picture(o, "skill_wave", 30);
  // "cut" has no way on by itself, so the wave stays at full size until "End" is fired and starts
  // the fade.
  auto& ani = o.addComponent<eng::Animator>(
      controller("skill_wave", {"End"}, "cut", Json::array({state("cut"), state("end")}),
                 Json::array({on("End", "end")}),
                 Json::array({clip("cut", 0.3f, Json::array({grow(0.6f, 1, 0.3f)})),
                              clip("end", 0.4f, Json::array({fade(1, 0, 0.4f)}))})));
  // A kinematic body with a trigger box notices what it overlaps without pushing it or being
  // pushed.
  o.addComponent<eng::RigidBody>(eng::BodyType::Kinematic);
  auto& box = o.addComponent<eng::BoxCollider>(eng::Vec2{0.4f, 1.2f});
  // Half the box's height, so that it stands on the object's origin and reaches from y 0 to 1.2.
  box.setOffset({0, 0.6f});
  box.setTrigger(true);
  auto& wave = o.addComponent<SwordEffect>();
  wave.ani = &ani;
  // Both further waves name the template this builder is registered under. Only the names are
  // stored here, so building one wave does not build the next.
  wave.obj_2nd = kSwordWaveTemplate;
  wave.obj_3rd = kSwordWaveTemplate;
}

// A sword that falls from above, strikes ("Hit") as it lands and fades before it goes at 2.5 s.
void summonedSword(eng::World& w, eng::GameObject& o, float scale) {
  // The scale sits on the root while the clips move the child "Blade", so the fall grows with the
  // sword: 2.5 units at scale 1, 5 at scale 2.
  o.transform().setLocalScale({scale, scale, 1});
  eng::GameObject& blade = child(w, o, "Blade");
  picture(blade, "skill_summon_sword", 30);
  // The two clips add up to the sword's life: 0.35 s of falling and 2.15 s of standing make 2.5 s.
  // The event at 0.3 s matches the key where the blade reaches the ground, so the two must move
  // together. The fade starts 1.6 s into "stand", 1.95 s after the sword appeared.
  o.addComponent<eng::Animator>(controller(
      "skill_summon_sword", {}, "fall", Json::array({state("fall", "stand"), state("stand")}),
      Json::array(),
      Json::array(
          {clip("fall", 0.35f,
                Json::array({track(
                    "position",
                    Json::array({key(0, Json::array({0, 2.5f})), key(0.3f, Json::array({0, 0}))}),
                    "Blade")}),
                false, Json::array({{{"time", 0.3f}, {"name", "Hit"}}})),
           clip("stand", 2.15f,
                Json::array({track("alpha", Json::array({key(0, 1), key(1.6f, 1), key(2.15f, 0)}),
                                   "Blade")}))})));
  // SwordSkill2 receives the "Hit" event, so it sits on the same object as the animator.
  o.addComponent<SwordSkill2>();
}

void thorns(eng::World& w, eng::GameObject& o) {
  auto& field = o.addComponent<SpearSkill1>();
  // One controller serves all ten thorns, but each has its own animator and can be turned back on
  // its own.
  const auto moves =
      controller("skill_thorn", {"Reverse"}, "rise", Json::array({state("rise"), state("reverse")}),
                 Json::array({on("Reverse", "reverse")}),
                 Json::array({clip("rise", 0.15f, Json::array({grow(0.2f, 1, 0.15f)})),
                              clip("reverse", 0.15f, Json::array({grow(1, 0, 0.15f)}))}));
  // The thorns stand 0.6 apart and centred on the object: i = 0 gives x -2.7 and i = 9 gives 2.7.
  // They enter arrObjChild from left to right.
  for (int i = 0; i < 10; ++i) {
    eng::GameObject& thorn =
        child(w, o, "Thorn" + std::to_string(i), {-2.7f + 0.6f * static_cast<float>(i), 0, 0});
    picture(thorn, "skill_thorn", 28);
    thorn.addComponent<eng::Animator>(moves);
    field.arrObjChild.emplace_back(&thorn);
  }
}

// A picture that pulses in place for `seconds`: the flash, the rake, the storm.
void pulse(eng::World&, eng::GameObject& o, const std::string& sprite, float seconds, bool loop) {
  // The sprite's name also names the controller. Unlike oneShot, this sets no end to the object's
  // life; that is left to the skill component added next to it.
  picture(o, sprite, 30);
  o.addComponent<eng::Animator>(controller(
      sprite, {}, "pulse", Json::array({state("pulse")}), Json::array(),
      Json::array({clip("pulse", seconds,
                        Json::array({grow(0.5f, 1.2f, seconds), fade(1, 0.2f, seconds)}), loop)})));
}

// --- Epic and god skills -------------------------------------------------------------------------

constexpr const char* kFlareTemplate = "Skill_BeamFlare";
// The names from here to the god strikes stay inside this file, unlike those in the header: they
// are parts that the epic and god skills receive as template names.
constexpr const char* kBeamLineTemplate = "Skill_BeamLine";
constexpr const char* kThunderTemplate = "Skill_Thunder";
constexpr const char* kFistTemplate = "Skill_Fist";
constexpr const char* kSpearSpiritHolderTemplate = "Skill_SpearSpiritHolder";
constexpr const char* kThrownSpearTemplate = "Skill_ThrownSpear";
constexpr const char* kGodStrikeTemplates[] = {"Skill_GodStrike0", "Skill_GodStrike1",
                                               "Skill_GodStrike2"};

// A picture that plays once for `seconds` (growing from `from` and fading) and then goes.
void oneShot(eng::World& w, eng::GameObject& o, const std::string& sprite, float seconds,
             float from, int order) {
  // The growth takes the first 30% of the time and the fade all of it: for 1.3 s the picture is
  // full-sized after 0.39 s. With `from` at 1 the size stays put and only the fade shows.
  picture(o, sprite, order);
  o.addComponent<eng::Animator>(controller(
      sprite, {}, "play", Json::array({state("play")}), Json::array(),
      Json::array({clip("play", seconds,
                        Json::array({grow(from, 1, seconds * 0.3f), fade(1, 0, seconds)}))})));
  // Scheduled while the object is being built, so it needs no component to remove it. The delay
  // equals the clip's length, so the picture has faded out when it goes.
  w.destroy(o, seconds);
}

// Sets only the look of the line; its end points are not chosen here.
void beamLine(eng::World&, eng::GameObject& o) {
  auto& line = o.addComponent<eng::LineRenderer>();
  line.setSprite(eng::Sprite("skill_beam"));
  line.setWidth(0.1f, 0.1f);
  line.setColors({1, 0.6f, 0.6f, 1}, {1, 0.9f, 0.6f, 1});
  line.setSortingLayer("Effect");
  line.setSortingOrder(31);
}

void fist(eng::World& w, eng::GameObject& o) {
  eng::GameObject& arm = child(w, o, "Arm");
  picture(arm, "skill_fist", 32);
  // The arm shoots 5 units out in 0.12 s and is back at 0.4 s. `y` is the same in all three keys,
  // so the two punches differ only in height, 0.3 and 0.7.
  const auto punch = [](const std::string& name, float y) {
    return clip(name, 0.4f,
                Json::array({track(
                    "position",
                    Json::array({key(0, Json::array({0, y})), key(0.12f, Json::array({5, y})),
                                 key(0.4f, Json::array({0, y}))}),
                    "Arm")}));
  };
  o.addComponent<eng::Animator>(controller(
      "skill_fist", {"Attack1", "Attack2"}, "idle",
      Json::array({state("idle"), state("attack1", "idle"), state("attack2", "idle")}),
      Json::array({on("Attack1", "attack1"), on("Attack2", "attack2")}),
      Json::array(
          {clip("idle", 1, Json::array({track("alpha", Json::array({key(0, 1)}), "Arm")}), true),
           punch("attack1", 0.3f), punch("attack2", 0.7f)})));
}

}  // namespace

// The names handed to the effects below are plain text, looked up when an effect is created, so
// the order of the add calls does not matter. A template that is renamed or dropped must also be
// changed wherever its name is handed on.
void RegisterWeaponSkillTemplates(eng::World& world) {
  LoadSkillEffectArt(world);
  add(world, kIncarnationTemplate,
      [](eng::World& w, eng::GameObject& o) { spiritOf<Incarnation>(w, o); });
  add(world, kSwordWaveTemplate, swordWave);
  add(world, kSummonSwordTemplate,
      [](eng::World& w, eng::GameObject& o) { summonedSword(w, o, 1); });
  add(world, kThornsTemplate, thorns);
  add(world, kFlashTemplate, [](eng::World& w, eng::GameObject& o) {
    pulse(w, o, "skill_flash", 1, false);
    o.addComponent<SpearSkill2>();
  });
  add(world, kRakeTemplate, [](eng::World& w, eng::GameObject& o) {
    pulse(w, o, "skill_rake", 0.2f, true);
    o.addComponent<ClawSkill1>();
  });
  add(world, kStormTemplate, [](eng::World& w, eng::GameObject& o) {
    pulse(w, o, "skill_storm", 0.1f, true);
    o.addComponent<ClawSkill2>();
  });

  // The first epic kind: a giant summoned sword.
  add(world, kGiantSwordTemplate,
      [](eng::World& w, eng::GameObject& o) { summonedSword(w, o, 2); });
  // The beam uses this one template for both its start and its end.
  add(world, kFlareTemplate, [](eng::World&, eng::GameObject& o) {
    picture(o, "skill_flare", 33);
    sparks(o, {1, 0.5f, 0.4f, 1}, true, 34);
  });
  add(world, kBeamLineTemplate, beamLine);
  add(world, kBeamTemplate, [](eng::World&, eng::GameObject& o) {
    auto& beam = o.addComponent<EpicSkill2>();
    beam.delay = 0.2f;
    beam.pref_Start = kFlareTemplate;
    beam.pref_End = kFlareTemplate;
    beam.pref_Beam = kBeamLineTemplate;
  });
  add(world, kThunderTemplate,
      [](eng::World& w, eng::GameObject& o) { oneShot(w, o, "skill_thunder", 0.5f, 1, 32); });
  add(world, kThunderLineTemplate, [](eng::World&, eng::GameObject& o) {
    o.addComponent<EpicSkill3>().pref_Thunder = kThunderTemplate;
  });
  add(world, kFistTemplate, fist);
  add(world, kGiantFistTemplate,
      [](eng::World&, eng::GameObject& o) { o.addComponent<EpicSkill4>().pref = kFistTemplate; });
  // The spear's picture lasts 1.2 s, a little longer than the 1 s that T5_Incarnation::SpearHit
  // waits, so it is still there when the blow lands.
  add(world, kThrownSpearTemplate,
      [](eng::World& w, eng::GameObject& o) { oneShot(w, o, "skill_thrown_spear", 1.2f, 1, 32); });
  add(world, kSpearSpiritHolderTemplate, [](eng::World& w, eng::GameObject& o) {
    auto& spirit = spiritOf<T5_Incarnation>(w, o);
    spirit.pref_Spear = kThrownSpearTemplate;
    spirit.range = 1;  // the cast does not pass it
  });
  // The spear spirit takes two steps: the cast creates this object with EpicSkill5, which is given
  // the template of the spirit proper. T5_Incarnation removes its parent when it ends, so the
  // spirit must hang under this object for both to go.
  add(world, kSpearSpiritTemplate, [](eng::World&, eng::GameObject& o) {
    o.addComponent<EpicSkill5>().pref = kSpearSpiritHolderTemplate;
  });
  for (const char* strike : kGodStrikeTemplates) {
    // Index 15 is the digit that ends the template's name: "Skill_GodStrike2" gives
    // "skill_god_strike_2". A change to the text before the digit would shift it.
    const std::string sprite = std::string("skill_god_strike_") + strike[15];
    // The sprite name is captured by value, because the loop's string is gone long before a strike
    // is created.
    add(world, strike,
        [sprite](eng::World& w, eng::GameObject& o) { oneShot(w, o, sprite, 1.3f, 0.3f, 32); });
  }
  add(world, kGodSkillTemplate, [](eng::World&, eng::GameObject& o) {
    auto& god = o.addComponent<GodSkill>();
    for (const char* strike : kGodStrikeTemplates)
      god.arrPref.emplace_back(strike);
  });
}

}  // namespace hero
