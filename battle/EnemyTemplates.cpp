/*
 * Turns a JSON resource into object templates for minions, elites, arrows, the chest and loot, and
 * hands boss entries to RegisterBossTemplate. RegisterEnemyTemplates reads the shared figure data
 * once into a Catalogue and each entry into an EnemySpec, then registers lambdas that hold what
 * they need of both. When a lambda is called, it runs the matching build function, which creates
 * the objects and components and wires them into the controller's fields. Enemy fields are checked
 * while loading, and the builders rely on those checks, for example when they index sprite lists.
 */
#include "battle/EnemyTemplates.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/BossTemplates.h"
#include "battle/Chest.h"
#include "battle/Effects.h"
#include "battle/Monster.h"
#include "battle/Named.h"
#include "battle/Named_Archer.h"
#include "battle/Named_Artillery.h"
#include "battle/Named_Charger.h"
#include "battle/Named_Sturner.h"
#include "battle/Ragdoll.h"
#include "battle/Skull.h"
#include "battle/SpriteNames.h"
#include "battle/SpriteRendererInitialize.h"
#include "core/Layers.h"
#include "core/PoolObjectAutoDeactivate.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/util/JsonRead.h"
#include "hero/AutoDeactive.h"

namespace battle {
namespace {

// These two are sorting layers, which decide drawing; the physics layers are set separately
// through core::layers.
constexpr const char* kCharacterLayer = "Character";
constexpr const char* kEffectLayer = "Effect";

using Controller = std::shared_ptr<const eng::AnimatorController>;

// Describes both a visible part of a figure and a ragdoll piece. Visible parts use `order` and
// ignore `size`; pieces use `size` for their box and are drawn at a fixed order. For visible parts
// the name also selects the controller field that receives the renderer.
struct Part {
  std::string name;
  std::string sprite;  // a pattern (SpriteNames.h)
  eng::Vec2 at;
  eng::Vec2 size;  // ragdoll pieces
  int order = 0;
};

// The figure data of the minion and of the chest. Elites have no Body of their own: they borrow
// the minion's friction, ragdoll and piece mass, and derive their mass from its mass and width.
struct Body {
  eng::Vec2 size{0.5f, 0.9f};
  float mass = 1;
  float friction = 0;
  std::vector<Part> parts;
  std::vector<Part> ragdoll;
  float pieceMass = 0.4f;
  Controller animator;
};

// An effect picture of an elite: a sprite, where it sits on the elite and how large.
struct EffectPart {
  std::string sprite;
  eng::Vec2 at{};
  float scale = 1;
  float activeTime = 0.5f;  // blasts: seconds before they switch themselves off
};

// What the elite kinds carry beyond their figure; each kind needs its own (checked at load).
struct EliteParts {
  EffectPart skillEffect;                // PRIEST: shown during the cast
  std::vector<std::string> buffIcons;    // PRIEST: speed, health, push distance
  eng::Vec2 buffIconAt{0, 1.5f};         // PRIEST: above the head
  EffectPart staff;                      // PRIEST: held in the hand
  EffectPart arrow;                      // ARCHER: sticks in the target
  std::vector<std::string> bombSprites;  // ARTLLERY: the two fuse pictures
  eng::Vec2 shootPoint{-0.4f, 0.9f};     // ARTLLERY: the gun's muzzle
  float bombMass = 0.5f;
  float bombRadius = 0.15f;
  EffectPart blast;  // ARTLLERY, BOMBER
};

// One entry of the "templates" array, already checked. The registered lambda keeps a copy, so a
// spec must stay self-contained and hold no reference into the JSON document.
struct EnemySpec {
  std::string name;
  std::string kind;  // "minion", "elite", "boss"
  NAMED named = NAMED::NONE;
  float moveSpeed = 1;
  float addMoveSpeed = 0.018f;
  float attackPower = 1;
  float pushDistance = 1;
  int skullCount = 1;
  float scale = 1;
  // The elite's whole figure is this one sprite; a minion is put together from the catalogue's
  // parts instead.
  std::string sprite;
  // Zero means not given, and an elite then takes the minion's size.
  eng::Vec2 size{};
  std::map<std::string, std::string> sprites;  // part name -> pattern, replacing the default
  EliteParts elite;                            // the objects of the elite kinds
};

// The data shared by the registered builders, which hold it through a shared_ptr and see it as
// const. The caches are mutable for that reason: they fill while copies are being built, not while
// loading.
struct Catalogue {
  explicit Catalogue(eng::json::Reader r) : reader(std::move(r)) {}
  eng::json::Reader reader;  // the loot is read when the pools build it
  Body minion;
  eng::Vec2 skullAt{0, 1.3f};
  std::string skullSprite = "skull";
  float skullScale = 0.45f;
  Controller eliteAnimator;
  std::string eliteRagdollSprite;
  Body chest;
  std::string chestName = "Chest";
  std::string boxIcon, boxHighIcon, hitParticles;
  // Particle presets read once for every build: a pool builds dozens of copies in one frame.
  mutable std::map<std::string, std::optional<eng::ParticleSettings>, std::less<>> presets;
  // A part's sprites of every tower and band by pattern, expanded once.
  mutable std::map<std::string, std::vector<eng::Sprite>, std::less<>> bands;
  // A part's sprites of every tower by pattern.
  mutable std::map<std::string, std::vector<eng::Sprite>, std::less<>> towers;
};

// The returned reference stays valid when later patterns are added, because inserting into a
// std::map does not move its existing entries. Callers copy the list, since each controller owns
// its own.
const std::vector<eng::Sprite>& spriteBands(const Catalogue& c, const std::string& pattern) {
  auto it = c.bands.find(pattern);
  if (it == c.bands.end()) it = c.bands.emplace(pattern, SpriteBands(pattern)).first;
  return it->second;
}

const std::vector<eng::Sprite>& spriteTowers(const Catalogue& c, const std::string& pattern) {
  auto it = c.towers.find(pattern);
  if (it == c.towers.end()) it = c.towers.emplace(pattern, SpriteTowers(pattern)).first;
  return it->second;
}

// The preset's settings on `ps` (left as they are for an unknown preset).
void usePreset(const Catalogue& c, eng::ParticleSystem& ps, const std::string& name) {
  // An unknown name is cached as an empty optional, so its lookup is not repeated for every copy
  // either.
  auto it = c.presets.find(name);
  if (it == c.presets.end())
    it = c.presets.emplace(name, eng::ParticleSettings::preset(name)).first;
  // The settings are copied, so a builder can change them afterwards without touching the cached
  // preset.
  if (it->second) ps.settings() = *it->second;
}

// Bounds of what the physics can take: sizes and places within a floor, masses it can solve.
constexpr float kMaxExtent = 50;
constexpr float kMaxMass = 10000;
constexpr float kMaxSpeed = 100;

using eng::json::Reader;

// Reads a pair whose two numbers share the bounds lo and hi. A null value, which is what member()
// gives for an absent key, yields the fallback, while a value that is not an array of at least two
// elements fails the load. With lo = 0.01, [0.5, 0] is rejected because of its second number.
eng::Vec2 vec2(const Reader& r, const eng::Json& j, eng::Vec2 fallback, float lo = -kMaxExtent,
               float hi = kMaxExtent) {
  if (j.is_null()) return fallback;
  if (!j.is_array() || j.size() < 2) r.fail(j, "must be [x, y]");
  return {r.real(j[0], lo, hi), r.real(j[1], lo, hi)};
}

// A missing key and a non-object both give the same static null, so lookups can be chained without
// checks: with no "minion" section, member(minion, "skull") is simply null again. The result
// refers into `j`, which must outlive it.
const eng::Json& member(const eng::Json& j, const char* key) {
  static const eng::Json kNull;
  if (!j.is_object()) return kNull;
  const auto it = j.find(key);
  return it == j.end() ? kNull : *it;
}

// An absent list means no parts. A part without a name is called "Part", which matches no
// controller field, so it is drawn with its first sprite but not handed to the controller.
std::vector<Part> readParts(const Reader& r, const eng::Json& j) {
  std::vector<Part> out;
  if (j.is_null()) return out;
  if (!j.is_array()) r.fail(j, "must be an array of parts");
  for (const eng::Json& p : j)
    out.push_back({r.text(p, "name", "Part"), r.text(p, "sprite", ""), vec2(r, member(p, "at"), {}),
                   vec2(r, member(p, "size"), {0.2f, 0.2f}, 0),
                   r.integer(p, "order", 0, -100000, 100000)});
  return out;
}

// No "animator" name gives a null controller, for which addAnimator adds no component and the
// fighter's animator is set to null.
Controller loadController(const Reader& r, const eng::Json& j) {
  const std::string name = r.text(j, "animator", "");
  return name.empty() ? nullptr : eng::AnimatorController::load(name);
}

Body readBody(const Reader& r, const eng::Json& j) {
  Body b;
  if (j.is_null()) return b;
  if (!j.is_object()) r.fail(j, "must be an object");
  // The lower bound of 0.01 is needed beyond the collider itself: addEliteFighter divides by the
  // minion's width to scale an elite's mass.
  b.size = vec2(r, member(j, "size"), b.size, 0.01f);
  b.mass = r.real(j, "mass", b.mass, 0.001f, kMaxMass);
  b.friction = r.real(j, "friction", b.friction, 0, 10);
  b.parts = readParts(r, member(j, "parts"));
  b.ragdoll = readParts(r, member(j, "ragdoll"));
  b.pieceMass = r.real(j, "pieceMass", b.pieceMass, 0.001f, kMaxMass);
  b.animator = loadController(r, j);
  return b;
}

// The index in kNames is cast straight to the enum, so the list must keep the order of NAMED:
// "ARCHER" sits at index 4 and becomes the enumerator with value 4. The JSON must use these exact
// spellings, since an unknown name falls back to NONE without an error, and an elite with NONE is
// built as a plain Named.
NAMED namedByName(std::string_view name) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "NONE", "GOLAM", "PRIEST", "ASSASSIN", "ARCHER", "BOMBER", "ARTLLERY", "CHARGER"};
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<NAMED>(i);
  return NAMED::NONE;
}

