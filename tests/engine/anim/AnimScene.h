/*
 * Builds animated objects from JSON definitions and records what their animators do. A test calls
 * animated() for an object whose animator runs the parsed controller, adds a recording component
 * if it needs one, then advances time, through anim() for a single animator or through te for the
 * whole world. One recorder keeps the last colour and sprite name written to it; the other appends
 * a line per event to a journal that the fixture owns.
 */
#pragma once
// A headless engine and small helpers for the animation tests.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ColorTarget.h"
#include "engine/anim/SpriteTarget.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

namespace testutil {

inline std::shared_ptr<const eng::AnimatorController> controllerFrom(const char* json) {
  auto c = eng::AnimatorController::fromJson(eng::Json::parse(json), "test");
  // A refused definition marks the test as failed and shows its JSON, but the null pointer is
  // still returned to the caller.
  EXPECT_TRUE(c) << json;
  return c;
}

// A stand-in for a sprite: a colour and a sprite name.
class FakeSprite : public eng::Component, public eng::ColorTarget, public eng::SpriteTarget {
 public:
  eng::Color color;
  std::string sprite;
  eng::Color animatedColor() const override { return color; }
  void setAnimatedColor(eng::Color c) override { color = c; }
  void setAnimatedSprite(std::string_view s) override { sprite = std::string(s); }
};

// Receives "Step", "Speed(float)", "Count(int)" and "Say(text)", noting each call.
class EventLog : public eng::Component, public eng::AnimationEventReceiver {
 public:
  explicit EventLog(std::vector<std::string>& journal) : journal_(&journal) {}

 protected:
  void bindAnimationEvents(eng::AnimationEventTable& t) override {
    t.on("Step", [this] { journal_->push_back(name() + " Step"); });
    t.onFloat("Speed", [this](float v) { journal_->push_back(name() + " Speed " + fmt(v)); });
    t.onInt("Count",
            [this](int v) { journal_->push_back(name() + " Count " + std::to_string(v)); });
    t.onText("Say", [this](std::string_view v) {
      journal_->push_back(name() + " Say " + std::string(v));
    });
  }

 private:
  // Cut to whole hundredths so that the text is easy to compare: 1.5 becomes "150".
  static std::string fmt(float v) { return std::to_string(static_cast<int>(v * 100)); }
  // Not owned: the vector must outlive the calls made through this log.
  std::vector<std::string>* journal_;
};

class AnimScene : public ::testing::Test {
 protected:
  eng::World& world() { return te.world(); }
  eng::GameObject& animated(const char* json, const char* name = "Fighter") {
    eng::GameObject& o = world().createObject(name);
    o.addComponent<eng::Animator>(controllerFrom(json));
    return o;
  }
  static eng::Animator& anim(eng::GameObject& o) {
    auto* a = o.getComponent<eng::Animator>();
    // Throwing ends the test with the object's name in the message, where a null reference would
    // be undefined behaviour.
    if (!a) throw std::logic_error("no animator on " + o.name());
    return *a;
  }

  eng::testing::TestEngine te;
  std::vector<std::string> journal;
};

}  // namespace testutil
