#pragma once
// The battle's calls to its neighbours outside the battle: sound, talents, deed counters, the
// heads-up display and the pools. Each is optional: without the neighbour the
// call does nothing (a talent reads 0) and, where something is skipped, logs at debug level.

#include <string_view>

#include "core/QuestList.h"
#include "core/Talent.h"
#include "core/interfaces/BattleHud.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/QuestCounters.h"
#include "core/interfaces/TalentValues.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

namespace battle {

class BattleLinks {
 public:
  void Play(std::string_view clipName) const;
  float TalentValue(const eng::World& world, core::TALENT talent) const;
  void AddQuestCount(const eng::World& world, core::QUEST_LIST deed, int amount) const;
  core::BattleHud* Hud(const eng::World& world) const { return hud_.get(world); }

 private:
  core::CachedInterface<core::TalentValues> talents_;
  core::CachedInterface<core::QuestCounters> quests_;
  core::CachedInterface<core::BattleHud> hud_;
};

// Pool lending, checked: nullptr (logged by the pools) when the pool is missing or empty.
eng::Transform* LendFromPool(std::string_view poolName, eng::Transform* parent);
eng::Transform* LendFromPool(std::string_view poolName, eng::Vec3 position, eng::Transform* parent);
// Hands a lent object back to the pool named by its name before the first "[".
void ReturnToPool(eng::GameObject& object);
// A lent object that goes back to its pool when the loan ends, also when the sequence holding
// it is stopped half-way.
class PoolLoan {
 public:
  explicit PoolLoan(eng::GameObject& object);
  ~PoolLoan();
  PoolLoan(const PoolLoan&) = delete;
  PoolLoan& operator=(const PoolLoan&) = delete;

 private:
  eng::Handle<eng::GameObject> object_;
};

// The pool an object was lent from: its name up to the first "[" ("Monster[12]" -> "Monster").
std::string_view PoolNameOf(std::string_view objectName);

}  // namespace battle
