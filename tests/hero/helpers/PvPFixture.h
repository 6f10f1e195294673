#pragma once
// Scene "Main" of the hero tests with the PvP opponent (and the hero's pets) built from the
// shipped data, and a match display that journals what it is shown.

#include <gtest/gtest.h>

#include "core/interfaces/PvPDisplay.h"
#include "hero/AIController.h"
#include "hero/OpponentTemplate.h"
#include "hero/Pet.h"
#include "hero/helpers/HeroFixture.h"

namespace testutil {

class RecordingPvPDisplay : public eng::Component, public core::PvPDisplay {
 public:
  int aiHP = -1;
  std::vector<std::pair<bool, float>> gauges;  // (isAI, fill as current / max)
  std::vector<bool> sent;                      // onAIFloor per elite sent
  void SetAIHP(int hp) override { aiHP = hp; }
  void SetGuage(bool isAI, float current, float max) override {
    gauges.emplace_back(isAI, current / max);
  }
  void ShowNamedSent(bool onAIFloor) override { sent.push_back(onAIFloor); }
};

class PvPFixture : public HeroFixture {
 protected:
  explicit PvPFixture(std::uint64_t seed = 21) : HeroFixture(seed) {
    configure = [this](core::GameManager&) {
      hero::BuildHeroPets(world(), hero());
      opponent_ = hero::BuildOpponent(world());
      pvpDisplay_ = &world().createObject("PvPDisplay").addComponent<RecordingPvPDisplay>();
    };
  }

  hero::AIController& ai() { return live(opponent_); }
  RecordingPvPDisplay& pvpDisplay() { return live(pvpDisplay_); }
  battle::Floor& aiFloor() {
    battle::Floor* f = battle::OpponentFloor();
    if (!f) {
      ADD_FAILURE() << "no opponent floor";
      std::abort();
    }
    return *f;
  }
  // The opponent on for a set-up of its own (a match switches it on itself).
  void switchOn() { ai().gameObject().setActive(true); }
  // Starts a match and runs until the opponent may act.
  void startMatch() {
    gm().PvPGameStart();
    ASSERT_TRUE(stepUntil([this] { return ai().isStart; }, 8));
  }
  // The live minions of the opponent's floor, nearest first.
  std::vector<battle::Monster*> aiMinions() {
    std::vector<battle::Monster*> out;
    if (aiFloor().arrMonster)
      for (const auto& h : *aiFloor().arrMonster)
        if (battle::Monster* m = h.get(); m && m->IsLive()) out.push_back(m);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) {
      return a->transform().position().x < b->transform().position().x;
    });
    return out;
  }

 private:
  eng::Handle<hero::AIController> opponent_;
  eng::Handle<RecordingPvPDisplay> pvpDisplay_;
};

}  // namespace testutil
