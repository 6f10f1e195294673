#pragma once
// Recording stand-ins for the battle's neighbours outside it: deed counters, talents, the chest
// list and the heads-up display.

#include <map>
#include <string>
#include <vector>

#include "core/interfaces/BattleHud.h"
#include "core/interfaces/QuestCounters.h"
#include "core/interfaces/TalentValues.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace testutil {

class FakeQuests : public eng::Component, public core::QuestCounters {
 public:
  std::map<core::QUEST_LIST, int> counts;
  void AddCount(core::QUEST_LIST deed, int amount) override { counts[deed] += amount; }
  int count(core::QUEST_LIST deed) const {
    auto it = counts.find(deed);
    return it == counts.end() ? 0 : it->second;
  }
};

class FakeTalents : public eng::Component, public core::TalentValues {
 public:
  std::map<core::TALENT, float> values;
  float GetValue(core::TALENT t) const override {
    auto it = values.find(t);
    return it == values.end() ? 0 : it->second;
  }
  int GetLevel(core::TALENT t) const override { return GetValue(t) > 0 ? 1 : 0; }
};

// Two rows of 60 icons; every trigger and hide is journaled with the scaled time it came at.
class FakeHud : public eng::Component, public core::BattleHud {
 public:
  struct Entry {
    bool isNamed;
    std::size_t index;
    std::string what;  // a trigger name or "hide"
    double at;
  };
  std::vector<Entry> journal;
  std::size_t icons = 60;
  eng::Vec3 skullTarget{-1, 6, 0};
  eng::Vec3 chestTarget{1, 6, 0};

  std::size_t EnemyIconCount(bool) const override { return icons; }
  void TriggerEnemyIcon(bool isNamed, std::size_t index, std::string_view trigger) override {
    journal.push_back({isNamed, index, std::string(trigger), world().time().time});
  }
  void HideEnemyIcon(bool isNamed, std::size_t index) override {
    journal.push_back({isNamed, index, "hide", world().time().time});
  }
  eng::Vec3 LootTargetWorldPosition(core::MONEY counter) const override {
    return counter == core::MONEY::CHEST ? chestTarget : skullTarget;
  }
};

}  // namespace testutil
