#pragma once
// What a PvP match shows besides the hero's own display: the opponent's hearts and both kill
// gauges with their animations. The match display implements it; the opponent and the floors
// find it in the world and skip the picture without one.

namespace core {

class PvPDisplay {
 public:
  virtual ~PvPDisplay() = default;
  // The opponent's hearts: heart i is shown exactly when i < hp.
  virtual void SetAIHP(int hp) = 0;
  // A kill gauge (the opponent's or the hero's): current / max, full when current is 0.
  virtual void SetGuage(bool isAI, float current, float max) = 0;
  // An elite goes to a floor (onAIFloor: the opponent's): that floor's spawn animation and the
  // elite icon's bounce.
  virtual void ShowNamedSent(bool onAIFloor) = 0;
};

}  // namespace core
