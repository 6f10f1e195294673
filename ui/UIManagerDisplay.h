#pragma once
// The hero's display through UIManager: its run-display operations where UIManager has them,
// and a debug line for the screens that do not exist yet. A component of scene "Main", so the
// hero finds it as the scene's display.

#include "engine/core/Component.h"
#include "hero/HeroDisplay.h"

namespace ui {

class UIManagerDisplay final : public eng::Component, public hero::HeroDisplay {
 public:
  void SetHP(int currentHP, int maxHP) override;
  void SetSkillButtonsEnable(bool enable, float time, bool resetCooltime, bool isWallHit) override;
  void SetCooltimeDashButton(float time) override;
  void SetCooltimeDeffenseButton(float time) override;
  void AddSkillGage(core::SKILL skill, int bubbleCount, float gage, float maxGage) override;
  void DisableSkillButton(core::SKILL skill) override;
  void ChargeSkillButton(core::SKILL skill) override;
  void SetEnemyCount(bool isShow) override;
  void SetFloorCount() override;
  void SetDemonizationGauge(int current, int total) override;
  void ShowResult(bool isComplete, int key) override;
  void ShowPvPResult(bool isComplete) override;
  void ClearResultChests() override;
  void ShowGo(bool isShow) override;
  void ShowCutScene(bool isShow, std::string_view title, std::string_view name) override;
  bool IsResultPanelShown() const override;
  eng::Color WeaponAuraColor(int index) const override;
  void SetPvPPlayerHP(int currentHP) override;
  void SetBossRenderTexture(bool isOn) override;
  void SetNamedRenderTexture(bool isOn, eng::GameObject* left, eng::GameObject* center,
                             eng::GameObject* right) override;
};

}  // namespace ui
