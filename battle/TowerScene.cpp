#include "battle/TowerScene.h"

#include <string>

#include "battle/Floor.h"
#include "battle/Tower.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/util/Format.h"

namespace battle {
namespace {

constexpr int kRingFloors = 5;

struct Box {
  eng::Vec2 at;
  eng::Vec2 size;
};

eng::Vec2 vec2(const eng::Json& j, eng::Vec2 fallback) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

eng::Vec3 vec3(const eng::Json& j) {
  if (!j.is_array() || j.size() < 3) return {};
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Box box(const eng::Json& doc, const char* key, Box fallback) {
  const eng::Json j = doc.value(key, eng::Json::object());
  return {vec2(j.value("at", eng::Json()), fallback.at),
          vec2(j.value("size", eng::Json()), fallback.size)};
}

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

struct Layout {
  float monsterInterval = 0.6f;
  Box ground{{0, -0.25f}, {40, 0.5f}};
  Box wall{{-3.0f, 1.5f}, {0.5f, 3}};
  Box rightWall{{2.8f, 1.5f}, {0.5f, 3}};
  Box barrier{{4, 0}, {0.3f, 3}};
  eng::Vec3 minWall, maxWall, minPillar, maxPillar;
};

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
  eng::BoxCollider& wall = boxObject(w, o, "Wall", l.wall, "Wall", eng::layers::kWall);
  eng::BoxCollider& right =
      boxObject(w, o, "RightWall", l.rightWall, "RightWall", eng::layers::kWall);
  wall.setEnabled(false);
  right.setEnabled(false);
  floor.col_Wall = &wall;
  floor.col_RightWall = &right;

  eng::GameObject& bottom = w.createObject("Bottom", &o);
  bottom.setLayer(eng::layers::kFloor);
  floor.arrSR_Bottom = {&bottom};
  floor.ts_Wall = &w.createObject("WallScenery", &o);
  floor.ts_Pillar = &w.createObject("Pillar", &o);

  eng::BoxCollider& barrier =
      boxObject(w, o, "Barrier", l.barrier, "Barrier", eng::layers::kDefault);
  barrier.setTrigger(true);
  barrier.setEnabled(false);
  floor.ts_Barrier = &barrier.gameObject();
  barrier.gameObject().setActive(false);

  if (top) {
    eng::GameObject& bossParent = w.createObject("BossParent", &o);
    bossParent.transform().setLocalPosition({1.5f, 0, 0});
    floor.ts_BossParent = &bossParent;
    for (int t = 0; t < Floor::kTowerCount; ++t)
      floor.arrObj_Ext.emplace_back(&hiddenObject(w, o, eng::format("Ext{0}", t)));
  }
  return floor;
}

}  // namespace

Tower& BuildTower(eng::World& world, std::string_view resource) {
  std::optional<eng::Json> doc = eng::resources::loadJson(resource);
  if (!doc || !doc->is_object()) {
    eng::log::warning("battle: no tower layout in \"{}\"; built with the defaults", resource);
    doc = eng::Json::object();
  }
  Layout l;
  l.monsterInterval = doc->value("monsterInterval", l.monsterInterval);
  l.ground = box(*doc, "ground", l.ground);
  l.wall = box(*doc, "wall", l.wall);
  l.rightWall = box(*doc, "rightWall", l.rightWall);
  l.barrier = box(*doc, "barrier", l.barrier);
  const eng::Json wallTarget = doc->value("wallTarget", eng::Json::object());
  const eng::Json pillarTarget = doc->value("pillarTarget", eng::Json::object());
  l.minWall = vec3(wallTarget.value("min", eng::Json()));
  l.maxWall = vec3(wallTarget.value("max", eng::Json()));
  l.minPillar = vec3(pillarTarget.value("min", eng::Json()));
  l.maxPillar = vec3(pillarTarget.value("max", eng::Json()));

  world.beginBuild();
  eng::GameObject& object = world.createObject("Tower");
  Tower& tower = object.addComponent<Tower>();
  tower.floorHeight = doc->value("floorHeight", tower.floorHeight);
  tower.floorStartHeight = doc->value("floorStartHeight", tower.floorStartHeight);
  tower.floorMaxCount = doc->value("floorMaxCount", tower.floorMaxCount);
  for (int i = 0; i <= kRingFloors; ++i) {
    const bool top = i == kRingFloors;
    Floor& floor = buildFloor(world, object, top ? "FloorTop" : eng::format("Floor{0}", i), top, l);
    floor.transform().setPosition(
        {0, tower.floorStartHeight + tower.floorHeight * static_cast<float>(i), 0});
    tower.arrFloor.emplace_back(&floor);
  }
  tower.obj_Blind = &hiddenObject(world, object, "Blind");
  tower.obj_BlindWhite = &hiddenObject(world, object, "BlindWhite");
  tower.obj_UnderFloorImage = &hiddenObject(world, object, "UnderFloorImage");
  tower.obj_Tower3_Effect = &hiddenObject(world, object, "Tower3_Effect");
  world.endBuild();
  return tower;
}

}  // namespace battle
