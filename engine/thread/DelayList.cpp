/*
 * Keeps actions sorted by due time, so the due ones are taken off the front.
 */
#include "engine/thread/DelayList.h"

namespace eng::thread {

void DelayList::add(double dueSeconds, std::function<void()> action) {
  entries_.emplace(dueSeconds, std::move(action));  // equal keys keep the order of insertion
}

// The actions are returned without being run, so one that calls add() cannot disturb this loop.
std::vector<std::function<void()>> DelayList::takeDue(double nowSeconds) {
  std::vector<std::function<void()>> due;
  auto it = entries_.begin();
  while (it != entries_.end() && it->first <= nowSeconds) {
    due.push_back(std::move(it->second));
    it = entries_.erase(it);
  }
  return due;
}

}  // namespace eng::thread
