#pragma once
// The PvP match display: both fighters' hearts and both kill gauges, with the animations the
// floor exchange triggers. The hero reaches it through its display (SetPvPPlayerHP), the
// opponent and the floors through core::PvPDisplay.

#include <string>
#include <vector>

#include "core/interfaces/PvPDisplay.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace ui {

class UI_InGame_PvP : public eng::Component, public core::PvPDisplay {
 public:
  std::vector<eng::Handle<eng::GameObject>> arrObj_Player_HP, arrObj_AI_HP;
  eng::Handle<eng::GameObject> image_Player_Guage, image_AI_Guage;
  eng::Handle<eng::GameObject> obj_InGamePvP;  // the whole display, shown for a match
  // The gauges' pips: pip i is lit while i < fill x 10.
  std::vector<eng::Handle<eng::GameObject>> arrObj_Player_Guage, arrObj_AI_Guage;

  // What it shows, for the widgets and for tests.
  int playerHP = 0, aiHP = 0;
  float playerGauge = 0, aiGauge = 0;                // fills 0..1
  int spawnsOnPlayerFloor = 0, spawnsOnAIFloor = 0;  // "Spawn" triggers
  int namedIconBounces = 0;                          // "BBoing" triggers

  void SetPlayerHP(int hp);
  void SetAIHP(int hp) override;
  void SetGuage(bool isAI, float current, float max) override;
  void ShowNamedSent(bool onAIFloor) override;
  // A gauge's fill: current / max, and full when current is 0.
  static float GaugeFill(float current, float max);

 private:
  static void showHearts(const std::vector<eng::Handle<eng::GameObject>>& hearts, int hp);
  static void fill(const std::vector<eng::Handle<eng::GameObject>>& pips, float amount);

 protected:
  void onStart() override;
};

}  // namespace ui
