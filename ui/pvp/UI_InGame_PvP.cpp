/*
 * Shows a PvP match by switching objects on and off, one for each heart and gauge pip. The
 * match-start event raises the display with both gauges empty; after that, callers push in hit
 * points, gauge values and floor events. The latest values stay in public fields.
 */
#include "ui/pvp/UI_InGame_PvP.h"

#include <algorithm>

#include "core/GameManager.h"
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

void UI_InGame_PvP::fill(const std::vector<eng::Handle<eng::GameObject>>& pips, float amount) {
  // Adding 0.5 before the cut rounds to the nearest pip: with 10 pips, 0.25 gives 3.0 and lights
  // 3.
  const int lit = static_cast<int>(amount * static_cast<float>(pips.size()) + 0.5f);
  for (std::size_t i = 0; i < pips.size(); ++i)
    if (eng::GameObject* p = pips[i].get()) p->setActive(static_cast<int>(i) < lit);
}

void UI_InGame_PvP::onStart() {
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) return;
  gm->event_PvPGameStart.add(*this, [this] {
    if (eng::GameObject* o = obj_InGamePvP.get()) o->setActive(true);
    // Emptied through fill directly, because SetGuage with current 0 would light the whole gauge.
    fill(arrObj_Player_Guage, 0);
    fill(arrObj_AI_Guage, 0);
  });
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
  fill(isAI ? arrObj_AI_Guage : arrObj_Player_Guage, f);
}

void UI_InGame_PvP::ShowNamedSent(bool onAIFloor) {
  ++(onAIFloor ? spawnsOnAIFloor : spawnsOnPlayerFloor);
  ++namedIconBounces;
}

}  // namespace ui