// A kind's object that is missing stops the load, naming the template and the field.
[[noreturn]] void missingPart(const Reader& r, const eng::Json& j, const std::string& name,
                              const char* field, const char* what) {
  r.fail(j, "elite template \"" + name + "\" needs \"" + field + "\" (" + what + ")");
}

// Only the sprite is mandatory, and an empty one stops the load, so the builders use the effect
// without testing it. Place, scale and time fall back to EffectPart's own defaults.
EffectPart readEffect(const Reader& r, const eng::Json& j, const char* key, const std::string& name,
                      const char* what) {
  const eng::Json& e = r.object(j, key);
  EffectPart part;
  part.sprite = r.text(e, "sprite", "");
  if (part.sprite.empty()) missingPart(r, j, name, key, what);
  part.at = vec2(r, member(e, "at"), part.at);
  part.scale = r.real(e, "scale", part.scale, 0.01f, 100);
  part.activeTime = r.real(e, "activeTime", part.activeTime, 0.01f, 60);
  return part;
}

// The count must match exactly because the builders index the list without a size check, as with
// bombSprites[0] for the bomb's first picture. An empty name inside the list is refused as well.
std::vector<std::string> readSpriteList(const Reader& r, const eng::Json& j, const char* key,
                                        std::size_t count, const std::string& name,
                                        const char* what) {
  std::vector<std::string> out;
  for (const eng::Json& v : r.array(j, key)) {
    out.push_back(r.text(v));
    if (out.back().empty()) missingPart(r, j, name, key, what);
  }
  if (out.size() != count) missingPart(r, j, name, key, what);
  return out;
}

