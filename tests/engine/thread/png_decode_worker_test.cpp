// Pictures decoded on the decode worker: each job ends done with its picture or its reason,
// in any number, and a worker destroyed with jobs in hand finishes them first.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/image/Png.h"
#include "engine/image/PngDecodeWorker.h"

namespace {

// The shade fills all four channels, alpha included. The cast comes first so that the product is
// computed in size_t.
eng::RgbaImage picture(int w, int h, std::uint8_t shade) {
  eng::RgbaImage img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<std::size_t>(w) * h * 4, shade);
  return img;
}

// Polls for at most ten seconds, so a stuck job fails the test instead of hanging it. The last
// done() call still counts a job that finishes right at the limit.
bool waitDone(const eng::png::DecodeJob& job) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!job.done() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return job.done();
}

TEST(PngDecodeWorker, JobsEndWithTheirPictureOrTheirReason) {
  eng::png::DecodeWorker worker;
  std::vector<std::shared_ptr<eng::png::DecodeJob>> jobs;
  // Widths 40 to 43 and shades 0 to 3 make each picture different, so a result handed to the wrong
  // job shows up.
  for (int i = 0; i < 4; ++i)
    jobs.push_back(
        worker.decode(*eng::png::encode(picture(40 + i, 30, static_cast<std::uint8_t>(i)))));
  auto broken = worker.decode("\x89PNG not a picture");
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(waitDone(*jobs[static_cast<std::size_t>(i)]));
    const auto img = jobs[static_cast<std::size_t>(i)]->take();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 40 + i);
    EXPECT_EQ(img->rgba, picture(40 + i, 30, static_cast<std::uint8_t>(i)).rgba);
  }
  ASSERT_TRUE(waitDone(*broken));
  // A failed job still becomes done; it has no picture to take and gives its reason in why().
  EXPECT_FALSE(broken->take());
  EXPECT_FALSE(broken->why().empty());
}

TEST(PngDecodeWorker, DestructionFinishesTheJobsHandedOver) {
  std::shared_ptr<eng::png::DecodeJob> job;
  {
    eng::png::DecodeWorker worker;
    job = worker.decode(*eng::png::encode(picture(300, 300, 7)));
  }
  // No waiting is needed, because the worker's destructor has finished the job. The shared pointer
  // keeps the result alive after the worker is gone.
  EXPECT_TRUE(job->done());
  EXPECT_TRUE(job->take());
}

}  // namespace
