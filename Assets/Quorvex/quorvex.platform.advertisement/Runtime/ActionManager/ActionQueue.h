#pragma once
// The dispatcher's queues: a foreground FIFO that the main thread drains, and background actions
// that run on a pool thread once the gate lets them through (it is closed while the application
// is paused). Parameterised requests keep the argument values of the moment of the request.

#include <type_traits>
#include <utility>

#include "engine/thread/AtomicFlag.h"
#include "engine/thread/ManualResetEvent.h"
#include "engine/thread/OrderedQueue.h"
#include "engine/thread/WorkerPool.h"
#include "quorvex.platform.advertisement/Runtime/ActionManager/Action.h"

namespace Quorvex::Utils {

class ActionQueue {
 public:
  ActionQueue();
  // Background actions still waiting at the gate are dropped; running ones are waited for.
  ~ActionQueue();
  ActionQueue(const ActionQueue&) = delete;
  ActionQueue& operator=(const ActionQueue&) = delete;

  // Any thread. A null action is queued too and does nothing when its turn comes.
  void Enqueue(Action<> action, bool isForegroundAction);
  template <typename T1>
  void Enqueue(Action<T1> action, std::type_identity_t<T1> parameter, bool isForegroundAction) {
    Enqueue(Action<>([action = std::move(action), p1 = std::move(parameter)] { action(p1); }),
            isForegroundAction);
  }
  template <typename T1, typename T2>
  void Enqueue(Action<T1, T2> action, std::type_identity_t<T1> param1,
               std::type_identity_t<T2> param2, bool isForegroundAction) {
    Enqueue(Action<>([action = std::move(action), p1 = std::move(param1), p2 = std::move(param2)] {
              action(p1, p2);
            }),
            isForegroundAction);
  }
  template <typename T1, typename T2, typename T3>
  void Enqueue(Action<T1, T2, T3> action, std::type_identity_t<T1> param1,
               std::type_identity_t<T2> param2, std::type_identity_t<T3> param3,
               bool isForegroundAction) {
    Enqueue(Action<>([action = std::move(action), p1 = std::move(param1), p2 = std::move(param2),
                      p3 = std::move(param3)] { action(p1, p2, p3); }),
            isForegroundAction);
  }
  template <typename T1, typename T2, typename T3, typename T4>
  void Enqueue(Action<T1, T2, T3, T4> action, std::type_identity_t<T1> param1,
               std::type_identity_t<T2> param2, std::type_identity_t<T3> param3,
               std::type_identity_t<T4> param4, bool isForegroundAction) {
    Enqueue(Action<>([action = std::move(action), p1 = std::move(param1), p2 = std::move(param2),
                      p3 = std::move(param3), p4 = std::move(param4)] { action(p1, p2, p3, p4); }),
            isForegroundAction);
  }

  // Main thread (the one consumer).
  bool IsForegroundActionEmpty() const;
  // The oldest foreground action, or a null action when none is waiting.
  Action<> DequeueForegroundAction();

  // Any thread: close / open the gate of the background actions.
  void PauseBackgroundAction();
  void ResumeBackgroundAction();
  bool IsBackgroundPaused() const;

 private:
  void RunInBackground(const Action<>& action);

  eng::thread::OrderedQueue<Action<>> foregroundActionQue;
  eng::thread::ManualResetEvent manualResetEvent{true};
  eng::thread::AtomicFlag stopping_;
  eng::thread::WorkerPool backgroundPool_;  // last: its workers stop before the fields above go
};

}  // namespace Quorvex::Utils