// Reads just the objects that the spec's kind needs, so the kind and the name used in error
// messages must already be set in `s`. Kinds without a case, such as CHARGER, keep the defaults
// and require nothing.
EliteParts readEliteParts(const Reader& r, const eng::Json& j, const EnemySpec& s) {
  EliteParts p;
  switch (s.named) {
    case NAMED::PRIEST:
      p.skillEffect = readEffect(r, j, "skillEffect", s.name, "the cast effect's sprite");
      p.staff = readEffect(r, j, "staff", s.name, "the staff's sprite");
      // addPriestParts reads one entry for every index below Named::kMaxBuffIcons, so the count
      // required here must not be smaller than that constant.
      p.buffIcons = readSpriteList(r, j, "buffIcons", 3, s.name,
                                   "three icon sprites: speed, health, push distance");
      p.buffIconAt = vec2(r, member(j, "buffIconAt"), p.buffIconAt);
      break;
    case NAMED::ARCHER:
      p.arrow = readEffect(r, j, "arrow", s.name, "the arrow's sprite");
      break;
    case NAMED::ARTLLERY:
      p.bombSprites = readSpriteList(r, j, "bomb", 2, s.name, "the two fuse pictures");
      p.shootPoint = vec2(r, member(j, "shootPoint"), p.shootPoint);
      p.bombMass = r.real(j, "bombMass", p.bombMass, 0.01f, kMaxMass);
      p.bombRadius = r.real(j, "bombRadius", p.bombRadius, 0.01f, 5);
      p.blast = readEffect(r, j, "blast", s.name, "the blast's sprite");
      break;
    case NAMED::BOMBER:
      p.blast = readEffect(r, j, "blast", s.name, "the blast's sprite");
      break;
    default:
      break;
  }
  return p;
}

// Runs for boss entries too, so the fields read here are range-checked for them as well. An empty
// name is not an error at this point; the caller skips such an entry.
EnemySpec readSpec(const Reader& r, const eng::Json& j) {
  if (!j.is_object()) r.fail(j, "an enemy template must be an object");
  EnemySpec s;
  s.name = r.text(j, "name", "");
  s.kind = r.text(j, "kind", "minion");
  s.named = namedByName(r.text(j, "named", "NONE"));
  s.moveSpeed = r.real(j, "moveSpeed", s.moveSpeed, -kMaxSpeed, kMaxSpeed);
  s.addMoveSpeed = r.real(j, "addMoveSpeed", s.addMoveSpeed, -kMaxSpeed, kMaxSpeed);
  s.attackPower = r.real(j, "attackPower", s.attackPower, 0, 1e9f);
  s.pushDistance = r.real(j, "pushDistance", s.pushDistance, -kMaxExtent, kMaxExtent);
  s.skullCount = r.integer(j, "skullCount", s.skullCount, 0, 1000000);
  s.scale = r.real(j, "scale", s.scale, 0.01f, 100);
  s.sprite = r.text(j, "sprite", "");
  s.size = vec2(r, member(j, "size"), {}, 0);
  // Overrides that are not strings are ignored, and the part keeps its default pattern.
  for (const auto& item : r.object(j, "sprites").items())
    if (item.value().is_string()) s.sprites[item.key()] = item.value().get<std::string>();
  // Comes last because readEliteParts depends on the name and kind read above.
  if (s.kind == "elite") s.elite = readEliteParts(r, j, s);
  return s;
}

