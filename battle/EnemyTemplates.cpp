#include "battle/EnemyTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/Chest.h"
#include "battle/Monster.h"
#include "battle/Named.h"
#include "battle/PlainBoss.h"
#include "battle/Ragdoll.h"
#include "battle/Skull.h"
#include "core/PoolObjectAutoDeactivate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

namespace battle {
namespace {

struct Part {
  std::string name;
  std::string sprite;
  eng::Vec2 at;
  eng::Vec2 size;  // ragdoll pieces
  int order = 0;
};

struct Body {
  eng::Vec2 size{0.5f, 0.9f};
  float mass = 1;
  float friction = 0;
  std::vector<Part> parts;
  std::vector<Part> ragdoll;
  float pieceMass = 0.4f;
};

struct EnemySpec {
  std::string name;
  std::string kind;  // "minion", "elite", "boss"
  std::string tag = "Monster";
  NAMED named = NAMED::NONE;
  float moveSpeed = 1;
  float addMoveSpeed = 0.018f;
  float attackPower = 1;
  float pushDistance = 1;
  int skullCount = 1;
  float scale = 1;
  std::string sprite;
  eng::Vec2 size{};
};

eng::Vec2 vec2(const eng::Json& j, eng::Vec2 fallback) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

std::vector<Part> readParts(const eng::Json& j) {
  std::vector<Part> out;
  if (j.is_object()) {
    for (const auto& [name, p] : j.items())
      out.push_back({name,
                     p.value("sprite", ""),
                     vec2(p.value("at", eng::Json()), {}),
                     {},
                     p.value("order", 0)});
  } else if (j.is_array()) {
    for (const eng::Json& p : j)
      out.push_back({p.value("name", "Piece"), p.value("sprite", ""),
                     vec2(p.value("at", eng::Json()), {}),
                     vec2(p.value("size", eng::Json()), {0.2f, 0.2f}), 0});
  }
  return out;
}

Body readBody(const eng::Json& j) {
  Body b;
  b.size = vec2(j.value("size", eng::Json()), b.size);
  b.mass = j.value("mass", b.mass);
  b.friction = j.value("friction", b.friction);
  b.parts = readParts(j.value("parts", eng::Json()));
  b.ragdoll = readParts(j.value("ragdoll", eng::Json()));
  b.pieceMass = j.value("pieceMass", b.pieceMass);
  return b;
}

NAMED namedByName(std::string_view name) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "NONE", "GOLAM", "PRIEST", "ASSASSIN", "ARCHER", "BOMBER", "ARTLLERY", "CHARGER"};
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<NAMED>(i);
  return NAMED::NONE;
}

EnemySpec readSpec(const eng::Json& j) {
  EnemySpec s;
  s.name = j.value("name", "");
  s.kind = j.value("kind", "minion");
  s.tag = j.value("tag", s.kind == "boss" ? "Boss" : (s.kind == "elite" ? "Named" : "Monster"));
  s.named = namedByName(j.value("named", "NONE"));
  s.moveSpeed = j.value("moveSpeed", s.moveSpeed);
  s.addMoveSpeed = j.value("addMoveSpeed", s.addMoveSpeed);
  s.attackPower = j.value("attackPower", s.attackPower);
  s.pushDistance = j.value("pushDistance", s.pushDistance);
  s.skullCount = j.value("skullCount", s.skullCount);
  s.scale = j.value("scale", s.scale);
  s.sprite = j.value("sprite", "");
  s.size = vec2(j.value("size", eng::Json()), {});
  return s;
}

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
  box.setOffset({0, size.y / 2});
}

// The visible body (first child): one object per part.
eng::GameObject& addParts(eng::World& w, eng::GameObject& root, const std::vector<Part>& parts,
                          const char* name) {
  eng::GameObject& body = w.createObject(name, &root);
  for (const Part& p : parts) {
    eng::GameObject& part = w.createObject(p.name, &body);
    part.transform().setLocalPosition({p.at.x, p.at.y, 0});
  }
  return body;
}

// The ragdoll (hidden): pieces that fall to the ground when the body breaks.
eng::GameObject& addRagdoll(eng::World& w, eng::GameObject& root, const Body& b,
                            std::vector<eng::Handle<eng::RigidBody>>& pieces) {
  eng::GameObject& ragdoll = w.createObject("RegDoll", &root);
  for (const Part& p : b.ragdoll) {
    eng::GameObject& piece = w.createObject(p.name, &ragdoll);
    piece.setLayer(eng::layers::kRagdoll);
    piece.transform().setLocalPosition({p.at.x, p.at.y, 0});
    auto& rb = piece.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
    rb.setMass(b.pieceMass);
    piece.addComponent<eng::BoxCollider>(p.size);
    piece.addComponent<RagdollPiece>();
    pieces.emplace_back(&rb);
  }
  ragdoll.setActive(false);
  return ragdoll;
}

void addSkull(eng::World& w, eng::GameObject& root, Monster& owner, eng::Vec2 at) {
  eng::GameObject& marker = w.createObject("Skull", &root);
  marker.transform().setLocalPosition({at.x, at.y, 0});
  marker.addComponent<Skull>().monster = &owner;
}

struct Catalogue {
  Body minion;
  eng::Vec2 skullAt{0, 1.35f};
  Body chest;
  std::string chestName = "Chest";
};

