/*
 * Feeds actions from other threads and from timers to the main thread through one registered
 * dispatcher. Instance(world) or onCreate fills the shared slot, Dispatch pushes through it, and
 * each poll moves due delayed actions into the foreground queue before running at most one action
 * from it. The slot is changed only under its lock, and it must be filled before Dispatch can
 * accept anything.
 */
#include "quorvex.platform.advertisement/Runtime/ActionManager/ActionManager.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "quorvex.platform.advertisement/Runtime/QuorvexAdDebug.h"

namespace Quorvex::Utils {

ActionManager::ActionManager() : actionQueInstance(std::make_unique<ActionQueue>()) {}

ActionManager::~ActionManager() {
  // Covers destruction without onDestroy; after onDestroy it changes nothing, since the slot no
  // longer points here.
  Unregister();
}

ActionManager& ActionManager::Instance(eng::World& world) {
  if (ActionManager* existing = Instance()) return *existing;
  ActionManager* found = world.findComponent<ActionManager>();
  if (!found) found = &world.createObject("ActionManager").addComponent<ActionManager>();
  // A component whose creation is still pending (inside a scene build) registers here instead.
  const bool registered = instance.with([&](ActionManager*& slot) {
    if (!slot) slot = found;
    return slot == found;
  });
  if (registered) world.keepAcrossScenes(found->gameObject());
  // Reads the slot again instead of returning `found`, because another dispatcher may have taken
  // it first.
  return *Instance();
}

ActionManager* ActionManager::Instance() {
  return instance.get();
}

bool ActionManager::Dispatch(Action<> action) {
  // The push happens under the instance lock, so it can never reach a dispatcher being destroyed.
  const bool pushed = instance.with([&](ActionManager* slot) {
    if (!slot) return false;
    slot->actionQueInstance->Enqueue(std::move(action), true);
    return true;
  });
  if (!pushed)
    QuorvexAdDebug::LogError("No dispatcher yet: the action was dropped", "ActionManager");
  return pushed;
}

void ActionManager::onCreate() {
  const bool first = instance.with([this](ActionManager*& slot) {
    if (!slot) slot = this;
    return slot == this;
  });
  // The first dispatcher wins; a later one removes its own object.
  if (!first) {
    world().destroy(gameObject());
    // Returning here keeps the losing dispatcher from subscribing to pause notifications.
    return;
  }
  world().keepAcrossScenes(gameObject());
  pauseSubscription_ = world().applicationPaused.add(
      *this, [this](bool pauseStatus) { OnApplicationPause(pauseStatus); });
}

void ActionManager::onDestroy() {
  world().applicationPaused.remove(pauseSubscription_);
  Unregister();
}

void ActionManager::Unregister() {
  instance.with([this](ActionManager*& slot) {
    // Only the registered dispatcher empties the slot, so the end of a duplicate leaves the winner
    // reachable.
    if (slot == this) slot = nullptr;
  });
}

double ActionManager::NowSeconds() const {
  return world().clock().monotonicSeconds();
}

void ActionManager::EnqueueWithDelay(int milliSeconds, Action<> action) {
  if (!mainThread_.isCurrent()) {
    // The delay list is the main thread's: hand the request over and start counting there.
    Enqueue(
        Action<>(*this, [this, milliSeconds,
                         action = std::move(action)] { EnqueueWithDelay(milliSeconds, action); }),
        true);
    return;
  }
  // Dividing by 1000.0 keeps fractions: at 10.0 s a delay of 1500 ms is due at 11.5 s. Zero and
  // negative delays are due at once.
  const double due = NowSeconds() + (milliSeconds > 0 ? milliSeconds / 1000.0 : 0.0);
  // When due, the action is only queued, so three falling due together still run over three
  // frames.
  delayed_.add(due, [this, action = std::move(action)] { Enqueue(action, true); });
}

void ActionManager::PollForegroundAction() {
  // Runs before the empty check, so an action due now can still run in this frame if nothing is
  // ahead of it.
  for (auto& due : delayed_.takeDue(NowSeconds()))
    due();
  if (actionQueInstance->IsForegroundActionEmpty()) return;
  // The action leaves the queue before it is called, so one that throws is not retried.
  const Action<> action = actionQueInstance->DequeueForegroundAction();
  try {
    action();
  } catch (const std::exception& e) {
    if (isEnableLog)
      QuorvexAdDebug::Log(std::string("ActionManager throw Exception ") + e.what(),
                          "ActionManager");
  } catch (...) {
    if (isEnableLog)
      QuorvexAdDebug::Log("ActionManager throw Exception (not a standard exception)",
                          "ActionManager");
  }
}

void ActionManager::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus)
    actionQueInstance->PauseBackgroundAction();
  else
    actionQueInstance->ResumeBackgroundAction();
}

}  // namespace Quorvex::Utils
