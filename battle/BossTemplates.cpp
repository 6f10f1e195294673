/*
 * Turns JSON boss entries into object templates that a world can build by name. Registration
 * checks the raw JSON first, then reads the entry and the shared section into plain structs, and
 * stores them in lambdas, so the JSON need not outlive the call. Each build makes one root object
 * with a body, a collider and a boss component, then hangs child objects from it according to
 * bossNum. Beams, stones and some strikes are templates of their own, tied to the boss only by its
 * name plus a suffix. The check has to precede a build, because the builder indexes point lists
 * without testing their length.
 */
#include "battle/BossTemplates.h"

#include <memory>
#include <optional>
#include <vector>

#include "battle/EnemySkillObject.h"
#include "battle/Looks.h"
#include "battle/Ragdoll.h"
#include "battle/bosses/Boss.h"
#include "battle/bosses/Boss_T2.h"
#include "battle/bosses/Boss_T3.h"
#include "battle/bosses/Boss_T4.h"
#include "battle/bosses/Boss_T5.h"
#include "core/Layers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Format.h"
#include "hero/AutoDeactive.h"
#include "hero/PlayerAnimationController.h"

namespace battle {
namespace {

constexpr const char* kCharacterLayer = "Character";
constexpr const char* kEffectLayer = "Effect";
// Limit handed to the reader for both components of a vector, so positions, sizes and offsets all
// share the range -50..50.
constexpr float kMaxExtent = 50;

using Controller = std::shared_ptr<const eng::AnimatorController>;
using eng::json::Reader;

// One shard of the shared ragdoll: `at` is local to the ragdoll object and `size` is the size of
// its box collider.
struct Piece {
  std::string sprite;
  eng::Vec2 at, size;
};

// The "boss" section: what every boss shares.
struct Shared {
  // riderAnimator stays null when the section names none; buildBoss tests both pointers before it
  // adds an animator.
  Controller animator, riderAnimator;
  float mass = 50;
  float pieceMass = 1.2f;
  std::vector<Piece> ragdoll;
  std::string boxIcon, warningSprite, eyeSprite;
};

// Used in two ways: bosses 0 and 1 get it as a hidden child with a hit-box, while bosses 2 and 4
// get a separate template that takes only the sprite and the life from it.
struct Strike {
  std::string sprite;
  eng::Vec2 at{};
  float life = 1;
  eng::Vec2 hitBox{1, 1};  // the hit-box of a shown strike
  eng::Vec2 hitOffset{};   // its centre from the strike's point
};

// One flat record serves all bosses. Fields of a section the entry lacks keep their defaults, and
// buildBoss reads the boss-specific ones only under the matching bossNum.
struct BossSpec {
  std::string name, sprite;
  int bossNum = 0, chestNum = 0;
  float attackPower = 1;
  eng::Vec2 size{1.6f, 2.2f};
  std::vector<eng::Vec2> warnings;
  // Empty means that no eye object is built. The check demands it of boss 0 only, but an entry of
  // another boss that has it gets the object too.
  std::optional<eng::Vec2> eyes;
  Strike strike;
  // Second boss.
  eng::Vec2 lazerAt{};
  float lazerAngle = 180;
  std::string beamLine, beamFlare;
  // Third boss.
  std::string riderSprite;
  eng::Vec2 riderAt{};
  // Fourth boss.
  eng::Vec2 wallAt{};
  std::string wallSprite, wallPieceSprite;
  int wallPieces = 0;
  std::vector<eng::Vec2> explosions, drops;
  std::string stoneSprite, stonePieceSprite;
  float stoneRadius = 0.3f;
  int stonePieces = 0;
};

// Gives a static null for a non-object or a missing key, so lookups can be nested without tests
// between them, as in member(member(entry, "beam"), "line"). The result refers into `j` or to that
// static, so it must not be kept longer than `j`.
const eng::Json& member(const eng::Json& j, const char* key) {
  static const eng::Json kNull;
  if (!j.is_object()) return kNull;
  const auto it = j.find(key);
  return it == j.end() ? kNull : *it;
}

// Null yields the fallback, which lets callers pass the result of member() straight in for
// optional fields. Elements after the second are ignored.
eng::Vec2 vec2(const Reader& r, const eng::Json& j, eng::Vec2 fallback = {}) {
  if (j.is_null()) return fallback;
  if (!j.is_array() || j.size() < 2) r.fail(j, "must be [x, y]");
  return {r.real(j[0], -kMaxExtent, kMaxExtent), r.real(j[1], -kMaxExtent, kMaxExtent)};
}

// Anything but an array gives an empty list, not an error; the counts that matter are tested in
// fault(). A null element becomes {0, 0} through the fallback of vec2.
std::vector<eng::Vec2> points(const Reader& r, const eng::Json& j) {
  std::vector<eng::Vec2> out;
  if (!j.is_array()) return out;
  for (const eng::Json& p : j)
    out.push_back(vec2(r, p));
  return out;
}

// --- Checks -------------------------------------------------------------------------------------

// The fields every boss index uses, beyond those of all bosses.
struct Needs {
  std::vector<const char*> fields;
  // The exact number of warning points, not a minimum.
  std::size_t warnings;
};

// Lists only which sections must be present; their contents are tested in fault(). The default
// case stands for boss 4, since fault() refuses numbers outside 0..4 before calling this.
Needs needsOf(int bossNum) {
  switch (bossNum) {
    case 0:
      return {{"eyes", "strike"}, 2};
    case 1:
      return {{"strike", "lazer", "beam"}, 3};
    case 2:
      return {{"strike", "rider"}, 3};
    case 3:
      return {{"wall", "explosions", "drops", "stone"}, 3};
    default:
      return {{"strike"}, 3};
  }
}

// Compares the length exactly: with `want` 2, a list of one or of three points is a fault. The
// shape of the points themselves is left to vec2.
std::string countFault(const eng::Json& j, const char* field, std::size_t want) {
  const eng::Json& list = member(j, field);
  if (!list.is_array() || list.size() != want)
    return eng::format("field \"{0}\" must list {1} points", field, want);
  return {};
}

// Returns the first fault found, or an empty string. The order matters: presence is tested before
// type, and bossNum is proved to be in range before needsOf and BossChestCode are given it.
std::string fault(const eng::Json& entry, const eng::Json& shared) {
  for (const char* field : {"bossNum", "chestNum", "attackPower", "sprite", "size", "warnings"})
    if (member(entry, field).is_null()) return eng::format("missing field \"{0}\"", field);
  const eng::Json& num = member(entry, "bossNum");
  // The integer test stands first so that get<int>() is reached only for an integer.
  if (!num.is_number_integer() || num.get<int>() < 0 || num.get<int>() > 4)
    return "field \"bossNum\" must be a tower index 0..4";
  const int bossNum = num.get<int>();
  const Needs needs = needsOf(bossNum);
  for (const char* field : needs.fields)
    if (member(entry, field).is_null()) return eng::format("missing field \"{0}\"", field);
  // For example, boss 0 with three warnings gives: field "warnings" must list 2 points.
  if (std::string bad = countFault(entry, "warnings", needs.warnings); !bad.empty()) return bad;
  const eng::Json& chest = member(entry, "chestNum");
  // The chest number follows from bossNum, so the entry may only repeat the derived code; a
  // differing value is refused rather than preferred.
  if (!chest.is_number_integer() || chest.get<int>() != BossChestCode(bossNum))
    return eng::format("field \"chestNum\" must be {0}", BossChestCode(bossNum));
  const eng::Json& ragdoll = member(shared, "ragdoll");
  if (!ragdoll.is_array() || ragdoll.empty()) return "missing field \"boss/ragdoll\" (its pieces)";
  for (const char* field : {"boxIcon", "warningSprite", "animator"})
    if (member(shared, field).is_null()) return eng::format("missing field \"boss/{0}\"", field);
  // Only boss 2 builds a rider, so for the others a missing rider controller is no fault.
  if (bossNum == 2 && member(shared, "riderAnimator").is_null())
    return "missing field \"boss/riderAnimator\"";
  if (bossNum == 3) {
    const eng::Json& wall = member(entry, "wall");
    for (const char* field : {"sprite", "pieceSprite", "pieces"})
      if (member(wall, field).is_null()) return eng::format("missing field \"wall/{0}\"", field);
    const eng::Json& pieces = member(wall, "pieces");
    if (!pieces.is_number_integer() || pieces.get<int>() < 1)
      return "field \"wall/pieces\" must be at least 1";
    // Exactly two of each, because buildBoss takes index 0 as the left explosion and the short
    // drop, and index 1 as the right explosion and the long drop.
    if (std::string bad = countFault(entry, "explosions", 2); !bad.empty()) return bad;
    if (std::string bad = countFault(entry, "drops", 2); !bad.empty()) return bad;
    const eng::Json& stone = member(entry, "stone");
    for (const char* field : {"sprite", "pieceSprite", "pieces"})
      if (member(stone, field).is_null()) return eng::format("missing field \"stone/{0}\"", field);
  }
  if (bossNum == 1) {
    for (const char* field : {"line", "flare"})
      if (member(member(entry, "beam"), field).is_null())
        return eng::format("missing field \"beam/{0}\"", field);
  }
  // Boss 3 may leave out the strike section, but whichever boss has one must name its sprite.
  if (!member(entry, "strike").is_null() && member(member(entry, "strike"), "sprite").is_null())
    return "missing field \"strike/sprite\"";
  return {};
}

// --- Reading ------------------------------------------------------------------------------------

Shared readShared(const Reader& r, const eng::Json& j) {
  Shared s;
  // Controllers are loaded while reading, not at each spawn; bosses built from one template share
  // the loaded controller through the shared pointer.
  s.animator = eng::AnimatorController::load(r.text(j, "animator", "boss"));
  if (const std::string rider = r.text(j, "riderAnimator", ""); !rider.empty())
    s.riderAnimator = eng::AnimatorController::load(rider);
  // Both mass ranges start above zero, as a dynamic body needs a positive mass.
  s.mass = r.real(j, "mass", s.mass, 0.001f, 10000);
  s.pieceMass = r.real(j, "pieceMass", s.pieceMass, 0.001f, 10000);
  // A piece may leave out any field: the place then falls to {0, 0} and the size to 0.3 by 0.3.
  for (const eng::Json& p : r.array(j, "ragdoll"))
    s.ragdoll.push_back({r.text(p, "sprite", "boss_shard"), vec2(r, member(p, "at")),
                         vec2(r, member(p, "size"), {0.3f, 0.3f})});
  s.boxIcon = r.text(j, "boxIcon", "");
  s.warningSprite = r.text(j, "warningSprite", "");
  s.eyeSprite = r.text(j, "eyeSprite", "boss_eye");
  return s;
}

// Expects an entry that has passed fault(), so a field absent here is an optional one. Sections of
// other bosses come back from member() as null, and their fields take the defaults.
BossSpec readSpec(const Reader& r, const eng::Json& j) {
  BossSpec s;
  s.name = r.text(j, "name", "");
  s.sprite = r.text(j, "sprite", "");
  s.bossNum = r.integer(j, "bossNum", 0, 0, 4);
  // bossNum has to be read before this line, since the default chest code is derived from it.
  s.chestNum = r.integer(j, "chestNum", BossChestCode(s.bossNum), 0, 1000000);
  s.attackPower = r.real(j, "attackPower", 1, 0, 1e9f);
  s.size = vec2(r, member(j, "size"), s.size);
  s.warnings = points(r, member(j, "warnings"));
  // Tested for null first, because vec2 would turn a missing field into {0, 0} and the optional
  // would then count as set.
  if (!member(j, "eyes").is_null()) s.eyes = vec2(r, member(j, "eyes"));
  const eng::Json& strike = member(j, "strike");
  s.strike = {r.text(strike, "sprite", ""), vec2(r, member(strike, "at")),
              r.real(strike, "life", 1, 0.01f, 60), vec2(r, member(strike, "hitBox"), {1, 1}),
              vec2(r, member(strike, "hitOffset"))};
  const eng::Json& lazer = member(j, "lazer");
  s.lazerAt = vec2(r, member(lazer, "at"));
  s.lazerAngle = r.real(lazer, "angle", s.lazerAngle, -360, 360);
  const eng::Json& beam = member(j, "beam");
  s.beamLine = r.text(beam, "line", "");
  s.beamFlare = r.text(beam, "flare", "");
  const eng::Json& rider = member(j, "rider");
  s.riderSprite = r.text(rider, "sprite", "");
  s.riderAt = vec2(r, member(rider, "at"));
  const eng::Json& wall = member(j, "wall");
  s.wallAt = vec2(r, member(wall, "at"));
  s.wallSprite = r.text(wall, "sprite", "");
  s.wallPieceSprite = r.text(wall, "pieceSprite", "");
  s.wallPieces = r.integer(wall, "pieces", 0, 0, 50);
  s.explosions = points(r, member(j, "explosions"));
  s.drops = points(r, member(j, "drops"));
  const eng::Json& stone = member(j, "stone");
  s.stoneSprite = r.text(stone, "sprite", "");
  s.stonePieceSprite = r.text(stone, "pieceSprite", "");
  s.stoneRadius = r.real(stone, "radius", s.stoneRadius, 0.01f, 5);
  s.stonePieces = r.integer(stone, "pieces", 0, 0, 50);
  return s;
}

// --- Building -----------------------------------------------------------------------------------

eng::SpriteRenderer& addSprite(eng::GameObject& o, const std::string& sprite, const char* layer,
                               int order) {
  auto& sr = o.addComponent<eng::SpriteRenderer>(eng::Sprite(sprite));
  sr.setSortingLayer(layer);
  sr.setSortingOrder(order);
  return sr;
}

// `at` is local to the parent, and `order` ranks the picture within its sorting layer.
eng::GameObject& spriteObject(eng::World& w, eng::GameObject& parent, const char* name,
                              const std::string& sprite, eng::Vec2 at, const char* layer,
                              int order) {
  eng::GameObject& o = w.createObject(name, &parent);
  o.transform().setLocalPosition({at.x, at.y, 0});
  addSprite(o, sprite, layer, order);
  return o;
}

// A broken piece: a small body on the ragdoll layer that only meets the ground.
eng::RigidBody& addPiece(eng::World& w, eng::GameObject& parent, const std::string& sprite,
                         eng::Vec2 at, eng::Vec2 size, float mass, const char* layer) {
  eng::GameObject& piece = w.createObject("Piece", &parent);
  // The object's layer decides what the piece collides with; the `layer` argument only places its
  // picture in the drawing order.
  piece.setLayer(core::layers::ragdoll());
  piece.transform().setLocalPosition({at.x, at.y, 0});
  auto& rb = piece.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
  rb.setMass(mass);
  piece.addComponent<eng::BoxCollider>(size);
  piece.addComponent<RagdollPiece>();
  addSprite(piece, sprite, layer, 2);
  // Returns the body rather than the object, because the callers collect bodies in their piece
  // lists.
  return rb;
}

// The strike copy of the third and fifth bosses (and the third's flames): a picture that lives
// for its life time.
void registerStrike(eng::World& world, const std::string& name, const Strike& strike) {
  // The lambda runs at each spawn, after this call has returned, so it holds its own copies of the
  // strike and the name.
  world.templates().add(name,
                        [strike, name](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
                          eng::GameObject& o = w.createObject(name, p);
                          addSprite(o, strike.sprite, kEffectLayer, 30);
                          auto& life = o.addComponent<hero::AutoDeactive>();
                          // Each copy is spawned anew and so is destroyed when its time is up. The
                          // child strikes made in buildBoss do not set this, as they are shown
                          // again later.
                          life.isAutoDestroy = true;
                          life.activeTime = strike.life;
                          return o;
                        });
}

// Registers three templates; for a boss named "Boss_T2" they are "Boss_T2_BeamStart",
// "Boss_T2_BeamEnd" and "Boss_T2_Beam". The suffixes must match the names that buildBoss writes
// into the pref_ fields.
void registerBeam(eng::World& world, const std::string& boss, const BossSpec& s) {
  const std::string flare = s.beamFlare, line = s.beamLine;
  // `part` points at a string literal, so the lambda can keep the bare pointer.
  for (const char* part : {"_BeamStart", "_BeamEnd"})
    world.templates().add(
        boss + part, [flare, boss, part](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
          eng::GameObject& o = w.createObject(boss + part, p);
          // Order 41 puts both flares over the beam line, which is drawn at 40.
          addSprite(o, flare, kEffectLayer, 41);
          return o;
        });
  world.templates().add(boss + "_Beam",
                        [line, boss](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
                          eng::GameObject& o = w.createObject(boss + "_Beam", p);
                          auto& lr = o.addComponent<eng::LineRenderer>();
                          lr.setSprite(eng::Sprite(line));
                          lr.setWidth(0.5f, 0.5f);
                          lr.setSortingLayer(kEffectLayer);
                          lr.setSortingOrder(40);
                          return o;
                        });
}

void registerStone(eng::World& world, const std::string& name, const BossSpec& s, float pieceMass) {
  // One object carries both states of the stone: the full picture and, beside it, a hidden group
  // of pieces, so breaking it needs no new spawn.
  world.templates().add(
      name, [s, name, pieceMass](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
        eng::GameObject& o = w.createObject(name, p);
        o.setLayer(core::layers::ragdoll());
        auto& rb = o.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
        rb.setMass(2);
        o.addComponent<eng::CircleCollider>(s.stoneRadius);
        auto& stone = o.addComponent<T4_Boss_Skill_Drop_Stone>();
        stone.obj_FullSprite = &spriteObject(w, o, "Full", s.stoneSprite, {}, kEffectLayer, 20);
        eng::GameObject& pieces = w.createObject("Regdoll", &o);
        for (int i = 0; i < s.stonePieces; ++i) {
          // Centres the row of pieces on the stone. Four pieces land at x = -0.225, -0.075, 0.075
          // and 0.225, edge to edge as each is 0.15 wide. The casts come before the division so
          // that (4 - 1) / 2 is 1.5 and not 1.
          const float x =
              (static_cast<float>(i) - static_cast<float>(s.stonePieces - 1) / 2) * 0.15f;
          stone.arrRB_Regdoll.emplace_back(&addPiece(w, pieces, s.stonePieceSprite, {x, 0},
                                                     {0.15f, 0.15f}, pieceMass, kEffectLayer));
        }
        // Switched off once it is filled, so that a fresh stone shows only its full picture.
        pieces.setActive(false);
        stone.obj_Regdoll = &pieces;
        return o;
      });
}

template <typename B>
B& addBoss(eng::GameObject& o) {
  return o.addComponent<B>();
}

// buildBoss casts the result back to the concrete type by testing bossNum again. The pairs here
// and there must agree, or those casts are undefined behaviour.
BossFrame& addBossOf(eng::GameObject& o, int bossNum) {
  switch (bossNum) {
    case 0:
      return addBoss<Boss>(o);
    case 1:
      return addBoss<Boss_T2>(o);
    case 2:
      return addBoss<Boss_T3>(o);
    case 3:
      return addBoss<Boss_T4>(o);
    default:
      return addBoss<Boss_T5>(o);
  }
}

// The hit frames of an animator call the boss through a receiver on the animator's object.
void receiveEvents(eng::GameObject& o, BossFrame& boss) {
  // The root and the rider each have an animator of their own, so each object gets a receiver,
  // both leading to the same boss.
  o.addComponent<hero::PlayerAnimationController>().controller = &boss;
}

// Runs once per spawn. The spec and the shared data are only read, so one pair serves all bosses
// made from the template.
eng::GameObject& buildBoss(eng::World& w, eng::GameObject* parent, const BossSpec& s,
                           const Shared& c) {
  // Paired with endBuild just before the return; an added early exit has to keep the pair.
  w.beginBuild();
  eng::GameObject& o = w.createObject(s.name, parent);
  o.setTag("Boss");
  o.setLayer(core::layers::named());
  auto& rb = o.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
  // Keeps the upright box from toppling when it is pushed.
  rb.setFixedRotation(true);
  rb.setMass(c.mass);
  rb.setFriction(0.4f);
  auto& box = o.addComponent<eng::BoxCollider>(s.size);
  // Lifts the box so that the object's origin lies at the feet: a height of 2.2 gives an offset of
  // 1.1, and the box spans 0 to 2.2.
  box.setOffset({0, s.size.y / 2});
  BossFrame& boss = addBossOf(o, s.bossNum);
  boss.rb = &rb;
  boss.bossNum = s.bossNum;
  boss.chestNum = s.chestNum;
  boss.attackPower = s.attackPower;
  if (c.animator) boss.animator = &o.addComponent<eng::Animator>(c.animator);
  receiveEvents(o, boss);

  // Child 0: the live body; child 1 of the third boss: its rider.
  eng::GameObject& body = w.createObject("Body", &o);
  // The boss pictures stand on their feet (pivot at the bottom).
  spriteObject(w, body, "Figure", s.sprite, {}, kCharacterLayer, 3);
  if (s.bossNum == 2) {
    // Has to be created after Body and before RegDoll, as the creation order gives it its child
    // index.
    eng::GameObject& rider = w.createObject("Rider", &o);
    // The rider's clips move its figure about the seat.
    rider.transform().setLocalPosition({s.riderAt.x, s.riderAt.y, 0});
    spriteObject(w, rider, "Figure", s.riderSprite, {}, kCharacterLayer, 4);
    auto& t3 = static_cast<Boss_T3&>(boss);
    if (c.riderAnimator) t3.ani_Dwarf = &rider.addComponent<eng::Animator>(c.riderAnimator);
    receiveEvents(rider, boss);
    // Here obj_Skill2 takes the name of a template to spawn, whereas for bosses 0 and 1 the field
    // of that name takes a child object.
    t3.obj_Skill2 = s.name + "_Strike";
  }

  // The pieces hang under one parent, so a single switch of that object shows or hides the whole
  // ragdoll.
  eng::GameObject& ragdoll = w.createObject("RegDoll", &o);
  for (const Piece& p : c.ragdoll)
    boss.arrRg2D.emplace_back(
        &addPiece(w, ragdoll, p.sprite, p.at, p.size, c.pieceMass, kCharacterLayer));
  ragdoll.setActive(false);
  boss.obj_RegDoll = &ragdoll;

  for (std::size_t i = 0; i < s.warnings.size(); ++i) {
    eng::GameObject& warning =
        spriteObject(w, o, "Warning", c.warningSprite, s.warnings[i], kEffectLayer, 45);
    // Numbers the markers Warning0, Warning1 and so on, in the order of the entry's list, which is
    // also their order in arrObj_Warning.
    warning.setName(eng::format("Warning{0}", i));
    // Each showing keeps the marker up 1.5 s from then.
    warning.addComponent<hero::AutoDeactive>().activeTime = 1.5f;
    warning.setActive(false);
    boss.arrObj_Warning.emplace_back(&warning);
  }
  if (s.eyes) {
    eng::GameObject& eyes =
        spriteObject(w, o, "EyeRedLine", c.eyeSprite, *s.eyes, kEffectLayer, 44);
    eyes.setActive(false);
    boss.obj_EyeRedLine = &eyes;
  }
  // Order 50 draws the chest icon over the other effects of the boss, such as the warnings at 45
  // and the eyes at 44.
  eng::GameObject& chest = spriteObject(w, o, "BoxIcon", c.boxIcon, {0, 1}, kEffectLayer, 50);
  chest.transform().setLocalScale({0.6f, 0.6f, 1});
  chest.setActive(false);
  boss.ts_Box = &chest;

  // What each boss brings of its own.
  // The cross slash and the beam-down: shown for their life, their hit-box hurting a hero in
  // them once per showing.
  auto shownStrike = [&](const char* name) -> eng::GameObject& {
    eng::GameObject& strike =
        spriteObject(w, o, name, s.strike.sprite, s.strike.at, kEffectLayer, 30);
    strike.setLayer(core::layers::named());
    // Kinematic, so that forces do not move the strike; as a trigger its box reports overlaps
    // without pushing what it touches.
    strike.addComponent<eng::RigidBody>(eng::BodyType::Kinematic);
    auto& hit = strike.addComponent<eng::BoxCollider>(s.strike.hitBox);
    hit.setOffset(s.strike.hitOffset);
    hit.setTrigger(true);
    strike.addComponent<EnemySkillObject>();
    strike.addComponent<hero::AutoDeactive>().activeTime = s.strike.life;
    // Hidden until the boss shows it.
    strike.setActive(false);
    return strike;
  };
  if (s.bossNum == 0) static_cast<Boss&>(boss).obj_Skill2 = &shownStrike("CrossSlash");
  if (s.bossNum == 1) {
    auto& t2 = static_cast<Boss_T2&>(boss);
    t2.obj_Skill2 = &shownStrike("BeamDown");
    eng::GameObject& lazer = w.createObject("Lazer", &o);
    lazer.transform().setLocalPosition({s.lazerAt.x, s.lazerAt.y, 0});
    lazer.transform().setLocalRotation(s.lazerAngle);
    t2.ts_Lazer = &lazer;
    // Plain names, resolved against what registerBeam added; changing a suffix means changing it
    // in both places.
    t2.pref_BeamStart = s.name + "_BeamStart";
    t2.pref_Beam = s.name + "_Beam";
    t2.pref_BeamEnd = s.name + "_BeamEnd";
  }
  if (s.bossNum == 3) {
    auto& t4 = static_cast<Boss_T4&>(boss);
    eng::GameObject& wall = w.createObject("Wall", &o);
    // Wall holds the whole crystal and, in WallRegdoll, its pieces. Both Wall and WallRegdoll are
    // switched off, so switching on the wall alone shows only the crystal.
    wall.transform().setLocalPosition({s.wallAt.x, s.wallAt.y, 0});
    t4.sr_Wall = &addSprite(w.createObject("Crystal", &wall), s.wallSprite, kCharacterLayer, 6);
    eng::GameObject& shattered = w.createObject("WallRegdoll", &wall);
    // Stacks the pieces upwards from the wall's origin: four of them sit at y = 0, 0.3, 0.6 and
    // 0.9, and being 0.25 high they start with gaps of 0.05.
    for (int i = 0; i < s.wallPieces; ++i)
      t4.arrRB2D_Wall.emplace_back(&addPiece(w, shattered, s.wallPieceSprite,
                                             {0, 0.3f * static_cast<float>(i)}, {0.2f, 0.25f},
                                             c.pieceMass, kCharacterLayer));
    shattered.setActive(false);
    wall.setActive(false);
    t4.obj_Wall = &wall;
    t4.obj_WallRegdoll = &shattered;
    // An object with nothing but a place, hung from the boss so that it moves along with it.
    auto point = [&](const char* name, eng::Vec2 at) -> eng::GameObject& {
      eng::GameObject& p = w.createObject(name, &o);
      p.transform().setLocalPosition({at.x, at.y, 0});
      return p;
    };
    // Indexing without a test relies on fault() having demanded exactly two explosions and two
    // drops for boss 3.
    t4.ts_LeftExplosionPoint = &point("LeftExplosion", s.explosions[0]);
    t4.ts_RightExplosionPoint = &point("RightExplosion", s.explosions[1]);
    auto drop = [&](const char* name, eng::Vec2 at) -> eng::ParticleSystem& {
      eng::GameObject& p = point(name, at);
      auto& ps = p.addComponent<eng::ParticleSystem>();
      // Without a "dust" preset the system keeps its default settings.
      if (auto preset = eng::ParticleSettings::preset("dust")) ps.settings() = *preset;
      ps.setSortingLayer(kEffectLayer);
      return ps;
    };
    t4.ps_ShortDrop = &drop("ShortDrop", s.drops[0]);
    t4.ps_LongDrop = &drop("LongDrop", s.drops[1]);
    t4.pref_DropStone = s.name + "_Stone";
  }
  if (s.bossNum == 4) static_cast<Boss_T5&>(boss).pref_Skill_Effect = s.name + "_Strike";
  w.endBuild();
  return o;
}

}  // namespace

std::string CheckBossTemplate(const eng::Json& entry, const eng::Json& shared) {
  const eng::Json& name = member(entry, "name");
  // An entry without a string name can still be reported, under a general label.
  const std::string label = name.is_string() ? name.get<std::string>() : "a boss template";
  const std::string bad = fault(entry, shared);
  return bad.empty() ? bad : label + ": " + bad;
}

// Gives a file the tests that registration makes, but registers nothing. It stops at the first
// fault.
std::string CheckBossTemplates(std::string_view resource) {
  const std::optional<eng::Json> doc = eng::resources::loadJson(resource);
  // An unreadable file is the loaders' to report, with their own message.
  if (!doc || !doc->is_object()) return {};
  const eng::Json& templates = member(*doc, "templates");
  const eng::Json& shared = member(*doc, "boss");
  const Reader r{std::string(resource), &*doc};
  try {
    for (const eng::Json& t : templates) {
      // The list also holds templates of other kinds; an entry without a kind is passed over as
      // well.
      if (member(t, "kind") != "boss") continue;
      // The field check comes first; the entry is then read and the result dropped, only to bring
      // out the reader's own errors, such as a point that is not [x, y].
      if (std::string bad = CheckBossTemplate(t, shared); !bad.empty()) return bad;
      (void)readSpec(r, t);
    }
    (void)readShared(r, shared);
  } catch (const eng::json::DataError& e) {
    // A reader error becomes the returned text, so callers get both sorts of fault in the same
    // way.
    return e.what();
  }
  return {};
}

bool RegisterBossTemplate(eng::World& world, const Reader& reader, const eng::Json& entry,
                          const eng::Json& shared) {
  // Tested before anything is added, so a refused entry leaves the world's templates as they were.
  if (const std::string bad = CheckBossTemplate(entry, shared); !bad.empty()) {
    eng::log::error("battle: boss template {}", bad);
    return false;
  }
  // Both reads come before the first add. A DataError thrown by the reader is not caught here and
  // goes to the caller, with nothing half registered.
  const BossSpec spec = readSpec(reader, entry);
  // Held by shared pointer, so copies of the lambda refer to one set of shared data and its
  // controllers.
  const auto common = std::make_shared<const Shared>(readShared(reader, shared));
  world.templates().add(spec.name,
                        [spec, common](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
                          return buildBoss(w, p, spec, *common);
                        });
  // Adds the parts that buildBoss refers to by name; a boss "Boss_T5" with bossNum 4, for
  // instance, needs "Boss_T5_Strike". Boss 0 has only children and needs none.
  if (spec.bossNum == 1) registerBeam(world, spec.name, spec);
  if (spec.bossNum == 2 || spec.bossNum == 4)
    registerStrike(world, spec.name + "_Strike", spec.strike);
  if (spec.bossNum == 3) registerStone(world, spec.name + "_Stone", spec, common->pieceMass);
  return true;
}

}  // namespace battle