template <typename T>
eng::GameObject& buildWalker(eng::World& w, eng::GameObject* parent, const EnemySpec& s,
                             const Catalogue& c) {
  eng::GameObject& o = w.createObject(s.name, parent);
  o.setTag(s.tag);
  o.setLayer(s.kind == "minion" ? eng::layers::kMonster : eng::layers::kNamed);
  o.transform().setLocalScale({s.scale, s.scale, 1});
  const eng::Vec2 size = s.size.x > 0 ? s.size : c.minion.size;
  eng::RigidBody& rb = addBody(o, c.minion.mass * s.scale * s.scale, c.minion.friction);
  addStandingBox(o, size);
  T& m = o.addComponent<T>();
  m.rb = &rb;
  m.moveSpeed = s.moveSpeed;
  m.addMoveSpeed = s.addMoveSpeed;
  m.attackPower = s.attackPower;
  m.pushDistance = s.pushDistance;
  m.skullCount = s.skullCount;
  if constexpr (std::is_same_v<T, Named>) m.namedType = s.named;
  addParts(w, o, c.minion.parts, "Body");
  m.obj_RegDoll = &addRagdoll(w, o, c.minion, m.arrRg2D);
  addSkull(w, o, m, c.skullAt);
  eng::GameObject& upgrade = w.createObject("UpgradeParticle", &o);
  upgrade.setActive(false);
  m.obj_UpgradeParticle = &upgrade;
  return o;
}

eng::GameObject& buildBoss(eng::World& w, eng::GameObject* parent, const EnemySpec& s) {
  eng::GameObject& o = w.createObject(s.name, parent);
  o.setTag("Boss");
  o.setLayer(eng::layers::kNamed);
  const eng::Vec2 size = s.size.x > 0 ? s.size : eng::Vec2{1.6f, 2.4f};
  eng::RigidBody& rb = addBody(o, 50, 0.4f);
  addStandingBox(o, size);
  auto& boss = o.addComponent<PlainBoss>();
  boss.rb = &rb;
  w.createObject("Body", &o);
  return o;
}

eng::GameObject& buildChest(eng::World& w, eng::GameObject* parent, const Catalogue& c) {
  eng::GameObject& o = w.createObject(c.chestName, parent);
  o.setTag("Chest");
  o.setLayer(eng::layers::kNamed);
  eng::RigidBody& rb = addBody(o, c.chest.mass, 0.4f);
  addStandingBox(o, c.chest.size);
  auto& chest = o.addComponent<Chest>();
  chest.rb = &rb;
  addParts(w, o, c.chest.parts, "Intact");
  chest.obj_RegDoll = &addRagdoll(w, o, c.chest, chest.arrRg2D);
  eng::GameObject& box = w.createObject("BoxIcon", &o);
  box.setActive(false);
  chest.ts_Box = &box;
  return o;
}

eng::GameObject& buildLoot(eng::World& w, eng::GameObject* parent, const std::string& name,
                           const eng::Json& j) {
  eng::GameObject& o = w.createObject(name, parent);
  if (name == "Skull") {
    auto& rb = o.addComponent<eng::RigidBody>(eng::BodyType::Kinematic);
    rb.setGravityScale(0);
  }
  const float life = j.value("lifeTime", 0.0f);
  if (life > 0) o.addComponent<core::PoolObjectAutoDeactivate>().lifeTime = life;
  return o;
}

}  // namespace

bool RegisterEnemyTemplates(eng::World& world, std::string_view resource) {
  const std::optional<eng::Json> doc = eng::resources::loadJson(resource);
  if (!doc || !doc->is_object()) {
    eng::log::warning("battle: no enemy templates in \"{}\"", resource);
    return false;
  }
  auto catalogue = std::make_shared<Catalogue>();
  const eng::Json minion = doc->value("minion", eng::Json::object());
  catalogue->minion = readBody(minion);
  catalogue->skullAt = vec2(minion.value("skullAt", eng::Json()), catalogue->skullAt);
  const eng::Json chest = doc->value("chest", eng::Json::object());
  catalogue->chest = readBody(chest);
  catalogue->chestName = chest.value("name", catalogue->chestName);

  bool clean = true;
  const auto templates = doc->find("templates");
  if (templates == doc->end() || !templates->is_array()) {
    eng::log::warning("battle: \"{}\" lists no enemy templates", resource);
    return false;
  }
  for (const eng::Json& t : *templates) {
    const EnemySpec spec = readSpec(t);
    if (spec.name.empty()) {
      eng::log::warning("battle: an enemy template without a name is skipped");
      clean = false;
      continue;
    }
    eng::TemplateBuilder build;
    if (spec.kind == "boss")
      build = [spec](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
        return buildBoss(w, p, spec);
      };
    else if (spec.kind == "elite")
      build = [spec, catalogue](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
        return buildWalker<Named>(w, p, spec, *catalogue);
      };
    else
      build = [spec, catalogue](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
        return buildWalker<Monster>(w, p, spec, *catalogue);
      };
    world.templates().add(spec.name, std::move(build));
  }
  world.templates().add(catalogue->chestName,
                        [catalogue](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
                          return buildChest(w, p, *catalogue);
                        });
  const auto loot = doc->find("loot");
  if (loot != doc->end() && loot->is_object())
    for (const auto& [name, j] : loot->items())
      world.templates().add(
          name, [name = name, j = j](eng::World& w, eng::GameObject* p) -> eng::GameObject& {
            return buildLoot(w, p, name, j);
          });
  return clean;
}

}  // namespace battle
