/*
 * Runs tasks from one mutex-guarded queue on several threads. post() appends and wakes a worker;
 * run() takes the front task and executes it outside the lock, so tasks can overlap and may post
 * others.
 */
#include "engine/thread/WorkerPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/thread/RunTask.h"

namespace eng::thread {

WorkerPool::WorkerPool(std::size_t threadCount, std::string name)
    : threadCount_(std::max<std::size_t>(1, threadCount)), name_(std::move(name)) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined without holding the mutex, which the workers need to drain the queue.
  for (auto& w : workers_)
    w.join();
}

void WorkerPool::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      log::warning("{}: task posted during shutdown was dropped", name_);
      return;
    }
    tasks_.push_back(std::move(task));
    // Checked under the lock, so two simultaneous first posts cannot both start threads.
    if (workers_.empty())
      for (std::size_t i = 0; i < threadCount_; ++i)
        workers_.emplace_back([this] { run(); });
  }
  wake_.notify_one();
}

void WorkerPool::run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // stopping and drained
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    runTask(name_, task);
  }
}

}  // namespace eng::thread
