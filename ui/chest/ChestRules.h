#pragma once
// The chest screen's rules as pure functions: which look a chest code takes, where each chest
// of the row stands, the open button's state and how each kind of reward is shown.

#include <optional>
#include <string>

#include "core/items/ChestCode.h"
#include "core/items/ItemKinds.h"
#include "core/items/RewardType.h"
#include "engine/core/Math.h"

namespace ui::chest {

// The template a code is laid out with: its kind and, for floor, high and boss chests, the
// tower whose look it takes.
struct TemplateChoice {
  core::ChestKind kind = core::ChestKind::FLOOR;
  int tower = 0;
};
// Nothing for a negative code other than -1 and -2.
std::optional<TemplateChoice> ChooseTemplate(int code);
// The tower index bounded to the looks there are (0..towerLooks - 1).
int BoundedTower(int tower, int towerLooks);

// Where chest `index` of the row stands: the front one before the opening spot (along its
// forward axis), the others along the waiting row (its forward and right axes).
struct Spots {
  eng::Vec3 open, standby;
  eng::Vec3 forward{0, 0, 1}, right{1, 0, 0};  // the waiting row's
  eng::Vec3 openForward{0, 0, 1};
};
eng::Vec3 SpotPosition(const Spots& spots, int index);

// The open button: locked without a chest ("NO_CHEST") or with a full weapon list
// ("INVENTORY_FULL").
struct OpenButtonState {
  bool enabled = false;
  std::string errorKey;  // language key shown under the button; empty when enabled
};
OpenButtonState OpenButtonFor(int chestCount, bool inventoryFull);
// The number of chests in a stored chest list: the pieces split on "|" minus one.
int ChestCountOf(const std::string& chestList);

// How a reward card is shown.
struct RewardLook {
  const char* trigger = "Open";  // the card's animation trigger
  float lockSeconds = 0.5f;      // how long the open button stays locked
  int frame = -1;                // index into the grade frames; -1: none
  int colorGrade = -1;           // index into the grade colours; -1: white
  bool highSound = false;        // "ui_reward_legendary_hell_item"
  bool effectColors = false;     // the level-up particles take the grade colour
  bool showLevelUp = false;      // obj_LevelUp shown at once
  bool gauge = false;            // the card gauge sequence runs
  bool iconTurned = false;       // the icon is drawn turned 45 degrees
};
// `grade` is the item's (ignored for currencies and keys).
RewardLook LookOf(core::REWARD_TYPE type, core::ITEM_GRADE grade);

// The card's level text: armour cards print "LV.{0}", everything else "Lv.{0}".
std::string RewardLevelText(core::REWARD_TYPE type, int level);

inline constexpr float kLongPressSeconds = 0.5f;
inline constexpr float kLongPressScale = 2;
inline constexpr float kShakeSeconds = 0.5f;
inline constexpr float kShakeRange = 0.2f;
// The hero figure's strike: how long it takes and how far (canvas units) it lunges.
inline constexpr float kStrikeSeconds = 0.3f;
inline constexpr float kStrikeReach = 30.0f;
inline constexpr float kSetUpStep = 0.05f;

}  // namespace ui::chest
