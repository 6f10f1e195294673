#pragma once
// The numbers that balance the game. Read through DataManager::instance() at the moment a
// value is needed. The construction defaults are overwritten by the tuning data of the scene
// (data/tuning/DataManager.json).
//
// Arrays per charge stage hold stages 1, 2, 3 (element stage - 1). Per-tower arrays are read
// through perTower(), which reads an index past the end as the last entry (with a warning):
// the enemy tables need entries for towers 0..4 and the PvP index 5, the boss table for 0..4.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ManagerInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Json.h"

namespace core {

class DataManager : public eng::Component {
 public:
  static constexpr std::size_t kEnemyTableLength = 6;  // towers 0..4 and the PvP index 5
  static constexpr std::size_t kBossTableLength = 5;   // towers 0..4
  static constexpr std::size_t kStageCount = 3;
  static constexpr std::size_t kGradeFactorLength = 4;  // NORMAL .. HELL (epic uses HELL)

  static DataManager* instance() { return instance_.get(); }

  std::vector<float> ENEMY_BASE_HP{1, 300, 2000};
  std::vector<float> ENEMY_GROW_HP_BY_FLOOR{2, 12, 30};
  std::vector<float> ENEMY_GROW_HP_BY_FLOOR_FACTOR{0.1f, 0.1f, 0.1f, 0.15f};
  float NAMED_HP_FACTOR_PRIEST = 5;
  float NAMED_HP_FACTOR_GOLAM = 15;
  float NAMED_HP_FACTOR_ASSASSIN = 5;
  float NAMED_HP_FACTOR_CHEST = 5;
  float NAMED_HP_FACTOR_ARCHER = 5;
  float NAMED_HP_FACTOR_BOMBER = 5;
  float NAMED_HP_FACTOR_ARTLLERY = 5;
  float NAMED_HP_FACTOR_CHARGER = 5;
  float BOSS_TIME = 45;
  std::vector<float> BOSS_HP_FACTOR{225, 225, 225};
  std::vector<float> WEAPON_DAMAGE_GRADE_FACTOR{1, 1.2f, 1.4f, 1.6f};
  float WEAPON_MIN_DAMAGE_SWORD = 3;
  float WEAPON_MAX_DAMAGE_SWORD = 4.5f;
  float WEAPON_MIN_DAMAGE_CLAW = 1.2f;
  float WEAPON_MAX_DAMAGE_CLAW = 1.8f;
  float WEAPON_MIN_DAMAGE_SPEAR = 2;
  float WEAPON_MAX_DAMAGE_SPEAR = 3;
  float WEAPON_TOWER_FACTOR = 1.5f;
  float WEAPON_DESTROY_SPLIT_FACTOR = 3;
  std::vector<float> WEAPON_DESTROY_GRADE_FACTOR{0.5f, 1, 2, 5};
  float WEAPON_DESTROY_BIGHIT_RATE = 0.1f;
  float WEAPON_DESTROY_BIGHIT_FACTOR = 0.1f;
  float WEAPON_ENCHANT_ITEM_LEVEL_FACTOR = 1.02f;
  float WEAPON_ENCHANT_BIGHIT_RATE = 0.1f;
  float WEAPON_ENCHANT_BIGHIT_FACTOR = 1;
  std::vector<int> ARMOR_SKILL_CHARGE_COUNT{5, 5, 5};
  std::vector<float> ARMOR_SKILL_DAMAGE{2, 4, 6};
  float ARMOR_SKILL_DAMATA_FACTOR_SWORD = 1;
  float ARMOR_SKILL_DAMATA_FACTOR_CLAW = 2.5f;
  float ARMOR_SKILL_DAMATA_FACTOR_SPEAR = 1.5f;
  std::vector<int> SHIELD_SKILL_CHARGE_COUNT{5, 5, 5};
  std::vector<float> SHIELD_SKILL_TIME{3, 6, 9};
  std::vector<int> WEAPON_SKILL_CHARGE_COUNT_SWORD{20, 20, 20};
  std::vector<int> WEAPON_SKILL_CHARGE_COUNT_CLAW{40, 40, 40};
  std::vector<int> WEAPON_SKILL_CHARGE_COUNT_SPEAR{30, 30, 30};
  float WEAPON_SKILL_BUFF_SWORD_TIME = 15;
  std::vector<float> WEAPON_SKILL_BUFF_SWORD_DAMAGE{0.25f, 0.5f, 1.25f};
  std::vector<float> WEAPON_SKILL_BUFF_SWORD_CRITICAL{0.25f, 0.5f, 1};
  float WEAPON_SKILL_BUFF_CLAW_TIME = 15;
  std::vector<float> WEAPON_SKILL_BUFF_CLAW_DAMAGE{0.5f, 1, 2};
  float WEAPON_SKILL_BUFF_SPEAR_TIME = 15;
  std::vector<float> WEAPON_SKILL_BUFF_SPEAR_DAMAGE{0.25f, 0.5f, 1};
  std::vector<float> WEAPON_SKILL_BUFF_SPEAR_DISTANCE{1.5f, 1.75f, 2};
  std::vector<float> WEAPON_SKILL_ACTIVE1_SWORD_DAMAGE{3, 6, 12};
  std::vector<float> WEAPON_SKILL_ACTIVE1_CLAW_DAMAGE{6, 12, 24};
  std::vector<float> WEAPON_SKILL_ACTIVE1_SPEAR_DAMAGE{0.2f, 0.4f, 0.8f};
  std::vector<float> WEAPON_SKILL_ACTIVE1_SPEAR_SLOW{0.1f, 0.2f, 0.3f};
  std::vector<float> WEAPON_SKILL_ACTIVE2_SWORD_DAMAGE{10, 10, 10};
  std::vector<float> WEAPON_SKILL_ACTIVE2_CLAW_DAMAGE{20, 40, 80};
  std::vector<float> WEAPON_SKILL_ACTIVE2_SPEAR_DAMAGE{3, 6, 12};
  float PET_SINGLE_ATTACK_FACTOR = 1;
  float PET_SINGLE_ATTACK_COOLTIME = 3;
  float PET_MULTI_ATTACK_FACTOR = 0.3f;
  float PET_MULTI_ATTACK_COOLTIME = 5;

  // Takes the values of a tuning document (an object of field name to number or array).
  // A field the document lacks keeps its value; an unknown name, a value of the wrong kind
  // and an empty array are skipped with a warning. A table shorter than its expected length
  // is taken with a warning (reads past its end use the last entry). Returns whether the
  // document was clean.
  bool load(const eng::Json& doc);
  // load() of a data resource such as "tuning/DataManager"; false when it is missing.
  bool loadResource(std::string_view name);
  // The names load() knows, in declaration order.
  static std::vector<std::string_view> fieldNames();

  // table[index] for a per-tower table; an index outside the table reads the nearest end,
  // with one warning per table and index. An empty table reads 0.
  float perTower(const std::vector<float>& table, int index) const;

  float enemyBaseHp(int tower) const { return perTower(ENEMY_BASE_HP, tower); }
  float enemyGrowHpByFloor(int tower) const { return perTower(ENEMY_GROW_HP_BY_FLOOR, tower); }
  float enemyGrowHpByFloorFactor(int tower) const {
    return perTower(ENEMY_GROW_HP_BY_FLOOR_FACTOR, tower);
  }
  float bossHpFactor(int tower) const { return perTower(BOSS_HP_FACTOR, tower); }

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  std::string_view tableName(const std::vector<float>& table) const;

  static inline ManagerInstance<DataManager> instance_;
  mutable std::set<std::pair<const void*, int>> warned_;
};

}  // namespace core
