#pragma once
// Remembers the thread that created it, to tell later whether a call comes from that thread.

#include <thread>

namespace eng::thread {

class ThreadAffinity {
 public:
  ThreadAffinity() : owner_(std::this_thread::get_id()) {}
  bool isCurrent() const { return std::this_thread::get_id() == owner_; }

 private:
  std::thread::id owner_;
};

}  // namespace eng::thread
