#include "ui/pvp/UI_InGame_PvP.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace ui {

float UI_InGame_PvP::GaugeFill(float current, float max) {
  if (current == 0 || max <= 0) return 1;
  return std::clamp(current / max, 0.0f, 1.0f);
}

void UI_InGame_PvP::showHearts(const std::vector<eng::Handle<eng::GameObject>>& hearts, int hp) {
  for (std::size_t i = 0; i < hearts.size(); ++i)
    if (eng::GameObject* h = hearts[i].get()) h->setActive(static_cast<int>(i) < hp);
}

void UI_InGame_PvP::fill(const eng::Handle<eng::GameObject>& gauge, float amount) {
  // The fill shows as the bar's width.
  if (eng::GameObject* g = gauge.get()) {
    const eng::Vec3 s = g->transform().localScale();
    g->transform().setLocalScale({amount, s.y, s.z});
  }
}

void UI_InGame_PvP::SetPlayerHP(int hp) {
  playerHP = hp;
  showHearts(arrObj_Player_HP, hp);
}

void UI_InGame_PvP::SetAIHP(int hp) {
  aiHP = hp;
  showHearts(arrObj_AI_HP, hp);
}

void UI_InGame_PvP::SetGuage(bool isAI, float current, float max) {
  const float f = GaugeFill(current, max);
  (isAI ? aiGauge : playerGauge) = f;
  fill(isAI ? image_AI_Guage : image_Player_Guage, f);
}

void UI_InGame_PvP::ShowNamedSent(bool onAIFloor) {
  ++(onAIFloor ? spawnsOnAIFloor : spawnsOnPlayerFloor);
  ++namedIconBounces;
}

}  // namespace ui
