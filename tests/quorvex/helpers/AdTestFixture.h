#pragma once
// A headless engine with the main-thread dispatcher, and a clean ad layer after each test.

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "quorvex.platform.advertisement/Runtime/ActionManager/ActionManager.h"
#include "quorvex.platform.advertisement/Runtime/AdCallbacks.h"
#include "quorvex.platform.advertisement/Runtime/AdManager.h"
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediationSettings.h"

namespace testutil {

class AdTestFixture : public ::testing::Test {
 protected:
  AdTestFixture() : dispatcher(&Quorvex::Utils::ActionManager::Instance(t.world())) {}
  ~AdTestFixture() override {
    Quorvex::Platform::Advertisement::AdManager::Shutdown();
    Quorvex::Platform::Advertisement::AdCallbacks::Clear();
    Quorvex::Platform::Advertisement::MaxMediationSettings::Reset();
  }

  bool queueEmpty() { return dispatcher->actionQueue().IsForegroundActionEmpty(); }
  // Steps frames until the foreground queue is empty (at most `maxFrames`).
  void drain(int maxFrames = 200) {
    for (int i = 0; i < maxFrames && !queueEmpty(); ++i)
      t.step();
  }

  eng::testing::TestEngine t;
  Quorvex::Utils::ActionManager* dispatcher;
};

}  // namespace testutil
