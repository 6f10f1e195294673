#pragma once
// The lobby's offer of one boss's package: an object standing in the world that glints from
// time to time, shows the time left of its day and opens the package popup when tapped (the
// UI system's world pick sends it the press and release). UIManager decides which offer
// shows; an offer whose day has ended hides itself.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace eng {
class Animator;
class TextMesh;
}  // namespace eng

namespace ui {

class BossPackage : public eng::Component {
 public:
  int bossPackageNum = 0;
  eng::Handle<eng::TextMesh> text_Time;
  eng::Handle<eng::Animator> animator;
  // Runs when the offer hides itself at the end of its day.
  std::function<void()> onEnded;

 protected:
  void onEnable() override;
  void onMessage(std::string_view message) override;

 private:
  eng::Sequence Glint();
  eng::Sequence CountDown();
  eng::SequenceHandle glint_, countDown_;
};

class BossPackagePopupAnimation : public eng::Component {
 public:
  eng::Handle<eng::Animator> animator;

 protected:
  void onEnable() override;

 private:
  eng::Sequence Glint();
  eng::SequenceHandle glint_;
};

}  // namespace ui