// Rotation is fixed so that contacts push the figure without tipping it over. Ragdoll pieces and
// the bomb do not use this helper, because they are meant to tumble or roll.
eng::RigidBody& addBody(eng::GameObject& o, float mass, float friction) {
  auto& rb = o.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
  rb.setFixedRotation(true);
  rb.setMass(mass);
  rb.setFriction(friction);
  return rb;
}

// A box collider standing on local y 0.
void addStandingBox(eng::GameObject& o, eng::Vec2 size) {
  auto& box = o.addComponent<eng::BoxCollider>(size);
  // Half the height up puts the object's origin at its feet: for a size of {0.5, 0.9} the centre
  // lies at 0.45 and the box reaches from 0 to 0.9.
  box.setOffset({0, size.y / 2});
}

eng::SpriteRenderer& addSprite(eng::GameObject& o, const std::string& sprite, const char* layer,
                               int order) {
  auto& sr = o.addComponent<eng::SpriteRenderer>(eng::Sprite(sprite));
  sr.setSortingLayer(layer);
  sr.setSortingOrder(order);
  return sr;
}

eng::Animator* addAnimator(eng::GameObject& o, const Controller& controller) {
  return controller ? &o.addComponent<eng::Animator>(controller) : nullptr;
}

// The ragdoll (hidden): pieces that fall to the ground when the body breaks. `sprite`, when
// given, replaces every piece's own.
eng::GameObject& addRagdoll(eng::World& w, eng::GameObject& root, const Body& b,
                            std::vector<eng::Handle<eng::RigidBody>>& pieces,
                            const std::string& sprite = {}) {
  eng::GameObject& ragdoll = w.createObject("RegDoll", &root);
  // The bodies are appended to `pieces` in list order, which gives the owner direct access to them
  // without searching the children.
  for (const Part& p : b.ragdoll) {
    eng::GameObject& piece = w.createObject(p.name, &ragdoll);
    piece.setLayer(core::layers::ragdoll());
    piece.transform().setLocalPosition({p.at.x, p.at.y, 0});
    auto& rb = piece.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
    rb.setMass(b.pieceMass);
    piece.addComponent<eng::BoxCollider>(p.size);
    piece.addComponent<RagdollPiece>();
    addSprite(piece, ExpandSprite(sprite.empty() ? p.sprite : sprite, 0, 0), kCharacterLayer, 2);
    pieces.emplace_back(&rb);
  }
  // Switching off the parent hides all the pieces at once, and the owner needs just this one
  // object to show them.
  ragdoll.setActive(false);
  return ragdoll;
}

// Takes a Monster, which the elite classes also are, so minions and elites share the marker. The
// link back to the owner is set here because the Skull component sits on a child object, not on
// the fighter itself.
void addSkull(eng::World& w, eng::GameObject& root, Monster& owner, const Catalogue& c) {
  eng::GameObject& marker = w.createObject("Skull", &root);
  marker.transform().setLocalPosition({c.skullAt.x, c.skullAt.y, 0});
  marker.transform().setLocalScale({c.skullScale, c.skullScale, 1});
  auto& skull = marker.addComponent<Skull>();
  skull.monster = &owner;
  skull.sr = &addSprite(marker, c.skullSprite, kCharacterLayer, 6);
}

// The glow stays switched off until it is wanted. Activating the object is enough to play it,
// since BurstOnEnable then restarts the particles.
void addUpgradeGlow(eng::World& w, eng::GameObject& root, Monster& m, const Catalogue& c) {
  eng::GameObject& glow = w.createObject("UpgradeParticle", &root);
  auto& ps = glow.addComponent<eng::ParticleSystem>();
  usePreset(c, ps, "upgrade");
  ps.setSortingLayer(kEffectLayer);
  glow.addComponent<BurstOnEnable>();
  glow.setActive(false);
  m.obj_UpgradeParticle = &glow;
}

template <typename T>
void setStats(T& m, const EnemySpec& s) {
  m.moveSpeed = s.moveSpeed;
  m.addMoveSpeed = s.addMoveSpeed;
  m.attackPower = s.attackPower;
  m.pushDistance = s.pushDistance;
  m.skullCount = s.skullCount;
}

