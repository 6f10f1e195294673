#pragma once
// Put on effect objects: each time the object is switched on it switches itself off (or is
// destroyed) `activeTime` seconds of game time later. A laser (lr_Lazer set) flashes wide,
// shakes the battle camera, hurts a hero standing in its beam once, and fades before it goes.
//
// Re-enabling before the switch-off replaces the pending one: the object goes `activeTime`
// after the latest switch-on. With isAutoDestroy the object is destroyed, whatever
// isAutoDeactive says.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/render/LineRenderer.h"

namespace hero {

class AutoDeactive : public eng::Cloneable<AutoDeactive> {
 public:
  static constexpr float kLaserWidth = 10;
  static constexpr float kLaserEndScale = 0.25f;
  static constexpr float kLaserFadeSeconds = 0.5f;
  static constexpr float kLaserRadius = 0.5f;
  static constexpr float kLaserReach = 0.5f;
  static constexpr float kLaserDamage = 1;

  bool isAutoDestroy = false;
  bool isAutoDeactive = true;
  float activeTime = 1;  // seconds of scaled time
  eng::Handle<eng::LineRenderer> lr_Lazer;
  eng::Handle<eng::GameObject> ts_LazerEnd;  // the laser's end cap

  AutoDeactive() = default;
  // A copy takes the settings; its laser parts are set again on the copy (they are its own
  // children in a template).
  AutoDeactive(const AutoDeactive& o)
      : eng::Cloneable<AutoDeactive>(o),
        isAutoDestroy(o.isAutoDestroy),
        isAutoDeactive(o.isAutoDeactive),
        activeTime(o.activeTime) {}

  // Switches the object off.
  void Deactive();
  // The laser's width factor (and, times kLaserEndScale / kLaserWidth, its end cap's scale)
  // after a fade frame: w + (0 - w) * clamp01(t * d * 30).
  static float FadeStep(float w, float t, float d);

 protected:
  void onEnable() override;

 private:
  eng::Sequence Laser();
  void SetEndScale(float s);
};

}  // namespace hero
