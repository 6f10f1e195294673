#pragma once
// A headless engine with an HTTP client and in-memory preferences, the SDK settings pointed at
// a scripted backend on 127.0.0.1, a temporary data folder and the SDK's shared state reset.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "Promotion/PromotionData.h"
#include "Session/SessionLifeCycle.h"
#include "Session/UUIDLoader.h"
#include "Settings/SdkSettings.h"
#include "Tracking/TrackingEventBridge.h"
#include "engine/http/HttpClient.h"
#include "engine/http/helpers/WindowPacedHttp.h"
#include "engine/testing/Harness.h"
#include "quorvex/helpers/ScriptedBackend.h"

namespace fttest {

inline void resetSdkState() {
  Quorvex::UUIDLoader::uuid.clear();
  Quorvex::UUIDLoader::advertisingId.clear();
  Quorvex::UUIDLoader::isTrackingEnabled = false;
  Quorvex::PromotionData::clear();
  Quorvex::TrackingEventBridge::handlers = {};
}

class SdkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Quorvex::SdkSettings::instance();
    static int serial = 0;
    dataDir_ = std::filesystem::temp_directory_path() /
               ("ft-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(dataDir_);
    auto& s = Quorvex::SdkSettings::instance();
    s = Quorvex::SdkSettings{};
    s.host = backend_.host();
    s.gameId = 5;
    s.dataFolder = dataDir_;
    resetSdkState();
    engine_ = std::make_unique<eng::testing::TestEngine>();
    engine_->engine().addService(http_);
    engine_->world().setHttp(&http_);
    engine_->world().device().region = "de";
  }
  void TearDown() override {
    engine_.reset();
    EXPECT_EQ(Quorvex::SessionLifeCycle::instance, nullptr);
    resetSdkState();
    Quorvex::SdkSettings::instance() = saved_;
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  eng::testing::TestEngine& te() { return *engine_; }
  eng::World& world() { return engine_->world(); }
  eng::PrefStore& prefs() { return engine_->prefs(); }

  // Steps frames until `done` or 10 s of real time; true when done.
  bool pump(const std::function<bool()>& done,
            std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return pumpUntil([&] { engine_->step(); }, done, limit);
  }
  // Steps until the backend has seen `n` requests and the client has nothing left to do.
  bool pumpRequests(std::size_t n) {
    return pump([&] { return backend_.targets().size() >= n && http_.activeCount() == 0; });
  }
  // Drives the client as a window does: frames run on while a reply is on its way (headless
  // frames wait for it). For what happens to a request still in flight.
  void paceLikeAWindow() {
    engine_->engine().removeService(http_);
    windowPaced_ = std::make_unique<WindowPacedHttp>(http_);
    engine_->engine().addService(*windowPaced_);
  }
  // Steps a few frames so that anything queued would have gone out.
  void settle() {
    pump([&] { return http_.activeCount() == 0; });
    engine_->step(3);
  }

  ScriptedBackend backend_;
  eng::http::HttpClient http_;
  std::unique_ptr<WindowPacedHttp> windowPaced_;
  std::filesystem::path dataDir_;
  std::unique_ptr<eng::testing::TestEngine> engine_;
  Quorvex::SdkSettings saved_;
};

}  // namespace fttest
