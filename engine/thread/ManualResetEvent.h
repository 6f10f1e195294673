#pragma once
// A gate that stays open or closed until told otherwise: wait() passes at once while it is set
// and blocks while it is reset. Any thread may set, reset or wait.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace eng::thread {

class ManualResetEvent {
 public:
  explicit ManualResetEvent(bool initiallySet) : set_(initiallySet) {}
  ManualResetEvent(const ManualResetEvent&) = delete;
  ManualResetEvent& operator=(const ManualResetEvent&) = delete;

  // Opens the gate and releases every waiter.
  void set();
  // Closes the gate; later waits block until the next set().
  void reset();
  bool isSet() const;
  void wait() const;
  // false when the gate was still closed after `timeout`.
  bool waitFor(std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool set_;
};

}  // namespace eng::thread
