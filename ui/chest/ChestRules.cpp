/*
 * Turns plain values into the chest screen's decisions: a code into a kind and tower, a row index
 * into a position, the chest count and inventory state into the button's state, and a reward into
 * the settings of its card. The functions keep no state and touch no objects, so they can be
 * called in any order.
 */
#include "ui/chest/ChestRules.h"

#include <algorithm>

#include "engine/util/Format.h"

namespace ui::chest {

using core::ChestKind;
using core::ITEM_GRADE;
using core::REWARD_TYPE;

std::optional<TemplateChoice> ChooseTemplate(int code) {
  namespace c = core::chest;
  // The two box codes are negative themselves, so they must be matched before the test that
  // rejects the other negative codes.
  if (code == c::kShieldBox) return TemplateChoice{ChestKind::SHIELD_BOX, 0};
  if (code == c::kArmorBox) return TemplateChoice{ChestKind::ARMOR_BOX, 0};
  if (code < 0) return std::nullopt;
  // The bases are tested from the highest down. Turned round, a lower base would also catch the
  // codes of the kinds above it.
  if (code >= c::kHighWeaponBoxBase) return TemplateChoice{ChestKind::HIGH_WEAPON_BOX, 0};
  if (code >= c::kWeaponBoxBase) return TemplateChoice{ChestKind::WEAPON_BOX, 0};
  // Six codes in a row share a tower, so a boss code 13 above the base gives 13 / 6 = 2. The tower
  // is not bounded here; BoundedTower does that for the looks at hand.
  if (code >= c::kBossBase) return TemplateChoice{ChestKind::BOSS, (code - c::kBossBase) / 6};
  // A high chest's tower counts from 10000, as the code's level does.
  if (code >= c::kHighBase) return TemplateChoice{ChestKind::HIGH, (code - c::kHighBase) / 6};
  return TemplateChoice{ChestKind::FLOOR, code / 6};
}

int BoundedTower(int tower, int towerLooks) {
  // Clamping to an upper bound below the lower one is undefined, so an empty set of looks answers
  // 0 first. With 5 looks, tower 7 becomes 4.
  if (towerLooks <= 0) return 0;
  return std::clamp(tower, 0, towerLooks - 1);
}

eng::Vec3 SpotPosition(const Spots& spots, int index) {
  if (index <= 0) return spots.open + spots.openForward * -1.0f;
  // Index 1 stands right on the standby spot; index 3 stands 2 units behind it and 0.6 to the
  // right, so the row fans out.
  const float behind = static_cast<float>(index - 1);
  return spots.standby + spots.right * (0.3f * behind) + spots.forward * behind;
}

OpenButtonState OpenButtonFor(int chestCount, bool inventoryFull) {
  // An empty list is tested first, so with no chests and a full inventory the message is NO_CHEST.
  if (chestCount <= 0) return {false, "NO_CHEST"};
  if (inventoryFull) return {false, "INVENTORY_FULL"};
  return {true, ""};
}

int ChestCountOf(const std::string& chestList) {
  // Counts the bars, so "3|7|" holds 2 chests and an empty list 0.
  return static_cast<int>(std::count(chestList.begin(), chestList.end(), '|'));
}

RewardLook LookOf(REWARD_TYPE type, ITEM_GRADE grade) {
  RewardLook look;
  // Keeps the frame and colour indexes inside the grade tables even for a grade out of range.
  const int g = std::clamp(core::toInt(grade), 0, core::kItemGradeCount - 1);
  switch (type) {
    case REWARD_TYPE::WEAPON:
      look.trigger = g > core::toInt(ITEM_GRADE::UNIQUE) ? "OpenHigh" : "Open";
      look.frame = look.colorGrade = g;
      look.iconTurned = true;
      if (g >= core::toInt(ITEM_GRADE::LEGENDARY)) {
        look.lockSeconds = 1.5f;
        look.effectColors = look.highSound = true;
      }
      break;
    case REWARD_TYPE::EPIC_WEAPON:
      look.trigger = "OpenHigh";
      look.frame = look.colorGrade = g;
      look.iconTurned = true;
      look.lockSeconds = 1.5f;
      look.effectColors = look.highSound = true;
      break;
    case REWARD_TYPE::NORMAL_SKULL:
      look.trigger = "Open_Skull";
      look.frame = 0;
      break;
    case REWARD_TYPE::GOLD_SKULL:
      look.trigger = "Open_Skull";
      look.frame = 2;
      look.colorGrade = core::toInt(ITEM_GRADE::LEGENDARY);
      break;
    case REWARD_TYPE::SHIELD:
    case REWARD_TYPE::ARMOR:
      look.trigger = "Open_ShieldArmor";
      look.frame = look.colorGrade = g;
      // Longer than the card's gauge run of about 2.3 s (waits of 1.5 and 0.3 s, then 0.5 s of
      // movement), so the next opening doesn't cut it off.
      look.lockSeconds = 2.5f;
      look.gauge = true;
      look.highSound = g > core::toInt(ITEM_GRADE::UNIQUE);
      break;
    case REWARD_TYPE::KEY:
      // The frame stays at -1, so a key's card has no grade frame though its text is coloured.
      look.trigger = "OpenHigh";
      look.colorGrade = core::toInt(ITEM_GRADE::LEGENDARY);
      look.showLevelUp = true;
      break;
    default:
      break;
  }
  return look;
}

std::string RewardLevelText(REWARD_TYPE type, int level) {
  return eng::format(type == REWARD_TYPE::ARMOR ? "LV.{0}" : "Lv.{0}", level);
}

}  // namespace ui::chest