// Builds a minion from the catalogue's body and the entry's own stats, scale and sprite overrides.
// Renderers and sprite lists are stored by part name, so renaming a part in the JSON leaves the
// matching Monster field empty.
eng::GameObject& buildMinion(eng::World& w, eng::GameObject* parent, const EnemySpec& s,
                             const Catalogue& c) {
  eng::GameObject& o = w.createObject(s.name, parent);
  o.setTag("Monster");
  o.setLayer(core::layers::monster());
  o.transform().setLocalScale({s.scale, s.scale, 1});
  eng::RigidBody& rb = addBody(o, c.minion.mass, c.minion.friction);
  addStandingBox(o, c.minion.size);
  Monster& m = o.addComponent<Monster>();
  m.rb = &rb;
  m.animator = addAnimator(o, c.minion.animator);
  setStats(m, s);
  eng::GameObject& body = w.createObject("Body", &o);
  for (const Part& p : c.minion.parts) {
    eng::GameObject& part = w.createObject(p.name, &body);
    part.transform().setLocalPosition({p.at.x, p.at.y, 0});
    // The entry's own pattern for this part name wins over the shared one, so minions of different
    // looks can use one layout.
    const auto own = s.sprites.find(p.name);
    const std::string& pattern = own == s.sprites.end() ? p.sprite : own->second;
    eng::SpriteRenderer& sr =
        addSprite(part, ExpandSprite(pattern, 0, 0), kCharacterLayer, p.order);
    // A copy from the cache, which the matching branch moves into the monster. The cached list
    // itself must stay whole for the next minion.
    std::vector<eng::Sprite> sprites = spriteBands(c, pattern);
    if (p.name == "Torso") {
      m.sr_Body = &sr;
      m.arrSprite_Body = std::move(sprites);
    } else if (p.name == "Head") {
      m.sr_Head = &sr;
      m.arrSprite_Head = std::move(sprites);
    } else if (p.name == "Weapon") {
      m.sr_Weapon = &sr;
      m.arrSprite_Weapon = std::move(sprites);
    } else if (p.name == "Shield") {
      m.sr_Shield = &sr;
      m.arrSprite_Shield = std::move(sprites);
    } else if (p.name.starts_with("Leg")) {
      // Names such as "LegL" and "LegR" both land here. Each leg adds its renderer, but the sprite
      // list is single and gets overwritten, so all legs share the pattern of the last one.
      m.sr_Leg.emplace_back(&sr);
      m.arrSprite_Leg = std::move(sprites);
    }
  }
  m.obj_RegDoll = &addRagdoll(w, o, c.minion, m.arrRg2D);
  addSkull(w, o, m, c);
  addUpgradeGlow(w, o, m, c);
  return o;
}

// The visible body of a one-sprite figure: "Body" holding "Figure", centred on the box.
void addFigure(eng::World& w, eng::GameObject& o, const std::string& sprite, eng::Vec2 size) {
  eng::GameObject& body = w.createObject("Body", &o);
  eng::GameObject& figure = w.createObject("Figure", &body);
  figure.transform().setLocalPosition({0, size.y / 2, 0});
  addSprite(figure, sprite, kCharacterLayer, 3);
}

// A sprite child of an elite: an effect, a held part or an icon.
eng::GameObject& addEffect(eng::World& w, eng::GameObject& parent, const char* name,
                           const EffectPart& e, int order) {
  eng::GameObject& o = w.createObject(name, &parent);
  o.transform().setLocalPosition({e.at.x, e.at.y, 0});
  o.transform().setLocalScale({e.scale, e.scale, 1});
  addSprite(o, e.sprite, kEffectLayer, order);
  return o;
}

// A blast of an elite: hidden, and switching itself off once it has been seen.
eng::GameObject& addBlast(eng::World& w, eng::GameObject& parent, const EffectPart& e) {
  eng::GameObject& blast = addEffect(w, parent, "BombEffect", e, 60);
  blast.addComponent<hero::AutoDeactive>().activeTime = e.activeTime;
  blast.setActive(false);
  return blast;
}

// Must run after addEliteFighter, which creates the "Body" child through addFigure: the staff is
// attached to that child without a null check.
void addPriestParts(eng::World& w, eng::GameObject& o, Named& m, const EliteParts& p) {
  eng::GameObject& effect = addEffect(w, o, "SkillEffect", p.skillEffect, 4);
  effect.setActive(false);
  m.obj_SkillEffect = &effect;
  (void)addEffect(w, *o.find("Body"), "Staff", p.staff, 4);
  // The icon objects all sit at the same place above the head and start hidden, object i showing
  // picture i. The pictures are also stored as a separate list, so the priest can reach them
  // independently of the objects.
  for (int i = 0; i < Named::kMaxBuffIcons; ++i) {
    EffectPart icon{p.buffIcons[static_cast<std::size_t>(i)], p.buffIconAt, 0.5f};
    eng::GameObject& o2 = addEffect(w, o, "BuffIcon", icon, 55);
    o2.setActive(false);
    m.obj_SkillBuffIcon.emplace_back(&o2);
  }
  for (const std::string& sprite : p.buffIcons)
    m.arrSprite_BuffIcon.emplace_back(sprite);
}

