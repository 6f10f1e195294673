#pragma once
// What the hero shows through the display: hearts, button locks and cool-downs, skill gauges,
// enemy icons, the floor label, the demon gauge, the cut scene, the "GO" sign and the run
// results. The default forwards to UIManager (whose screens log at debug level until they
// exist); a component of the scene that implements this interface takes its place, so tests
// and the play driver can watch the calls.

#include <string>
#include <string_view>

#include "core/Skill.h"
#include "engine/core/Color.h"

namespace eng {
class Component;
class GameObject;
class World;
}  // namespace eng

namespace hero {

class HeroDisplay {
 public:
  virtual ~HeroDisplay() = default;

  // --- UIManager's run display ---------------------------------------------------------------
  virtual void SetHP(int currentHP, int maxHP) = 0;
  virtual void SetSkillButtonsEnable(bool enable, float time, bool resetCooltime,
                                     bool isWallHit) = 0;
  virtual void SetCooltimeDashButton(float time) = 0;
  virtual void SetCooltimeDeffenseButton(float time) = 0;
  virtual void AddSkillGage(core::SKILL skill, int bubbleCount, float gage, float maxGage) = 0;
  virtual void DisableSkillButton(core::SKILL skill) = 0;
  virtual void SetEnemyCount(bool isShow) = 0;
  virtual void SetFloorCount() = 0;
  virtual void SetDemonizationGauge(int current, int total) = 0;
  virtual void ShowResult(bool isComplete, int key) = 0;
  virtual void ShowPvPResult(bool isComplete) = 0;
  // UIManager.listResultChestNum emptied after a save-floor result.
  virtual void ClearResultChests() = 0;
  // UIManager.obj_GO.
  virtual void ShowGo(bool isShow) = 0;
  // UIManager.obj_BossCutScene with its two texts; hidden with isShow false.
  virtual void ShowCutScene(bool isShow, std::string_view title, std::string_view name) = 0;
  // The in-game result panel (UI_InGame.obj_Result) is shown: taps do not start the run.
  virtual bool IsResultPanelShown() const = 0;
  // UIManager.arrWeaponAuraColor[index], 13 colours by enchant band.
  virtual eng::Color WeaponAuraColor(int index) const = 0;

  // --- Other screens -------------------------------------------------------------------------
  // UI_InGame_PvP.SetPlayerHP.
  virtual void SetPvPPlayerHP(int currentHP) = 0;
  // UI_WorldMap.SetBossRenderTexture.
  virtual void SetBossRenderTexture(bool isOn) = 0;
  // UI_WorldMap.SetNamedRenderTexture with the preview copies (none where absent).
  virtual void SetNamedRenderTexture(bool isOn, eng::GameObject* left, eng::GameObject* center,
                                     eng::GameObject* right) = 0;
};

// The display in effect for `world`: a scene component implementing HeroDisplay, else the
// forwarder to UIManager. Never null.
HeroDisplay& heroDisplay(const eng::World& world);

}  // namespace hero
