/*
 * Builds a tower, its floors, colliders, scenery and overlays from a JSON layout. BuildTower reads
 * the document through Reader into a Layout whose initial values serve as fallbacks, then creates
 * the objects between beginBuild and endBuild. It calls buildFloor for each floor, which makes its
 * boxes with boxObject and its pictures with addScenery. The results are joined by handles stored
 * in Tower and Floor, which later code uses to move, show and fill them.
 */
#include "battle/TowerScene.h"

#include <string>

#include "battle/BlindFlash.h"
#include "battle/Floor.h"
#include "battle/SpriteNames.h"
#include "battle/Tower.h"
#include "core/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/FullScreenOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Format.h"
#include "engine/util/JsonRead.h"

namespace battle {
namespace {

// Tower takes its ring size as the length of arrFloor less one, so these five and the top floor
// make the six entries it needs.
constexpr int kRingFloors = 5;

struct Box {
  // Relative to the parent object, which is the floor.
  eng::Vec2 at;
  eng::Vec2 size;
};

// Places and sizes within reach of the physics (a floor is a few units across).
constexpr float kMaxExtent = 1000;

using eng::json::Reader;

// A missing key and a parent that is not an object both give null, so callers handle one case. The
// null is static so that the returned reference stays valid; other results live as long as the
// document.
const eng::Json& member(const eng::Json& j, const char* key) {
  static const eng::Json kNull;
  if (!j.is_object()) return kNull;
  const auto it = j.find(key);
  return it == j.end() ? kNull : *it;
}

// Null keeps the fallback; otherwise at least two elements are needed and extra ones are ignored,
// so [1, 2, 9] reads as (1, 2). fail must not return, because the next line indexes the array. lo
// bounds both components.
eng::Vec2 vec2(const Reader& r, const eng::Json& j, eng::Vec2 fallback, float lo = -kMaxExtent) {
  if (j.is_null()) return fallback;
  if (!j.is_array() || j.size() < 2) r.fail(j, "must be [x, y]");
  return {r.real(j[0], lo, kMaxExtent), r.real(j[1], lo, kMaxExtent)};
}

eng::Vec3 vec3(const Reader& r, const eng::Json& j) {
  // There is no fallback here: a target left out of the document is the origin.
  if (j.is_null()) return {};
  if (!j.is_array() || j.size() < 3) r.fail(j, "must be [x, y, z]");
  return {r.real(j[0], -kMaxExtent, kMaxExtent), r.real(j[1], -kMaxExtent, kMaxExtent),
          r.real(j[2], -kMaxExtent, kMaxExtent)};
}

Box box(const Reader& r, const eng::Json& doc, const char* key, Box fallback) {
  const eng::Json& j = r.object(doc, key);
  // Position and size fall back separately, so a document may give one alone. The lower limit of
  // 0.01 keeps a collider from having a zero or negative side.
  return {vec2(r, member(j, "at"), fallback.at), vec2(r, member(j, "size"), fallback.size, 0.01f)};
}

// Returns the collider rather than the object, since callers go on to switch it off or make it a
// trigger; the object is reached through gameObject().
eng::BoxCollider& boxObject(eng::World& w, eng::GameObject& parent, const char* name, const Box& b,
                            const char* tag, int layer) {
  eng::GameObject& o = w.createObject(name, &parent);
  o.setTag(tag);
  o.setLayer(layer);
  o.transform().setLocalPosition({b.at.x, b.at.y, 0});
  return o.addComponent<eng::BoxCollider>(b.size);
}

eng::GameObject& hiddenObject(eng::World& w, eng::GameObject& parent, std::string name) {
  eng::GameObject& o = w.createObject(std::move(name), &parent);
  o.setActive(false);
  return o;
}

struct Scenery {
  std::string bottom, wall, wallTop, pillar, barrier, under, sky1, sky2, sky3, cloud;
};

// The values for one build. BuildTower passes each box and number here as its own fallback, so
// changing an initial value changes what a document without that key produces.
struct Layout {
  float monsterInterval = 0.6f;
  Box ground{{0, -0.25f}, {40, 0.5f}};
  Box wall{{-3.2f, 1.5f}, {0.5f, 3}};
  Box rightWall{{2.8f, 1.5f}, {0.5f, 3}};
  Box barrier{{4, 0}, {0.3f, 3}};
  float barrierMoveTime = 3;
  eng::Vec3 minWall, maxWall, minPillar, maxPillar;
  Scenery sprites;
};

using Renderers = std::vector<eng::Handle<eng::SpriteRenderer>>;

// The piece comes back without a sprite. addScenery leaves the renderers and the sprite lists side
// by side on the Floor, while registerBarrierBreak sets its sprites at once.
eng::SpriteRenderer& sceneryPiece(eng::World& w, eng::GameObject& parent, const char* name,
                                  eng::Vec3 at, eng::Vec2 scale, const char* layer, int order) {
  eng::GameObject& o = w.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalScale({scale.x, scale.y, 1});
  auto& sr = o.addComponent<eng::SpriteRenderer>();
  sr.setSortingLayer(layer);
  sr.setSortingOrder(order);
  return sr;
}

// The floor's pictures: a row of bottom tiles, the back wall and its top, two pillars; on the
// top floor three sky layers and two clouds instead of the wall top and pillars.
void addScenery(eng::World& w, eng::GameObject& o, Floor& floor, bool top, const Layout& l) {
  constexpr int kTiles = 10;
  constexpr float kTile = 1.28f;
  for (int i = 0; i < kTiles; ++i) {
    // Subtracting 4.5 centres the ten tiles on the floor: their x runs from -5.76 to 5.76 in steps
    // of 1.28.
    eng::SpriteRenderer& tile = sceneryPiece(
        w, o, "Bottom", {(static_cast<float>(i) - 4.5f) * kTile, -0.64f, 2}, {1, 1}, "Floor", 0);
    tile.gameObject().setLayer(core::layers::floor());
    floor.arrSR_Bottom.emplace_back(&tile);
  }
  // The wall pieces share this parent, so moving ts_Wall moves them together; the pillars get a
  // parent of their own for the same reason.
  eng::GameObject& wall = w.createObject("WallScenery", &o);
  floor.ts_Wall = &wall;
  floor.arrSR_Wall.emplace_back(
      &sceneryPiece(w, wall, "Back", {0, 1.6f, 10}, {4, 4}, "Background", 0));
  if (top) {
    // The sky layers take orders -3 to -1, below the back wall's 0, and the clouds take 1, above
    // it.
    floor.arrSR_Sky1.emplace_back(
        &sceneryPiece(w, wall, "Sky1", {0, 2.6f, 12}, {10, 1.2f}, "Background", -3));
    floor.arrSR_Sky2.emplace_back(
        &sceneryPiece(w, wall, "Sky2", {0, 1.6f, 12}, {10, 0.8f}, "Background", -2));
    floor.arrSR_Sky3.emplace_back(
        &sceneryPiece(w, wall, "Sky3", {0, 0.8f, 12}, {10, 0.6f}, "Background", -1));
    floor.arrSR_Cloud.emplace_back(
        &sceneryPiece(w, wall, "Cloud1", {-1.8f, 2.8f, 11}, {1.5f, 1.5f}, "Background", 1));
    floor.arrSR_Cloud.emplace_back(
        &sceneryPiece(w, wall, "Cloud2", {1.6f, 3.2f, 11}, {1.2f, 1.2f}, "Background", 1));
    floor.arrSprite_Sky1 = SpriteTowers(l.sprites.sky1);
    floor.arrSprite_Sky2 = SpriteTowers(l.sprites.sky2);
    floor.arrSprite_Sky3 = SpriteTowers(l.sprites.sky3);
    // Two clouds per tower: index tower * 2 and tower * 2 + 1.
    for (const eng::Sprite& cloud : SpriteTowers(l.sprites.cloud))
      floor.arrSprite_Cloud.insert(floor.arrSprite_Cloud.end(), {cloud, cloud});
    // The top floor has five entries here, indexed by tower alone, while an ordinary floor has
    // fifteen, where tower 2 and band 1 are at index 7. An index made for one kind does not fit
    // the other.
    floor.arrSprite_Bottom = SpriteTowers(l.sprites.bottom);
    floor.arrSprite_Wall = SpriteTowers(l.sprites.wall);
  } else {
    floor.arrSR_WallTop.emplace_back(
        &sceneryPiece(w, wall, "Top", {0, 3.55f, 9}, {4, 4}, "Background", 1));
    eng::GameObject& pillars = w.createObject("Pillar", &o);
    floor.ts_Pillar = &pillars;
    for (float x : {-3.3f, 3.3f})
      floor.arrSR_Pillar.emplace_back(
          &sceneryPiece(w, pillars, "Pillar", {x, 0, 8}, {4, 4}, "Background", 2));
    floor.arrSprite_Bottom = SpriteBands(l.sprites.bottom);
    floor.arrSprite_Wall = SpriteBands(l.sprites.wall);
    floor.arrSprite_WallTop = SpriteBands(l.sprites.wallTop);
    floor.arrSprite_Pillar = SpriteBands(l.sprites.pillar);
  }
  // Barriers are listed by tower on both kinds of floor, without bands.
  floor.arrSprite_Barrier = SpriteTowers(l.sprites.barrier);
}

constexpr const char* kBarrierBreak = "BarrierBreak";

// A broken barrier: its pieces, scattered along its height, sliding on as one.
void registerBarrierBreak(eng::World& world, const std::string& sprite) {
  // A second tower in the same world keeps the first registration, together with the sprite it was
  // made with.
  if (world.templates().has(kBarrierBreak)) return;
  // The sprite name is captured by value because the template is used after this function's
  // argument may be gone.
  world.templates().add(
      kBarrierBreak, [sprite](eng::World& w, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject& o = w.createObject(kBarrierBreak, parent);
        // Each row holds x, y and the rotation of one piece.
        const float pieces[][3] = {
            {-0.1f, 0.3f, 25}, {0.12f, 0.95f, -30}, {-0.05f, 1.6f, 50}, {0.1f, 2.3f, -15}};
        for (const auto& p : pieces) {
          eng::SpriteRenderer& piece =
              sceneryPiece(w, o, "Piece", {p[0], p[1], 0}, {0.8f, 0.22f}, "Character", 1);
          piece.setSprite(eng::Sprite(ExpandSprite(sprite, 0, 0)));
          piece.transform().setLocalRotation(p[2]);
        }
        return o;
      });
}

// Builds one floor object and stores its parts in its Floor component. The walls, the right wall
// and the barrier start with their colliders off, so of the boxes made here just the ground is
// solid at first.
Floor& buildFloor(eng::World& w, eng::GameObject& towerObject, const std::string& name, bool top,
                  const Layout& l) {
  eng::GameObject& o = w.createObject(name, &towerObject);
  Floor& floor = o.addComponent<Floor>();
  floor.isTop = top;
  floor.monsterInterval = l.monsterInterval;
  floor.arrPref_Named = {"Golam", "Priest", "Assassin", "Archer", "Bomber", "Artillery", "Charger"};
  floor.arrPref_Boss = {"Boss_T1", "Boss_T2", "Boss_T3", "Boss_T4", "Boss_T5"};
  floor.minWallTargetPos = l.minWall;
  floor.maxWallTargetPos = l.maxWall;
  floor.minPillarTargetPos = l.minPillar;
  floor.maxPillarTargetPos = l.maxPillar;

  boxObject(w, o, "Ground", l.ground, "Floor", eng::layers::kDefault);
  eng::BoxCollider& wall = boxObject(w, o, "Wall", l.wall, "Wall", core::layers::wall());
  eng::BoxCollider& right =
      boxObject(w, o, "RightWall", l.rightWall, "RightWall", core::layers::wall());
  wall.setEnabled(false);
  right.setEnabled(false);
  floor.col_Wall = &wall;
  floor.col_RightWall = &right;

  addScenery(w, o, floor, top, l);

  eng::BoxCollider& barrier =
      boxObject(w, o, "Barrier", l.barrier, "Barrier", eng::layers::kDefault);
  // As a trigger the barrier reports a touch without pushing the other body back.
  barrier.setTrigger(true);
  barrier.setEnabled(false);
  floor.ts_Barrier = &barrier.gameObject();
  floor.barrierMoveTime = l.barrierMoveTime;
  floor.pref_BarrierBreak = kBarrierBreak;
  auto& barrierLook = barrier.gameObject().addComponent<eng::SpriteRenderer>();
  barrierLook.setSortingLayer("Character");
  floor.sr_Barrier = &barrierLook;
  // The whole object goes off as well, so the barrier's picture is hidden along with its collider.
  barrier.gameObject().setActive(false);

  if (top) {
    eng::GameObject& bossParent = w.createObject("BossParent", &o);
    bossParent.transform().setLocalPosition({1.5f, 0, 0});
    floor.ts_BossParent = &bossParent;
    // One hidden object per tower index, in order, so that a tower's index picks its own.
    for (int t = 0; t < Floor::kTowerCount; ++t)
      floor.arrObj_Ext.emplace_back(&hiddenObject(w, o, eng::format("Ext{0}", t)));
  }
  return floor;
}

}  // namespace

Tower& BuildTower(eng::World& world, std::string_view resource) {
  std::optional<eng::Json> doc = eng::resources::loadJson(resource);
  // A document that cannot be loaded and one whose root is not an object both become an empty
  // object, so the reads below take their fallbacks.
  if (!doc || !doc->is_object()) {
    eng::log::warning("battle: no tower layout in \"{}\"; built with the defaults", resource);
    doc = eng::Json::object();
  }
  // Every value is read and checked before anything is built.
  const Reader r{std::string(resource), &*doc};
  Layout l;
  l.monsterInterval = r.real(*doc, "monsterInterval", l.monsterInterval, 0, kMaxExtent);
  l.ground = box(r, *doc, "ground", l.ground);
  l.wall = box(r, *doc, "wall", l.wall);
  l.rightWall = box(r, *doc, "rightWall", l.rightWall);
  l.barrier = box(r, *doc, "barrier", l.barrier);
  l.barrierMoveTime = r.real(*doc, "barrierMoveTime", l.barrierMoveTime, 0, 60);
  const eng::Json& wallTarget = r.object(*doc, "wallTarget");
  const eng::Json& pillarTarget = r.object(*doc, "pillarTarget");
  l.minWall = vec3(r, member(wallTarget, "min"));
  l.maxWall = vec3(r, member(wallTarget, "max"));
  l.minPillar = vec3(r, member(pillarTarget, "min"));
  l.maxPillar = vec3(r, member(pillarTarget, "max"));
  const eng::Json& sprites = r.object(*doc, "sprites");
  const auto sprite = [&](const char* key) { return r.text(sprites, key, std::string()); };
  // Values are matched to the members of Scenery by position. All ten are strings, so a swapped
  // pair would still compile and show the wrong pictures.
  l.sprites = {sprite("bottom"),  sprite("wall"),  sprite("wallTop"), sprite("pillar"),
               sprite("barrier"), sprite("under"), sprite("sky1"),    sprite("sky2"),
               sprite("sky3"),    sprite("cloud")};

  // This and the next two are lambdas because their real fallbacks are the defaults of a Tower
  // that does not exist yet. They run once with a stopgap fallback, just to check the ranges, and
  // again when the component is there.
  const auto floorHeight = [&](float fallback) {
    return r.real(*doc, "floorHeight", fallback, 0.1f, kMaxExtent);
  };
  const auto floorStartHeight = [&](float fallback) {
    return r.real(*doc, "floorStartHeight", fallback, -kMaxExtent, kMaxExtent);
  };
  const auto floorMaxCount = [&](int fallback) {
    return r.integer(*doc, "floorMaxCount", fallback, 1, 1000);
  };
  // Checked before the build starts.
  (void)floorHeight(1);
  (void)floorStartHeight(0);
  (void)floorMaxCount(1);

  registerBarrierBreak(world, l.sprites.barrier);
  world.beginBuild();
  eng::GameObject& object = world.createObject("Tower");
  Tower& tower = object.addComponent<Tower>();
  tower.floorHeight = floorHeight(tower.floorHeight);
  tower.floorStartHeight = floorStartHeight(tower.floorStartHeight);
  tower.floorMaxCount = floorMaxCount(tower.floorMaxCount);
  // The loop runs six times, and i = 5 is the top floor. It must be added last: Tower takes the
  // last entry as the top floor and the ones before it as the ring.
  for (int i = 0; i <= kRingFloors; ++i) {
    const bool top = i == kRingFloors;
    Floor& floor = buildFloor(world, object, top ? "FloorTop" : eng::format("Floor{0}", i), top, l);
    // The same spacing as Tower::StackPosition: with the default heights floor 1 is at 1.34 and
    // the top floor at 16.7. Tower::Initialize moves the floors again for the actual start.
    floor.transform().setPosition(
        {0, tower.floorStartHeight + tower.floorHeight * static_cast<float>(i), 0});
    tower.arrFloor.emplace_back(&floor);
  }
  tower.obj_Blind = &hiddenObject(world, object, "Blind");
  eng::GameObject& blindWhite = hiddenObject(world, object, "BlindWhite");
  // The object is inactive while its parts are added, and Tower::ShowWhiteBlind switches it on.
  blindWhite.addComponent<eng::FullScreenOverlay>(eng::Color::white());
  blindWhite.addComponent<BlindFlash>();
  tower.obj_BlindWhite = &blindWhite;
  tower.obj_UnderFloorImage = &hiddenObject(world, object, "UnderFloorImage");
  tower.obj_Tower3_Effect = &hiddenObject(world, object, "Tower3_Effect");
  eng::GameObject& under = world.createObject("Under", &object);
  // The ground picture hangs 2.2 below the first floor's height, at -4.7 with the default.
  under.transform().setPosition({0, tower.floorStartHeight - 2.2f, 3});
  under.transform().setLocalScale({4, 4, 1});
  auto& underLook = under.addComponent<eng::SpriteRenderer>();
  underLook.setSortingLayer("Background");
  tower.sr_Under = &underLook;
  tower.arrSprite_Under = SpriteTowers(l.sprites.under);
  world.endBuild();
  return tower;
}

}  // namespace battle
