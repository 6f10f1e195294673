#pragma once
// The hero lifted 10 units above its floor's line with stub enemies at known x beside it, for
// the weapon-skill effects: every hit (time, target, kind, damage), camera shake and sound is
// recorded, and the floor's own line stays live and out of reach.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "hero/SkillCaster.h"
#include "hero/helpers/HeroFixture.h"
#include "hero/helpers/StandInOpponent.h"
#include "hero/helpers/TargetDummy.h"
#include "hero/skills/SkillEffectPrefab.h"
#include "hero/skills/WeaponSkillData.h"

namespace testutil {

class SkillEffectFixture : public HeroFixture {
 protected:
  struct HitRow {
    double t = 0;  // seconds after the cast
    std::string target;
    hero::HIT kind = hero::HIT::NORMAL;
    float damage = 0;
  };
  struct ShakeRow {
    double t = 0;
    float range = 0, time = 0;
  };

  // An enemy that records its hits into the fixture's log.
  class Stub : public TargetDummy {
   public:
    SkillEffectFixture* log = nullptr;
    bool HitDamage(hero::HIT hit, float damage) override {
      if (log && IsLive()) log->hits.push_back({log->sinceCast(), name(), hit, damage});
      return TargetDummy::HitDamage(hit, damage);
    }
  };

  void SetUp() override {
    HeroFixture::SetUp();
    start();
    climbFrom(0);
    floor().StopMonsterAttack();
    engine.step();
    lineY = hero().transform().position().y;
    y = lineY + 10;
    live(hero().rb).teleport({hero::PlayerController::kLineX, y});
    engine.step();
    camera().shaken.add([this](float r, float t) { shakes.push_back({sinceCast(), r, t}); });
  }

  double now() { return world().time().time; }
  double sinceCast() { return now() - castAt; }

  // A stub enemy standing at x on the hero's height, with a body so that moving triggers meet it.
  Stub& stub(const std::string& name, float x, bool elite = false, float health = 1e9f) {
    eng::GameObject& o = world().createObject(name);
    o.setTag(elite ? "Named" : "Monster");
    o.setLayer(elite ? core::layers::named() : core::layers::monster());
    o.transform().setPosition(eng::Vec2{x, y});
    o.addComponent<eng::BoxCollider>(eng::Vec2{0.3f, 0.9f}).setOffset({0, 0.45f});
    o.addComponent<eng::RigidBody>(eng::BodyType::Dynamic).setGravityScale(0);
    auto& s = o.addComponent<Stub>();
    s.SetHealth(health);
    s.log = this;
    return s;
  }

  template <typename Asset>
  hero::WeaponSkillData& asset(std::vector<std::unique_ptr<Asset>>& list, std::size_t i) {
    auto* a = dynamic_cast<hero::WeaponSkillData*>(list.at(i).get());
    if (!a) {
      ADD_FAILURE() << "no weapon skill asset at " << i;
      std::abort();
    }
    return *a;
  }
  core::InventoryManager& inventory() { return live(core::InventoryManager::instance()); }

  // Casts for the hero (or the stand-in opponent), clearing the logs; the effect's object.
  eng::Handle<eng::GameObject> cast(hero::WeaponSkillData& a, int bubbles, bool byAI = false) {
    hits.clear();
    shakes.clear();
    device.clearPlayed();
    live(hero().rb).teleport({hero::PlayerController::kLineX, y});
    castAt = now();
    hero::SkillCaster* caster = byAI ? hero::opponentCaster() : hero::heroCaster();
    hero::SkillEffectPrefab* effect = a.CastFor(caster, bubbles, byAI);
    // The cast's body animation swings the hero's own blow: the rows are the effect's alone.
    live(hero().animator).resetTrigger("SwordSkill");
    if (!effect) {
      ADD_FAILURE() << a.name << " cast nothing";
      return {};
    }
    return &effect->gameObject();
  }
  // Steps until `object` is gone (or `seconds` pass); the time it went, after the cast.
  double runUntilGone(const eng::Handle<eng::GameObject>& object, double seconds) {
    stepUntil([&] { return !object.alive(); }, seconds);
    return object.alive() ? -1 : sinceCast();
  }
  int playedCount(std::string_view clip) const {
    int n = 0;
    for (const std::string& s : sounds())
      n += s == clip;
    return n;
  }
  std::vector<HitRow> hitsOn(const std::string& target) const {
    std::vector<HitRow> out;
    for (const HitRow& h : hits)
      if (h.target == target) out.push_back(h);
    return out;
  }

  // The stand-in opponent, on the hero's floor as its own.
  StandInOpponent& opponent() {
    if (!opponent_.get()) {
      eng::GameObject& o = world().createObject("Opponent");
      o.transform().setPosition(eng::Vec2{hero::PlayerController::kLineX, y});
      opponent_ = &o.addComponent<StandInOpponent>();
      gm().aiController = opponent_.get();
      gm().pvpAIFloor = gm().currentFloor;
    }
    return live(opponent_);
  }

  float lineY = 0, y = 0;
  double castAt = 0;
  std::vector<HitRow> hits;
  std::vector<ShakeRow> shakes;

 private:
  eng::Handle<StandInOpponent> opponent_;
};

}  // namespace testutil
