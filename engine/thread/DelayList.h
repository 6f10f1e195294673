#pragma once
// Actions waiting for a due time, kept and run by one thread (the main thread): the owner asks
// for the due ones once a frame. Nothing here runs on a timer thread, so nothing can fire into an
// owner that is already gone.

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

namespace eng::thread {

class DelayList {
 public:
  void add(double dueSeconds, std::function<void()> action);
  // Removes and returns the actions due at `nowSeconds` (due time <= now), earliest first;
  // actions with the same due time in the order they were added.
  std::vector<std::function<void()>> takeDue(double nowSeconds);
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

 private:
  std::multimap<double, std::function<void()>> entries_;
};

}  // namespace eng::thread
