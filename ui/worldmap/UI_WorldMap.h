#pragma once
// The lobby screen where a climb begins: the five towers (open once the previous tower's boss
// is beaten), and for the chosen one its name, a preview of its boss, the start floors reached,
// the boss's cool-down after its last kill and a track of five floor rewards. Built from
// data/ui/worldmap.json; the boss previews stand in the world, seen by camera_RT_Boss, whose
// picture the panel and the hero's boss cut scene show.

#include <array>
#include <set>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/util/DateTime.h"
#include "ui/Screen.h"
#include "ui/worldmap/TowerRewards.h"

namespace eng {
class Camera;
}

namespace ui {

class UI_WorldMap : public Screen {
 public:
  static constexpr int kSortingOrder = 25;
  static constexpr int kFloorButtons = 11;
  static constexpr const char* kBossTexture = "rt_Boss";

  eng::Handle<eng::Camera> camera_RT_Boss;
  std::array<eng::Handle<eng::GameObject>, 5> arrObj_BossCharacter;
  // [0] a locked floor button's text, [1] an open one's.
  std::array<eng::Color, 2> arrColor_FloorButtonText{eng::Color{0.55f, 0.55f, 0.6f, 1},
                                                     eng::Color::white()};
  std::string sprite_Reward_Armor = "icon_armor", sprite_Reward_Shield = "icon_shield",
              sprite_Reward_GoldSkull = "skull_gold", sprite_Reward_Skull = "skull",
              sprite_Reward_Soul = "soul", sprite_Reward_Weapon = "icon_sword",
              sprite_Reward_Weapon_High = "chest_sword";
  TowerRewardTable arrTowerReward = DefaultTowerRewards();
  int selectedTowerNum = 0;
  int floorNum = 0;

  // Makes the boss previews and their camera in the world (once).
  void BuildPreviews();
  // Shows the previews' picture in `widget` too (the hero's boss cut scene).
  void ShowPreviewIn(eng::GameObject& widget);

  void ShowTower(int towerNum);
  void Click_SelectFloorButton(int num);
  void Click_TowerReward(int num);
  void GoToTower();
  void SetRewardGuage();
  // The hero's floor entry: the current tower's boss, or the given elites, in the preview.
  void SetBossRenderTexture(bool isEnable);
  void SetNamedRenderTexture(bool isEnable, eng::GameObject* left, eng::GameObject* center,
                             eng::GameObject* right);
  // The lobby's world map button and the back button (the map's panel is panel_Worldmap;
  // showing or hiding it any way runs the screen's shown and hidden steps).
  void Open();
  void Close();
  void OnShown();
  void OnHidden();
  // The chosen tower's panel, closed (the back key's first step).
  void CloseTower();

 protected:
  void onBuilt(const LayoutDef& def) override;

 private:
  eng::Sequence Cooltime(eng::DateTime killed);
  void setPreviewTint(float tint);
  void grant(const TowerReward& reward);
  void show(std::string_view name, bool isShow);
  void setText(std::string_view name, const std::string& text);
  bool shownPanel() const;
  void logOnce(const std::string& what);
  const std::string& rewardSprite(TOWER_REWARD type) const;

  eng::Handle<eng::GameObject> previews_;
  eng::SequenceHandle cooltime_;
  std::set<std::string> logged_;
};

}  // namespace ui
