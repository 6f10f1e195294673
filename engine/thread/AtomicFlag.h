#pragma once
// A boolean that one thread sets and others read: what was written before set() is visible to a
// thread that then sees test() return true.

#include <atomic>

namespace eng::thread {

class AtomicFlag {
 public:
  AtomicFlag() = default;
  AtomicFlag(const AtomicFlag&) = delete;
  AtomicFlag& operator=(const AtomicFlag&) = delete;

  void set() { value_.store(true, std::memory_order_release); }
  void clear() { value_.store(false, std::memory_order_release); }
  bool test() const { return value_.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> value_{false};
};

}  // namespace eng::thread
