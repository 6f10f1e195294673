#pragma once
// A small pool of worker threads that run posted tasks in the order they were posted (each on
// whichever worker is free). Threads start with the first post. A task that throws is logged and
// costs only that task. Destruction runs the tasks already posted, then joins the workers.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::thread {

class WorkerPool {
 public:
  WorkerPool(std::size_t threadCount, std::string name);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Any thread. Ignored (with a warning) once destruction has begun.
  void post(std::function<void()> task);
  std::size_t threadCount() const { return threadCount_; }

 private:
  void run();

  const std::size_t threadCount_;
  const std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace eng::thread
