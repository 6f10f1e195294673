/*
 * Splits actions by where they run: foreground ones wait for the main thread to take them,
 * background ones go to pool workers that wait at a shared gate first. Pausing closes the gate;
 * the destructor raises the stop flag and opens it.
 */
#include "quorvex.platform.advertisement/Runtime/ActionManager/ActionQueue.h"

#include <exception>
#include <string>

#include "quorvex.platform.advertisement/Runtime/QuorvexAdDebug.h"

namespace Quorvex::Utils {
namespace {
// With two workers, background actions can overlap and finish out of order.
constexpr std::size_t kBackgroundThreads = 2;
}

ActionQueue::ActionQueue() : backgroundPool_(kBackgroundThreads, "ActionQueue") {}

ActionQueue::~ActionQueue() {
  // The flag must be set before the gate opens, or a released worker could miss it and run its
  // action.
  stopping_.set();
  manualResetEvent.set();
}

void ActionQueue::Enqueue(Action<> action, bool isForegroundAction) {
  if (isForegroundAction) {
    foregroundActionQue.push(std::move(action));
    return;
  }
  backgroundPool_.post([this, action = std::move(action)] { RunInBackground(action); });
}

void ActionQueue::RunInBackground(const Action<>& action) {
  // The gate is passed once, before the action starts, so a pause does not interrupt a running
  // action.
  manualResetEvent.wait();
  if (stopping_.test()) return;  // released by the shutdown, not by a resume
  try {
    action();
  } catch (const std::exception& e) {
    QuorvexAdDebug::LogError(std::string("ActionManager throw Exception ") + e.what(),
                             "ActionManager");
  } catch (...) {
    QuorvexAdDebug::LogError("ActionManager throw Exception (not a standard exception)",
                             "ActionManager");
  }
}

bool ActionQueue::IsForegroundActionEmpty() const {
  return foregroundActionQue.empty();
}

Action<> ActionQueue::DequeueForegroundAction() {
  auto next = foregroundActionQue.pop();
  return next ? std::move(*next) : Action<>();
}

void ActionQueue::PauseBackgroundAction() {
  manualResetEvent.reset();
}

void ActionQueue::ResumeBackgroundAction() {
  manualResetEvent.set();
}

bool ActionQueue::IsBackgroundPaused() const {
  return !manualResetEvent.isSet();
}

}  // namespace Quorvex::Utils
