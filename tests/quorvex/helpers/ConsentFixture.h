#pragma once
// The consent flow headless: a fake clock, an in-memory store, the UI system with scripted
// taps, the ad layer over a recording network, and the device region chosen by the test.

#include <memory>
#include <string>
#include <vector>

#include "Permission/GDPRActive.h"
#include "Permission/PermissionManager.h"
#include "Settings/SdkSettings.h"
#include "engine/http/UrlOpener.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UiSystem.h"
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediation.h"
#include "quorvex/helpers/AdTestFixture.h"
#include "quorvex/helpers/FakeAdNetwork.h"

namespace testutil {

class ConsentFixture : public AdTestFixture {
 protected:
  ConsentFixture() : input(t.world()), ui(t.world()) {
    Quorvex::SdkSettings::instance().permissionUrls = Quorvex::SdkSettings{}.permissionUrls;
    t.engine().addService(input);
    t.engine().addService(ui);
    input.addSource(script);
    script.setLocator([this](eng::World&, std::string_view name) { return ui.locate(name); });
    t.world().setService<eng::http::UrlOpener>(&links);
    auto n = std::make_unique<FakeAdNetwork>(&t.clock());
    net = n.get();
    Quorvex::Platform::Advertisement::MaxMediation::InjectDependency(t.world(), std::move(n));
    net->clearCalls();
    Quorvex::GDPRActive::Reset();
  }
  ~ConsentFixture() override {
    t.world().setService<eng::http::UrlOpener>(nullptr);
    input.removeSource(script);
    t.engine().removeService(ui);
    t.engine().removeService(input);
    Quorvex::GDPRActive::Reset();
  }

  void region(const std::string& code) {
    t.world().device().region = code;
    Quorvex::GDPRActive::Reset();
  }
  void screen(int width, int height) {
    t.world().device().screenWidth = width;
    t.world().device().screenHeight = height;
    ui.setScreenSize(width, height);
  }
  Quorvex::PermissionManager& manager() { return Quorvex::PermissionManager::Instance(t.world()); }
  // Taps a UI object by name through the pointer input and lets the click land.
  void tap(const std::string& name) {
    script.tapObject(name);
    t.step(3);
  }
  // The ad network's consent calls so far ("setHasUserConsent(false)", "setDoNotSell(true)").
  std::vector<std::string> privacyCalls() const {
    std::vector<std::string> out;
    for (const std::string& c : net->callTexts())
      if (c.rfind("setHasUserConsent", 0) == 0 || c.rfind("setDoNotSell", 0) == 0) out.push_back(c);
    return out;
  }

  eng::InputService input;
  eng::ui::UiSystem ui;
  eng::ScriptedInput script;
  eng::http::RecordingUrlOpener links;
  FakeAdNetwork* net = nullptr;
};

}  // namespace testutil