// Adds the muzzle, the bomb and the blast as children of the elite and stores a handle to each.
// The bomb is a single hidden object belonging to this elite, not a copy made for each shot.
void addArtilleryParts(eng::World& w, eng::GameObject& o, Named_Artillery& m, const EliteParts& p) {
  eng::GameObject& point = w.createObject("ShootPoint", &o);
  point.transform().setLocalPosition({p.shootPoint.x, p.shootPoint.y, 0});
  m.ts_ShootPoint = &point;
  // The bomb flies on its own body: it falls to the ground and rolls, meeting nothing else.
  // Its spin is damped so that it comes to rest where it lands, near the hero, before the
  // fuse ends: an undamped circle rolls on for metres past the hero's line.
  eng::GameObject& bomb = w.createObject("Bomb", &o);
  bomb.setLayer(core::layers::ragdoll());
  auto& rb = bomb.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
  rb.setMass(p.bombMass);
  rb.setFriction(1.0f);
  rb.setLinearDamping(0.5f);
  rb.setAngularDamping(20.0f);
  bomb.addComponent<eng::CircleCollider>(p.bombRadius);
  m.sr_Bomb = &addSprite(bomb, p.bombSprites[0], kEffectLayer, 58);
  bomb.transform().setLocalScale({0.6f, 0.6f, 1});
  for (const std::string& sprite : p.bombSprites)
    m.arrSprite_Bomb.emplace_back(sprite);
  bomb.setActive(false);
  m.obj_Bomb = &bomb;
  m.obj_BombEffect = &addBlast(w, o, p.blast);
}

// Builds what the elite kinds have in common and returns the controller, so that the caller can
// add the parts of its kind. T must be a Monster with a namedType field.
template <typename T>
T& addEliteFighter(eng::World& w, eng::GameObject& o, const EnemySpec& s, const Catalogue& c,
                   eng::Vec2 size) {
  // Mass grows with width: if the minion has mass 1 and width 0.5, an elite 1 unit wide weighs 1 *
  // 1 / 0.5 = 2. Height plays no part.
  eng::RigidBody& rb = addBody(o, c.minion.mass * size.x / c.minion.size.x, c.minion.friction);
  addStandingBox(o, size);
  T& m = o.addComponent<T>();
  m.rb = &rb;
  m.animator = addAnimator(o, c.eliteAnimator);
  m.namedType = s.named;
  setStats(m, s);
  addFigure(w, o, s.sprite, size);
  m.obj_RegDoll = &addRagdoll(w, o, c.minion, m.arrRg2D, c.eliteRagdollSprite);
  // The shards take the tower's look when the elite is set up.
  if (eng::GameObject* ragdoll = m.obj_RegDoll.get(); ragdoll && !c.eliteRagdollSprite.empty())
    for (std::size_t i = 0; i < ragdoll->childCount(); ++i)
      ragdoll->child(i)->addComponent<SpriteRendererInitialize>().arrSprite =
          spriteTowers(c, c.eliteRagdollSprite);
  addSkull(w, o, m, c);
  addUpgradeGlow(w, o, m, c);
  return m;
}

// Picks the controller class by the spec's kind; EliteKindOf later finds the kind again through
// these same classes. The parts used here were checked by readEliteParts, so a new case that needs
// further objects must have them read there too.
eng::GameObject& buildElite(eng::World& w, eng::GameObject* parent, const EnemySpec& s,
                            const Catalogue& c) {
  eng::GameObject& o = w.createObject(s.name, parent);
  o.setTag("Named");
  o.setLayer(core::layers::named());
  // The width alone decides whether a size was given, so [0, 2] counts as none and the minion's
  // size is used for both numbers.
  const eng::Vec2 size = s.size.x > 0 ? s.size : c.minion.size;
  const EliteParts& p = s.elite;
  switch (s.named) {
    case NAMED::ARCHER:
      // RegisterEnemyTemplates registers the arrow under this same name: an archer called "Bow"
      // asks for "Bow_Arrow". The suffix has to be changed in both places together.
      addEliteFighter<Named_Archer>(w, o, s, c, size).pref_Arrow = s.name + "_Arrow";
      break;
    case NAMED::ARTLLERY:
      addArtilleryParts(w, o, addEliteFighter<Named_Artillery>(w, o, s, c, size), p);
      break;
    case NAMED::CHARGER:
      addEliteFighter<Named_Charger>(w, o, s, c, size);
      break;
    case NAMED::BOMBER:
      addEliteFighter<Named_Sturner>(w, o, s, c, size).obj_Bomb_Effect = &addBlast(w, o, p.blast);
      break;
    case NAMED::PRIEST:
      addPriestParts(w, o, addEliteFighter<Named>(w, o, s, c, size), p);
      break;
    default:
      // Covers GOLAM, ASSASSIN and NONE, which need nothing beyond the common build.
      addEliteFighter<Named>(w, o, s, c, size);
      break;
  }
  return o;
}

// The archer's arrow: a picture that sticks where it lands.
eng::GameObject& buildArrow(eng::World& w, eng::GameObject* parent, const EffectPart& e) {
  eng::GameObject& o = w.createObject("Arrow", parent);
  eng::GameObject& picture = w.createObject("Picture", &o);
  picture.transform().setLocalScale({e.scale, e.scale, 1});
  addSprite(picture, e.sprite, kEffectLayer, 57);
  return o;
}

