/*
 * Runs png::decode on a one-thread pool; the caller and the queued task share ownership of the
 * DecodeJob that carries the result.
 */
#include "engine/image/PngDecodeWorker.h"

#include "engine/image/Png.h"
#include "engine/thread/WorkerPool.h"

namespace eng::png {

DecodeWorker::DecodeWorker() : pool_(std::make_unique<thread::WorkerPool>(1, "picture decoding")) {}

DecodeWorker::~DecodeWorker() = default;

std::shared_ptr<DecodeJob> DecodeWorker::decode(std::string bytes) {
  auto job = std::make_shared<DecodeJob>();
  pool_->post([job, bytes = std::move(bytes)] {
    job->image_ = png::decode(bytes, &job->why_);
    // Stored last, with release order, so whoever sees done() also sees image_ and why_.
    job->done_.store(true, std::memory_order_release);
  });
  return job;
}

}  // namespace eng::png
