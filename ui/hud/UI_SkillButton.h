#pragma once
// A skill button of the heads-up display: the slot's charge bubbles (as many as the slot's
// item grade allows), three gauge rings filled one after the other, a lock for an item
// without a skill, and the "Charge" flash. It makes its own pictures under its object.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

namespace ui {

class UI_SkillButton : public eng::Component {
 public:
  enum class SKILLBUTTON { DASH = 0, DEFFENSE = 1, ATTACK = 2 };
  static constexpr int kBubbles = 5;  // the most a GOD item charges

  SKILLBUTTON type = SKILLBUTTON::DASH;
  int bubbleCount = 0;

  // Makes the pictures and follows the game starts; once, right after the button is added
  // (its object may still be switched off, when onCreate would wait).
  void Build();
  // Back to no charge: not interactable, empty gauges and bubbles, bubbles and lock by the
  // grade of the slot's equipped item.
  void Initialize();
  void SetBubbleAndGage(int count, float gage);
  void SetEnable(bool enable);
  void Charge();

  bool interactable() const;
  float gage(int index) const;
  bool bubbleShown(int index) const;
  bool bubbleFull(int index) const;
  bool lockShown() const;

 private:
  eng::ui::Button* button() const;
  eng::ui::Image* image(const std::vector<eng::Handle<eng::Component>>& list, int i) const;
  void cast();
  std::vector<eng::Handle<eng::Component>> gages_, bubbles_;
  eng::Handle<eng::GameObject> lock_;
};

}  // namespace ui
