#pragma once
// Decodes PNG bytes on a worker thread of its own (started with the first picture), so that a
// large downloaded picture does not stall the frame it lands in. The owner polls each job from
// the main thread. Destruction finishes the jobs already handed over, then joins.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/image/Image.h"

namespace eng::thread {
class WorkerPool;
}

namespace eng::png {

class DecodeJob {
 public:
  bool done() const { return done_.load(std::memory_order_acquire); }
  // Once done (main thread): the picture, or nothing with why() saying what was wrong.
  std::optional<RgbaImage> take() { return std::move(image_); }
  const std::string& why() const { return why_; }

 private:
  friend class DecodeWorker;
  std::atomic<bool> done_{false};
  std::optional<RgbaImage> image_;
  std::string why_;
};

class DecodeWorker {
 public:
  DecodeWorker();
  ~DecodeWorker();
  DecodeWorker(const DecodeWorker&) = delete;
  DecodeWorker& operator=(const DecodeWorker&) = delete;

  std::shared_ptr<DecodeJob> decode(std::string bytes);

 private:
  std::unique_ptr<thread::WorkerPool> pool_;
};

}  // namespace eng::png
