#pragma once
// One thread of its own that runs posted tasks, each at or after its due time, earliest first
// (tasks due at the same time in the order they were posted). Used by platform pieces that raise
// their events on a thread of their own. A task that throws is logged and costs only that task.
// Destruction drops the tasks not yet run and joins the thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace eng::thread {

class EventThread {
 public:
  explicit EventThread(std::string name);
  ~EventThread();
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;

  // Any thread.
  void post(std::function<void()> task) {
    postAfter(std::chrono::milliseconds(0), std::move(task));
  }
  void postAfter(std::chrono::milliseconds delay, std::function<void()> task);
  // Blocks until every task posted so far (delayed ones included) has run. Not on this thread.
  void waitIdle();
  // Tasks posted and not yet finished.
  std::size_t pending() const;
  bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  using Clock = std::chrono::steady_clock;
  void run();

  const std::string name_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::multimap<Clock::time_point, std::function<void()>> tasks_;
  bool running_ = false;  // a task is being run right now
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace eng::thread
