#pragma once
// An operation that completes in a later frame (a scene load, a download), polled from the
// main thread. Progress runs from 0 to 1.

#include <functional>
#include <vector>

namespace eng {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // Scene loads wait at 0.9 until this is true.
  bool allowSceneActivation = true;

  void setProgress(float p) { progress_ = p; }
  // Marks the operation done and runs the completion callbacks, once.
  void complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1;
    auto callbacks = std::move(completed_);
    for (auto& c : callbacks)
      c();
  }
  void onCompleted(std::function<void()> callback) {
    if (done_) {
      callback();
    } else {
      completed_.push_back(std::move(callback));
    }
  }

 private:
  float progress_ = 0;
  bool done_ = false;
  std::vector<std::function<void()>> completed_;
};

}  // namespace eng
