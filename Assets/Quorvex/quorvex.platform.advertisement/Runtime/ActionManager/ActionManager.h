#pragma once
// The main-thread dispatcher: a component kept across scene loads that runs one queued action
// per frame, in the order the queue received them. Other threads (the ad network's) only push.
//
// Start-up creates it on the main thread with Instance(world), before anything may push; from
// then on any thread reaches it. Nothing off the main thread ever creates a scene object.

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/thread/DelayList.h"
#include "engine/thread/Synchronized.h"
#include "engine/thread/ThreadAffinity.h"
#include "quorvex.platform.advertisement/Runtime/ActionManager/Action.h"
#include "quorvex.platform.advertisement/Runtime/ActionManager/ActionQueue.h"

namespace eng {
class World;
}

namespace Quorvex::Utils {

class ActionManager final : public eng::Component {
 public:
  ActionManager();
  ~ActionManager() override;

  // Main thread: the dispatcher; taken from the loaded objects or created on a new object
  // "ActionManager" kept across scene loads.
  static ActionManager& Instance(eng::World& world);
  // Any thread: the dispatcher, or nullptr before start-up created it. Never creates one.
  // Off the main thread prefer Dispatch, which cannot race with the dispatcher's end.
  static ActionManager* Instance();
  // Any thread: pushes onto the foreground queue of the dispatcher. Without a dispatcher the
  // action is dropped with an error line and false is returned.
  static bool Dispatch(Action<> action);

  void Enqueue(Action<> action, bool isForegroundAction) {
    actionQueInstance->Enqueue(std::move(action), isForegroundAction);
  }
  template <typename T1>
  void Enqueue(Action<T1> action, std::type_identity_t<T1> parameter, bool isForegroundAction) {
    actionQueInstance->Enqueue<T1>(std::move(action), std::move(parameter), isForegroundAction);
  }
  template <typename T1, typename T2>
  void Enqueue(Action<T1, T2> action, std::type_identity_t<T1> param1,
               std::type_identity_t<T2> param2, bool isForegroundAction) {
    actionQueInstance->Enqueue<T1, T2>(std::move(action), std::move(param1), std::move(param2),
                                       isForegroundAction);
  }
  template <typename T1, typename T2, typename T3>
  void Enqueue(Action<T1, T2, T3> action, std::type_identity_t<T1> param1,
               std::type_identity_t<T2> param2, std::type_identity_t<T3> param3,
               bool isForegroundAction) {
    actionQueInstance->Enqueue<T1, T2, T3>(std::move(action), std::move(param1), std::move(param2),
                                           std::move(param3), isForegroundAction);
  }
  template <typename T1, typename T2, typename T3, typename T4>
  void Enqueue(Action<T1, T2, T3, T4> action, std::type_identity_t<T1> param1,
               std::type_identity_t<T2> param2, std::type_identity_t<T3> param3,
               std::type_identity_t<T4> param4, bool isForegroundAction) {
    actionQueInstance->Enqueue<T1, T2, T3, T4>(std::move(action), std::move(param1),
                                               std::move(param2), std::move(param3),
                                               std::move(param4), isForegroundAction);
  }

  // Runs `action` on the main thread once `milliSeconds` of real time have passed: at the
  // first poll after that it joins the tail of the foreground queue (so the delay is a lower
  // bound). From another thread the delay starts when the main thread takes the request.
  void EnqueueWithDelay(int milliSeconds, Action<> action);

  // The per-frame step: at most one foreground action. An exception it throws is caught and
  // logged (when isEnableLog); the next action runs in the next frame.
  void PollForegroundAction();

  // The platform's pause notification (the world's applicationPaused, which the dispatcher
  // follows from its creation): closes the background gate while paused.
  void OnApplicationPause(bool pauseStatus);

  ActionQueue& actionQueue() { return *actionQueInstance; }
  std::size_t DelayedCount() const { return delayed_.size(); }

  bool isEnableLog = true;

 protected:
  void onCreate() override;
  void onUpdate() override { PollForegroundAction(); }
  void onDestroy() override;

 private:
  void Unregister();
  double NowSeconds() const;

  std::unique_ptr<ActionQueue> actionQueInstance;
  eng::EventToken pauseSubscription_;
  eng::thread::DelayList delayed_;  // main thread only
  eng::thread::ThreadAffinity mainThread_;

  // The one dispatcher of the application; its lock is the only lock of the dispatcher.
  static inline eng::thread::Synchronized<ActionManager*> instance;
};

}  // namespace Quorvex::Utils
