#pragma once
// Battle tests of single elites: an elite of a template placed on the fight's floor, set up as
// the floor set-up does (health, upgrade, "Initialize"), and the clock stepped in seconds.

#include <string>

#include "BattleFixture.h"
#include "battle/Floor.h"
#include "battle/Monster.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace testutil {

class EliteFixture : public BattleFixture {
 protected:
  // The elite of `templateName` at local x on floor `f`, listed there and set up.
  template <typename T>
  T& place(battle::Floor& f, const std::string& templateName, float x, float health = 10,
           bool upgrade = false) {
    eng::GameObject* o = world().instantiate(templateName, &f.gameObject());
    if (!o) std::abort();
    o->transform().setLocalPosition({x, 0, 1});
    T* elite = o->getComponent<T>();
    if (!elite) std::abort();
    elite->currentFloor = &f;
    f.listNamed.emplace_back(elite);
    elite->hp = health;
    if (upgrade) elite->Upgrade();
    o->broadcast("Initialize");
    return *elite;
  }
  double now() { return world().time().time; }
  // Steps until `done` or `seconds` pass; the time it took, or -1.
  template <typename Done>
  double stepUntil(Done done, double seconds) {
    const double start = now();
    while (now() - start < seconds) {
      if (done()) return now() - start;
      engine.step();
    }
    return done() ? now() - start : -1;
  }
  static float localX(const eng::Component& c) { return c.transform().localPosition().x; }
};

}  // namespace testutil
