#pragma once
// The hero's display when the scene has none: every call is a debug line, the result panel is
// never shown and the aura colours come from the default table.

#include "hero/HeroDisplay.h"

namespace hero {

class NullHeroDisplay final : public HeroDisplay {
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
  bool IsResultPanelShown() const override { return false; }
  eng::Color WeaponAuraColor(int index) const override;
  void SetPvPPlayerHP(int currentHP) override;
  void SetBossRenderTexture(bool isOn) override;
  void SetNamedRenderTexture(bool isOn, eng::GameObject* left, eng::GameObject* center,
                             eng::GameObject* right) override;
};

}  // namespace hero
