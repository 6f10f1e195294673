#include "engine/thread/EventThread.h"

#include <algorithm>

#include "engine/thread/RunTask.h"

namespace eng::thread {

EventThread::EventThread(std::string name) : name_(std::move(name)), thread_([this] { run(); }) {}

EventThread::~EventThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  thread_.join();
}

void EventThread::postAfter(std::chrono::milliseconds delay, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    const auto due = Clock::now() + std::max(delay, std::chrono::milliseconds(0));
    tasks_.emplace(due, std::move(task));  // equal keys keep the order of insertion
  }
  wake_.notify_one();
}

void EventThread::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stopping_ || (tasks_.empty() && !running_); });
}

std::size_t EventThread::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size() + (running_ ? 1 : 0);
}

void EventThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopping_) return;
    if (tasks_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    auto first = tasks_.begin();
    if (first->first > Clock::now()) {
      // A copy: the wait reads the due time again after waking, when the task (and its key)
      // may already have been erased by the destructor or run by another path.
      const Clock::time_point due = first->first;
      wake_.wait_until(lock, due);
      continue;
    }
    std::function<void()> task = std::move(first->second);
    tasks_.erase(first);
    running_ = true;
    lock.unlock();
    runTask(name_, task);
    task = nullptr;  // release what it captured outside the lock
    lock.lock();
    running_ = false;
  }
}

}  // namespace eng::thread
