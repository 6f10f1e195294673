#pragma once
// An enemy for the hero to hit: a fighter on the "Monster" or "Named" layer with a box, that
// records every hit and dies when its health runs out.

#include <string>
#include <utility>
#include <vector>

#include "core/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "hero/CharacterController.h"

namespace testutil {

class TargetDummy : public hero::CharacterController {
 public:
  std::vector<std::pair<hero::HIT, float>> hits;
  void Initialize() override {}
  void Attack() override {}
  bool HitDamage(hero::HIT hit, float damage) override {
    if (!IsLive()) return false;
    hits.emplace_back(hit, damage);
    _currentHP -= damage;
    if (_currentHP > 0) return false;
    Death();
    return true;
  }
  void Death() override {
    if (auto* c = gameObject().getComponent<eng::Collider>()) c->setEnabled(false);
  }
  void SetHealth(float value) { _currentHP = hp = value; }
};

// A dummy standing at (x, y) with health `health`, as a minion ("Monster") or an elite.
inline TargetDummy& placeDummy(eng::World& w, std::string name, eng::Vec2 at, float health,
                               bool elite = false) {
  eng::GameObject& o = w.createObject(std::move(name));
  o.setTag(elite ? "Named" : "Monster");
  o.setLayer(elite ? core::layers::named() : core::layers::monster());
  o.transform().setPosition(at);
  o.addComponent<eng::BoxCollider>(eng::Vec2{0.3f, 0.9f}).setOffset({0, 0.45f});
  auto& d = o.addComponent<TargetDummy>();
  d.SetHealth(health);
  return d;
}

}  // namespace testutil
