/*
 * Guards one flag with a mutex and wakes waiters through a condition variable.
 */
#include "engine/thread/ManualResetEvent.h"

namespace eng::thread {

void ManualResetEvent::set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  changed_.notify_all();
}

void ManualResetEvent::reset() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool ManualResetEvent::isSet() const {
  std::lock_guard lock(mutex_);
  return set_;
}

void ManualResetEvent::wait() const {
  std::unique_lock lock(mutex_);
  // The flag is checked under the lock, so an earlier set() is not missed and a spurious wakeup
  // waits again.
  changed_.wait(lock, [this] { return set_; });
}

bool ManualResetEvent::waitFor(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return set_; });
}

}  // namespace eng::thread
