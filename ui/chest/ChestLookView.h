#pragma once
// Our drawing of a chest on the chest panel: a box and a lid, tinted by kind and tower. The
// chest's position is kept in chest units on its Transform (where ChestReward moves it); the
// view draws the forward axis as up and smaller, nearer chests over farther ones. Between
// rewards the lid jumps; after the last one the two halves fly apart and fade.

#include <string>

#include "core/rewards/ChestLook.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace ui::chest {

class ChestLookView : public eng::Component, public core::ChestLook {
 public:
  static constexpr float kPixelsPerUnit = 110;  // chest units to canvas units, across
  static constexpr float kForwardRise = 60;     // canvas units up per unit of depth
  static constexpr float kDepthShrink = 0.22f;  // scale lost per unit of depth

  ChestLookView(std::string boxSprite, std::string lidSprite, eng::Color tint);

  void SetOpenTrigger(int variant) override;
  void BreakApart() override;
  bool broken() const { return broken_; }
  const std::string& lastTrigger() const { return trigger_; }

  // The scale a chest at `depth` is drawn with.
  static float ScaleAt(float depth);

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  eng::Sequence Jump();
  eng::Sequence FlyApart();

  std::string boxSprite_, lidSprite_;
  eng::Color tint_;
  eng::Handle<eng::GameObject> box_, lid_;
  std::string trigger_;
  bool broken_ = false;
  eng::SequenceHandle anim_;
};

}  // namespace ui::chest
