#pragma once
// Mixin for components that receive the events of the animator on their object:
//
//   class Body : public eng::Component, public eng::AnimationEventReceiver {
//     void bindAnimationEvents(eng::AnimationEventTable& t) override {
//       t.on("Attack", [this] { attack(); });
//       t.onFloat("SetMoveSpeed", [this](float s) { speed = s; });
//     }
//   };

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/anim/AnimationEvent.h"

namespace eng {

class AnimationEventTable {
 public:
  void on(std::string name, std::function<void()> fn);
  void onFloat(std::string name, std::function<void(float)> fn);
  void onInt(std::string name, std::function<void(int)> fn);
  void onText(std::string name, std::function<void(std::string_view)> fn);
  // Runs the operation named like the event with the argument it takes; false when none is.
  bool call(const AnimationEvent& e) const;

 private:
  using Operation = std::variant<std::function<void()>, std::function<void(float)>,
                                 std::function<void(int)>, std::function<void(std::string_view)>>;
  std::map<std::string, Operation, std::less<>> operations_;
};

class AnimationEventReceiver {
 public:
  AnimationEventReceiver() = default;
  // The operations capture their component: a copy binds its own.
  AnimationEventReceiver(const AnimationEventReceiver&) {}
  AnimationEventReceiver& operator=(const AnimationEventReceiver&) { return *this; }
  virtual ~AnimationEventReceiver();

  // False when this receiver has no operation of that name.
  bool receiveAnimationEvent(const AnimationEvent& e);

 protected:
  // Called once, before the first event reaches this component.
  virtual void bindAnimationEvents(AnimationEventTable& table) = 0;

 private:
  std::unique_ptr<AnimationEventTable> table_;
};

}  // namespace eng
