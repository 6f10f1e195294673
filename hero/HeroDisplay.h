#pragma once
// What the hero shows through the display: hearts, button locks and cool-downs, skill gauges,
// enemy icons, the floor label, the demon gauge, the cut scene, the "GO" sign and the run
// results. The user interface implements it with a component of the scene; so do tests, to
// watch the calls. A front display (the play driver) stands in front of the scene's own and
// passes the calls on. Without any, the hero's null display logs each call at debug level.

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

  // --- The run display -----------------------------------------------------------------------
  virtual void SetHP(int currentHP, int maxHP) = 0;
  virtual void SetSkillButtonsEnable(bool enable, float time, bool resetCooltime,
                                     bool isWallHit) = 0;
  virtual void SetCooltimeDashButton(float time) = 0;
  virtual void SetCooltimeDeffenseButton(float time) = 0;
  virtual void AddSkillGage(core::SKILL skill, int bubbleCount, float gage, float maxGage) = 0;
  virtual void DisableSkillButton(core::SKILL skill) = 0;
  // A cast kept its bubbles: the slot's button flashes its charge again.
  virtual void ChargeSkillButton(core::SKILL skill) = 0;
  virtual void SetEnemyCount(bool isShow) = 0;
  virtual void SetFloorCount() = 0;
  virtual void SetDemonizationGauge(int current, int total) = 0;
  virtual void ShowResult(bool isComplete, int key) = 0;
  virtual void ShowPvPResult(bool isComplete) = 0;
  // After a save-floor result the run's chests start over: the result screen drops its list.
  virtual void ClearResultChests() = 0;
  // The "GO" sign.
  virtual void ShowGo(bool isShow) = 0;
  // The boss cut scene with its two texts; hidden with isShow false.
  virtual void ShowCutScene(bool isShow, std::string_view title, std::string_view name) = 0;
  // The in-game result panel is shown: taps do not start the run.
  virtual bool IsResultPanelShown() const = 0;
  // The weapon aura colour of an enchant band (0..12; outside it the nearest).
  virtual eng::Color WeaponAuraColor(int index) const = 0;

  // --- Other screens -------------------------------------------------------------------------
  // The PvP screen's hearts of the player.
  virtual void SetPvPPlayerHP(int currentHP) = 0;
  // The world map's boss preview.
  virtual void SetBossRenderTexture(bool isOn) = 0;
  // The world map's elite preview with the preview copies (none where absent).
  virtual void SetNamedRenderTexture(bool isOn, eng::GameObject* left, eng::GameObject* center,
                                     eng::GameObject* right) = 0;
};

// A display that stands in front of the scene's own and passes the calls on to it (the play
// driver): where the scene has one, the hero talks to it.
class FrontHeroDisplay : public HeroDisplay {};

// The scene's own display: the first component of `world` that implements HeroDisplay without
// standing in front (the user interface's, a test's recorder). Both null when there is none.
struct SceneDisplay {
  eng::Component* component = nullptr;
  HeroDisplay* display = nullptr;
};
SceneDisplay sceneHeroDisplay(const eng::World& world);

}  // namespace hero
