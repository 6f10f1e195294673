/*
 * Fills the pools when the manager is created, then lends instances by switching them on and takes
 * them back by switching them off. No record of loans is kept: the active state in the hierarchy
 * decides, so a borrower that switches its object off has also freed it. The pools hold handles,
 * and one whose object is gone is passed over, which leaves that pool with one instance fewer to
 * lend.
 */
#include "core/PoolManager.h"

#include "core/PoolObjectAutoDeactivate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/util/Format.h"

namespace core {

void PoolManager::onCreate() {
  // A manager that lost the claim is being removed, so it must not build pools.
  if (!instance_.claim(*this)) return;
  dic.clear();
  MakePool();
}

void PoolManager::onDestroy() {
  instance_.release(*this);
}

void PoolManager::MakePool() {
  if (!data) return;
  for (const Pool& pool : data->listPool) {
    // The empty list goes in before the template check, so a pool without instances is still known
    // and lending from it reports "empty", not "not created".
    Instances& instances = dic.insert_or_assign(pool.name, Instances{}).first->second;
    if (pool.count > 0 && !world().templates().has(pool.obj)) {
      if (pool.templateLater)
        eng::log::debug("{} pool: template \"{}\" comes later; the pool stays empty", pool.name,
                        pool.obj);
      else
        eng::log::warning("{} pool: no template named \"{}\"; the pool stays empty", pool.name,
                          pool.obj);
      continue;
    }
    for (int i = 0; i < pool.count; ++i) {
      // Built as one unit so that the instance carries its name and pool before its hooks run.
      world().beginBuild();
      eng::GameObject* object = world().instantiate(pool.obj, &gameObject());
      if (object) {
        object->setName(eng::format("{0}[{1}]", pool.name, i));
        if (auto* life = object->getComponent<PoolObjectAutoDeactivate>())
          life->poolName = pool.name;
      }
      // Comes before the break below, so that beginBuild is matched even when no object was made.
      world().endBuild();
      if (!object) break;
      object->setActive(false);
      // The name is stored beside the handle, and DeactivateObject compares with this copy, not
      // with the object's current name.
      instances.emplace_back(object->name(), object->handle());
    }
  }
}

PoolManager::Instances* PoolManager::findPool(std::string_view poolName) {
  auto it = dic.find(poolName);
  return it == dic.end() ? nullptr : &it->second;
}

// Takes the first free instance in the order they were made: with [0] lent it gives [1], and once
// [0] is back it gives [0] again.
eng::Transform* PoolManager::ActivateObject(std::string_view poolName, eng::Transform* parent) {
  Instances* pool = findPool(poolName);
  if (!pool) {
    eng::log::error("{} pool is not created.", poolName);
    return nullptr;
  }
  for (const auto& [name, handle] : *pool) {
    eng::GameObject* object = handle.get();
    if (!object || object->destroyed() || object->activeInHierarchy()) continue;
    if (parent) object->setParent(&parent->gameObject());
    object->setActive(true);
    // Free only because its old parent is switched off: bring it home, or it would be lent
    // while invisible and lent again to the next caller.
    if (!object->activeInHierarchy()) object->setParent(&gameObject());
    return &object->transform();
  }
  eng::log::error("{} pool is empty.", poolName);
  return nullptr;
}

eng::Transform* PoolManager::ActivateObject(std::string_view poolName, eng::Vec3 position,
                                            eng::Transform* parent) {
  eng::Transform* lent = ActivateObject(poolName, parent);
  // Set after re-parenting, so the position holds in the world whatever the parent's own place.
  if (lent) lent->setPosition(position);
  return lent;
}

void PoolManager::takeBack(eng::GameObject& object) {
  // Off first, so that moving it under the (active) manager does not switch it on in passing.
  object.setActive(false);
  object.setParent(&gameObject());
}

void PoolManager::DeactivateObject(std::string_view poolName, std::string_view objectName) {
  Instances* pool = findPool(poolName);
  if (!pool) return;
  for (const auto& [name, handle] : *pool) {
    if (name != objectName) continue;
    if (eng::GameObject* object = handle.get()) takeBack(*object);
    // Names within a pool differ by their index, so the first match is the only one.
    return;
  }
}

// Free instances are taken back too, which also brings home those left under a parent that was
// switched off.
void PoolManager::DeactivateAllObjects(std::string_view poolName) {
  Instances* pool = findPool(poolName);
  if (!pool) return;
  for (const auto& [name, handle] : *pool)
    if (eng::GameObject* object = handle.get()) takeBack(*object);
}

}  // namespace core