// Builds the intact chest, its hidden ragdoll, the flying icon and the hit particles as four
// separate groups under one object, so that one can be hidden while another is shown.
eng::GameObject& buildChest(eng::World& w, eng::GameObject* parent, const Catalogue& c) {
  eng::GameObject& o = w.createObject(c.chestName, parent);
  o.setTag("Chest");
  o.setLayer(core::layers::named());
  eng::RigidBody& rb = addBody(o, c.chest.mass, 0.4f);
  addStandingBox(o, c.chest.size);
  auto& chest = o.addComponent<Chest>();
  chest.rb = &rb;
  eng::GameObject& intact = w.createObject("Intact", &o);
  // Maps a part name to the two Chest members it fills, the renderer and the sprites by tower. A
  // new kind of part needs its two fields in Chest and one row here.
  const std::map<std::string, std::pair<eng::Handle<eng::SpriteRenderer> Chest::*,
                                        std::vector<eng::Sprite> Chest::*>>
      slots = {{"Stand", {&Chest::sr_Stand, &Chest::arrSprite_Stand}},
               {"Box", {&Chest::sr_Box, &Chest::arrSprite_Box}},
               {"Gold1", {&Chest::sr_Gold1, &Chest::arrSprite_Gold1}},
               {"Gold2", {&Chest::sr_Gold2, &Chest::arrSprite_Gold2}},
               {"Crown", {&Chest::sr_Crown, &Chest::arrSprite_Crown}},
               {"Cup", {&Chest::sr_Cup, &Chest::arrSprite_Cup}},
               {"Sword", {&Chest::sr_Sword, &Chest::arrSprite_Sword}}};
  for (const Part& p : c.chest.parts) {
    eng::GameObject& part = w.createObject(p.name, &intact);
    part.transform().setLocalPosition({p.at.x, p.at.y, 0});
    eng::SpriteRenderer& sr =
        addSprite(part, ExpandSprite(p.sprite, 0, 0), kCharacterLayer, p.order);
    // A part whose name is not in the table is still drawn, but the chest gets no handle to it and
    // its picture stays the first one.
    if (const auto it = slots.find(p.name); it != slots.end()) {
      chest.*(it->second.first) = &sr;
      chest.*(it->second.second) = SpriteTowers(p.sprite);
    }
  }
  chest.obj_RegDoll = &addRagdoll(w, o, c.chest, chest.arrRg2D);
  eng::GameObject& box = w.createObject("BoxIcon", &o);
  addSprite(box, ExpandSprite(c.boxIcon, 0, 0), kEffectLayer, 50);
  box.transform().setLocalScale({0.6f, 0.6f, 1});
  box.setActive(false);
  chest.ts_Box = &box;
  chest.arrSprite_BoxIcon = SpriteTowers(c.boxIcon);
  chest.arrSprite_BoxHighIcon = SpriteTowers(c.boxHighIcon);
  auto addHit = [&](const char* name) -> eng::ParticleSystem& {
    eng::GameObject& hit = w.createObject(name, &o);
    hit.transform().setLocalPosition({0, c.chest.size.y / 2, 0});
    auto& ps = hit.addComponent<eng::ParticleSystem>();
    usePreset(c, ps, c.hitParticles);
    // Without the preset's bursts the system emits none when it is played. This changes just the
    // copy made by usePreset, so other users of the same preset keep theirs.
    ps.settings().bursts.clear();
    ps.setSortingLayer(kEffectLayer);
    return ps;
  };
  chest.ps_Hit = &addHit("HitParticles");
  // A braced list is evaluated from left to right, so index 0 is HitParticlesA and index 1 is
  // HitParticlesB.
  chest.ps_Hit_T4 = {&addHit("HitParticlesA"), &addHit("HitParticlesB")};
  return o;
}

// Each feature is optional and added only if its JSON field asks for it, so one function serves
// pictures, particle effects and rising numbers. The name matters in one case: "Skull" also gets a
// body.
eng::GameObject& buildLoot(eng::World& w, eng::GameObject* parent, const std::string& name,
                           const eng::Json& j, const Catalogue& c) {
  const Reader& r = c.reader;
  eng::GameObject& o = w.createObject(name, parent);
  if (const std::string sprite = r.text(j, "sprite", ""); !sprite.empty())
    addSprite(o, sprite, kEffectLayer, 40);
  const float scale = r.real(j, "scale", 1.0f, 0.01f, 100);
  o.transform().setLocalScale({scale, scale, 1});
  if (name == "Skull") {
    // A kinematic body is not moved by forces or contacts, so the skull goes where code sends it.
    auto& rb = o.addComponent<eng::RigidBody>(eng::BodyType::Kinematic);
    rb.setGravityScale(0);
  }
  if (const std::string particles = r.text(j, "particles", ""); !particles.empty()) {
    auto& ps = o.addComponent<eng::ParticleSystem>();
    usePreset(c, ps, particles);
    ps.setSortingLayer(kEffectLayer);
    o.addComponent<BurstOnEnable>();
  }
  // Zero, the default, means no time limit: the object then stays out until something else
  // switches it off.
  const float life = r.real(j, "lifeTime", 0.0f, 0, 600);
  if (r.flag(j, "text", false)) {
    eng::GameObject& label = w.createObject("Text", &o);
    auto& text = label.addComponent<eng::TextMesh>();
    text.setSortingLayer(kEffectLayer);
    // Sizes 3 and 5.5 read as about 0.3 and 0.55 units.
    text.setPixelsPerUnit(10);
    auto& rise = o.addComponent<RisingNumber>();
    rise.rise = r.real(j, "rise", rise.rise, -kMaxExtent, kMaxExtent);
    // Motion and fade need a positive time, so without a lifeTime the component's default of 1 s
    // is kept. With a lifeTime of 2 the number begins to fade at 1 s and is gone at 2 s, the same
    // time given to the automatic switch-off below.
    rise.lifeTime = life > 0 ? life : rise.lifeTime;
  }
  if (life > 0) o.addComponent<core::PoolObjectAutoDeactivate>().lifeTime = life;
  return o;
}

