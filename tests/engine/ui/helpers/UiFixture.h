#pragma once
// A headless world with input and UI events, a canvas at 720 x 1280 and a few test sprites.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/render/ArtLibrary.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui::testing {

struct UiFixture : ::testing::Test {
  eng::testing::TestEngine t;
  InputService input{t.world()};
  UiSystem ui{t.world()};
  ArtLibrary art;
  GameObject* canvas = nullptr;

  UiFixture() {
    t.world().setService<ArtLibrary>(&art);
    // Left half opaque, right half clear: for alpha hit tests.
    eng::Image half(10, 10, 0);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 5; ++x)
        half.setPixel(x, y, 0xFFFFFFFFu);
    art.addSprite("half", half);
    t.engine().addService(input);
    t.engine().addService(ui);
    canvas = &t.world().createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
  }
  ~UiFixture() override {
    t.engine().removeService(ui);
    t.engine().removeService(input);
    t.world().setService<ArtLibrary>(nullptr);
  }

  // A widget at a canvas position (bottom-left origin) of a size.
  GameObject& widget(const char* name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = t.world().createObject(name, parent ? parent : canvas);
    o.addComponent<RectTransform>().place({0, 0}, center, size);
    return o;
  }
  // The pointer events happen in the next frame's input phase.
  void press(Vec2 p, int id = 0) {
    pending_.push_back([=](Input& in) { in.press(id, p); });
  }
  void move(Vec2 p, int id = 0) {
    pending_.push_back([=](Input& in) { in.move(id, p); });
  }
  void release(Vec2 p, int id = 0) {
    pending_.push_back([=](Input& in) { in.release(id, p); });
  }
  void inject(std::function<void(Input&)> fn) { pending_.push_back(std::move(fn)); }
  void frame() {
    feeder_.actions = std::move(pending_);
    pending_.clear();
    t.step();
  }
  void tap(Vec2 p) {
    press(p);
    release(p);
    frame();
  }

 private:
  struct Feeder final : InputSource {
    std::vector<std::function<void(Input&)>> actions;
    void poll(Input& in, World&) override {
      for (auto& a : actions)
        a(in);
      actions.clear();
    }
  };
  Feeder feeder_;
  std::vector<std::function<void(Input&)>> pending_;

 public:
  void SetUp() override { input.addSource(feeder_); }
  void TearDown() override { input.removeSource(feeder_); }
};

}  // namespace eng::ui::testing
