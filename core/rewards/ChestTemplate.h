#pragma once
// The settings that make one kind of chest differ from another: what it may hold, the chances
// that decide what stays, and the ranges of the amounts. Defaults hold wherever a template
// sets nothing else.

#include <array>
#include <vector>

#include "core/items/ItemKinds.h"
#include "core/items/RewardType.h"
#include "core/items/WeaponData.h"

namespace core {

struct ChestTemplate {
  // The rewards the chest may hold, in the order they are handed out.
  std::vector<REWARD_TYPE> listType;
  std::vector<WeaponData> epicData;  // epic templates by tier
  WeaponData swordData{"SWORD_NAME_NORMAL_T0", WEAPON_TYPE::SWORD};
  WeaponData spearData{"SPEAR_NAME_NORMAL_T0", WEAPON_TYPE::SPEAR};
  WeaponData clawData{"CLAW_NAME_NORMAL_T0", WEAPON_TYPE::CLAW};
  float rate_EpicWeapon = 0;  // chance that a listed EPIC_WEAPON stays
  float rate_Shield = 0;      // chance that SHIELD rather than ARMOR stays when both are listed
  // Cumulative chances of 1, 2, 3, ... weapons.
  std::vector<float> listRate_WeaponCount;
  // Cumulative thresholds of HELL, LEGENDARY, UNIQUE; at or above the last: NORMAL.
  std::array<float, kCardGradeCount> arrRate_WeaponGrade{0.03f, 0.09f, 0.37f, 1.0f};
  std::array<float, kCardGradeCount> arrRate_ArmorAndShieldGrade{0.0f, 0.02f, 0.32f, 1.0f};
  float rate_GoldSkull = 0;  // chance that each listed GOLD_SKULL stays
  float rate_Key = 0.05f;    // base chance that a listed KEY stays
  int minSkull = 100, maxSkull = 200;
  int minGoldSkull = 1, maxGoldSkull = 20;
  std::array<float, kCardGradeCount> arrWeaponMinCriticalWithGrade{0.0f, 0.01f, 0.03f, 0.05f};
  std::array<float, kCardGradeCount> arrWeaponMaxCriticalWithGrade{0.02f, 0.04f, 0.07f, 0.1f};
};

}  // namespace core