std::shared_ptr<Catalogue> readCatalogue(const Reader& r, const eng::Json& doc) {
  auto c = std::make_shared<Catalogue>(r);
  const eng::Json& minion = member(doc, "minion");
  c->minion = readBody(r, minion);
  // The marker's settings sit under "minion" but apply to elites as well, because addSkull takes
  // them from the catalogue for both.
  const eng::Json& skull = member(minion, "skull");
  c->skullAt = vec2(r, member(skull, "at"), c->skullAt);
  c->skullSprite = r.text(skull, "sprite", c->skullSprite);
  c->skullScale = r.real(skull, "scale", c->skullScale, 0.01f, 100);
  const eng::Json& elite = member(doc, "elite");
  c->eliteAnimator = loadController(r, elite);
  c->eliteRagdollSprite = r.text(elite, "ragdollSprite", "");
  const eng::Json& chest = member(doc, "chest");
  c->chest = readBody(r, chest);
  c->chestName = r.text(chest, "name", c->chestName);
  c->boxIcon = r.text(chest, "boxIcon", "");
  c->boxHighIcon = r.text(chest, "boxHighIcon", "");
  c->hitParticles = r.text(chest, "hitParticles", "hit_burst");
  return c;
}

}  // namespace

// Returns true when the resource was read and no entry was skipped or refused. A false result does
// not undo anything, so the good entries remain registered. Entries are read and added one at a
// time, which means that a DataError in the third leaves the first two in place, while the chest
// and the loot are not reached.
bool RegisterEnemyTemplates(eng::World& world, std::string_view resource) {
  const std::optional<eng::Json> doc = eng::resources::loadJson(resource);
  if (!doc || !doc->is_object()) {
    eng::log::warning("battle: no enemy templates in \"{}\"", resource);
    return false;
  }
  // A value of the wrong kind or out of range is a json::DataError naming the file and field.
  const eng::json::Reader r{std::string(resource), &*doc};
  const std::shared_ptr<Catalogue> catalogue = readCatalogue(r, *doc);
  const eng::Json& templates = member(*doc, "templates");
  if (!templates.is_array()) {
    eng::log::warning("battle: \"{}\" lists no enemy templates", resource);
    // Leaves before the chest and the loot are registered, so a resource without a "templates"
    // array provides neither.
    return false;
  }
  bool clean = true;
  for (const eng::Json& t : templates) {
    const EnemySpec spec = readSpec(r, t);
    if (spec.name.empty()) {
      eng::log::warning("battle: an enemy template without a name is skipped");
      clean = false;
      continue;
    }
    // The registration call stands to the left of &&, so a boss is still registered after an
    // earlier entry has set `clean` to false.
    if (spec.kind == "boss") {
      // Checked whole first: a boss missing a field is not registered at all.
      clean = RegisterBossTemplate(world, r, t, member(*doc, "boss")) && clean;
      continue;
    }
    // Any kind other than "boss" and "elite", including a misspelt one, is built as a minion.
    auto builder = spec.kind == "elite" ? &buildElite : &buildMinion;
    world.templates().add(
        spec.name,
        [spec, catalogue, builder](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
          // The lambda owns a copy of the spec and a share of the catalogue, since it can be
          // called long after this function has returned.
          return builder(w, p, spec, *catalogue);
        });
    if (spec.named == NAMED::ARCHER)
      world.templates().add(
          spec.name + "_Arrow",
          [arrow = spec.elite.arrow](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
            // Holds a copy of the arrow's data alone, as buildArrow needs nothing from the
            // catalogue.
            return buildArrow(w, p, arrow);
          });
  }
  world.templates().add(catalogue->chestName,
                        [catalogue](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
                          return buildChest(w, p, *catalogue);
                        });
  // The keys of "loot" become the template names. Each lambda copies its JSON value, because the
  // parsed document is local to this function and is gone by the time a pool builds the object.
  const eng::Json& loot = member(*doc, "loot");
  if (loot.is_object())
    for (const auto& [name, j] : loot.items())
      world.templates().add(
          name,
          [name = name, j = j, catalogue](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
            return buildLoot(w, p, name, j, *catalogue);
          });
  return clean;
}

}  // namespace battle
