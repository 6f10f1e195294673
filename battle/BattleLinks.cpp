/*
 * Forwards the battle's requests to neighbours that are looked up at each call, so one that is
 * absent turns the call into a no-op or a zero. Pool objects go out through LendFromPool and come
 * back through ReturnToPool, which works out the pool from the object's name; PoolLoan ties that
 * return to a scope.
 */
#include "battle/BattleLinks.h"

#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace battle {

void BattleLinks::Play(std::string_view clipName) const {
  if (core::SoundManager* sound = core::SoundManager::instance()) sound->Play(clipName);
}

float BattleLinks::TalentValue(const eng::World& world, core::TALENT talent) const {
  const core::TalentValues* talents = talents_.get(world);
  return talents ? talents->GetValue(talent) : 0;
}

void BattleLinks::AddQuestCount(const eng::World& world, core::QUEST_LIST deed, int amount) const {
  if (core::QuestCounters* quests = quests_.get(world))
    quests->AddCount(deed, amount);
  else
    eng::log::debug("battle: no quest counters for deed {}", static_cast<int>(deed));
}

eng::Transform* LendFromPool(std::string_view poolName, eng::Transform* parent) {
  core::PoolManager* pools = core::PoolManager::instance();
  if (!pools) {
    eng::log::debug("battle: no pools; nothing lent from \"{}\"", poolName);
    return nullptr;
  }
  return pools->ActivateObject(poolName, parent);
}

eng::Transform* LendFromPool(std::string_view poolName, eng::Vec3 position,
                             eng::Transform* parent) {
  eng::Transform* lent = LendFromPool(poolName, parent);
  // The pool hands the object out without knowing this position, so anything that runs during
  // ActivateObject cannot see it yet.
  if (lent) lent->setPosition(position);
  return lent;
}

std::string_view PoolNameOf(std::string_view objectName) {
  // Without a "[" find gives npos and substr keeps the whole name. The result is a view into
  // objectName and is valid only as long as that text.
  return objectName.substr(0, objectName.find('['));
}

void ReturnToPool(eng::GameObject& object) {
  // Both the pool and the object are identified by name, so a lent object must keep its name until
  // it is returned.
  if (core::PoolManager* pools = core::PoolManager::instance())
    pools->DeactivateObject(PoolNameOf(object.name()), object.name());
}

}  // namespace battle

namespace battle {

PoolLoan::PoolLoan(eng::GameObject& object) : object_(&object) {}

PoolLoan::~PoolLoan() {
  eng::GameObject* object = object_.get();
  // During a scene teardown the pools go too; nothing to give back then.
  if (object && !object->destroyed() && core::PoolManager::instance()) ReturnToPool(*object);
}

}  // namespace battle
