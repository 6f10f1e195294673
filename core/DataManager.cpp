/*
 * Fills the tuning fields from a JSON document and answers table reads with any index. The list
 * kFields pairs each document key with a pointer to the member it sets; load() finds the key
 * there, checks the value's kind and writes through the pointer, while fieldNames() and
 * tableName() walk the same list. Values are applied one by one, so good ones stay even when
 * others are refused. Creation claims the shared instance and destruction releases it.
 */
#include "core/DataManager.h"

#include <array>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace core {
namespace {

using FloatField = float DataManager::*;
using FloatTable = std::vector<float> DataManager::*;
using IntTable = std::vector<int> DataManager::*;

// The alternative held by `member` decides which JSON kind load() accepts: a number, an array of
// numbers or an array of whole numbers. `length` stays 0 for single numbers.
struct Field {
  std::string_view name;
  std::variant<FloatField, FloatTable, IntTable> member;
  std::size_t length = 0;  // required entries of a table
};

constexpr std::size_t kEnemy = DataManager::kEnemyTableLength;
constexpr std::size_t kBoss = DataManager::kBossTableLength;
constexpr std::size_t kStages = DataManager::kStageCount;
constexpr std::size_t kGrades = DataManager::kGradeFactorLength;

// The field name is the key of the tuning document.
#define FT_TUNING(name, ...)               \
  Field {                                  \
#name, &DataManager::name, __VA_ARGS__ \
  }

// A member missing from this list cannot be loaded: its key would count as unknown. The order here
// is the order fieldNames() returns.
const auto kFields = std::to_array<Field>({
    FT_TUNING(ENEMY_BASE_HP, kEnemy),
    FT_TUNING(ENEMY_GROW_HP_BY_FLOOR, kEnemy),
    FT_TUNING(ENEMY_GROW_HP_BY_FLOOR_FACTOR, kEnemy),
    FT_TUNING(NAMED_HP_FACTOR_PRIEST),
    FT_TUNING(NAMED_HP_FACTOR_GOLAM),
    FT_TUNING(NAMED_HP_FACTOR_ASSASSIN),
    FT_TUNING(NAMED_HP_FACTOR_CHEST),
    FT_TUNING(NAMED_HP_FACTOR_ARCHER),
    FT_TUNING(NAMED_HP_FACTOR_BOMBER),
    FT_TUNING(NAMED_HP_FACTOR_ARTLLERY),
    FT_TUNING(NAMED_HP_FACTOR_CHARGER),
    FT_TUNING(BOSS_TIME),
    FT_TUNING(BOSS_HP_FACTOR, kBoss),
    FT_TUNING(WEAPON_DAMAGE_GRADE_FACTOR, kGrades),
    FT_TUNING(WEAPON_MIN_DAMAGE_SWORD),
    FT_TUNING(WEAPON_MAX_DAMAGE_SWORD),
    FT_TUNING(WEAPON_MIN_DAMAGE_CLAW),
    FT_TUNING(WEAPON_MAX_DAMAGE_CLAW),
    FT_TUNING(WEAPON_MIN_DAMAGE_SPEAR),
    FT_TUNING(WEAPON_MAX_DAMAGE_SPEAR),
    FT_TUNING(WEAPON_TOWER_FACTOR),
    FT_TUNING(WEAPON_DESTROY_SPLIT_FACTOR),
    FT_TUNING(WEAPON_DESTROY_GRADE_FACTOR, kGrades),
    FT_TUNING(WEAPON_DESTROY_BIGHIT_RATE),
    FT_TUNING(WEAPON_DESTROY_BIGHIT_FACTOR),
    FT_TUNING(WEAPON_ENCHANT_ITEM_LEVEL_FACTOR),
    FT_TUNING(WEAPON_ENCHANT_BIGHIT_RATE),
    FT_TUNING(WEAPON_ENCHANT_BIGHIT_FACTOR),
    FT_TUNING(ARMOR_SKILL_CHARGE_COUNT, kStages),
    FT_TUNING(ARMOR_SKILL_DAMAGE, kStages),
    FT_TUNING(ARMOR_SKILL_DAMATA_FACTOR_SWORD),
    FT_TUNING(ARMOR_SKILL_DAMATA_FACTOR_CLAW),
    FT_TUNING(ARMOR_SKILL_DAMATA_FACTOR_SPEAR),
    FT_TUNING(SHIELD_SKILL_CHARGE_COUNT, kStages),
    FT_TUNING(SHIELD_SKILL_TIME, kStages),
    FT_TUNING(WEAPON_SKILL_CHARGE_COUNT_SWORD, kStages),
    FT_TUNING(WEAPON_SKILL_CHARGE_COUNT_CLAW, kStages),
    FT_TUNING(WEAPON_SKILL_CHARGE_COUNT_SPEAR, kStages),
    FT_TUNING(WEAPON_SKILL_BUFF_SWORD_TIME),
    FT_TUNING(WEAPON_SKILL_BUFF_SWORD_DAMAGE, kStages),
    FT_TUNING(WEAPON_SKILL_BUFF_SWORD_CRITICAL, kStages),
    FT_TUNING(WEAPON_SKILL_BUFF_CLAW_TIME),
    FT_TUNING(WEAPON_SKILL_BUFF_CLAW_DAMAGE, kStages),
    FT_TUNING(WEAPON_SKILL_BUFF_SPEAR_TIME),
    FT_TUNING(WEAPON_SKILL_BUFF_SPEAR_DAMAGE, kStages),
    FT_TUNING(WEAPON_SKILL_BUFF_SPEAR_DISTANCE, kStages),
    FT_TUNING(WEAPON_SKILL_ACTIVE1_SWORD_DAMAGE, kStages),
    FT_TUNING(WEAPON_SKILL_ACTIVE1_CLAW_DAMAGE, kStages),
    FT_TUNING(WEAPON_SKILL_ACTIVE1_SPEAR_DAMAGE, kStages),
    FT_TUNING(WEAPON_SKILL_ACTIVE1_SPEAR_SLOW, kStages),
    FT_TUNING(WEAPON_SKILL_ACTIVE2_SWORD_DAMAGE, kStages),
    FT_TUNING(WEAPON_SKILL_ACTIVE2_CLAW_DAMAGE, kStages),
    FT_TUNING(WEAPON_SKILL_ACTIVE2_SPEAR_DAMAGE, kStages),
    FT_TUNING(PET_SINGLE_ATTACK_FACTOR),
    FT_TUNING(PET_SINGLE_ATTACK_COOLTIME),
    FT_TUNING(PET_MULTI_ATTACK_FACTOR),
    FT_TUNING(PET_MULTI_ATTACK_COOLTIME),
});

#undef FT_TUNING

// The result points into kFields, which lives as long as the program, so callers may keep it. Null
// means the name is not a tuning value.
const Field* findField(std::string_view name) {
  for (const Field& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

// A JSON array of numbers as T; false (and `out` untouched) for anything else.
template <typename T>
bool readTable(const eng::Json& value, std::vector<T>& out) {
  // An empty array is refused, so loading cannot leave a table without entries.
  if (!value.is_array() || value.empty()) return false;
  std::vector<T> table;
  for (const eng::Json& v : value) {
    if constexpr (std::is_same_v<T, int>) {
      // A number written as 5.0 is a JSON float and fails here, even though its value is whole;
      // one such entry refuses the whole table.
      if (!v.is_number_integer()) return false;
      table.push_back(v.get<int>());
    } else {
      if (!v.is_number()) return false;
      table.push_back(v.get<float>());
    }
  }
  out = std::move(table);
  return true;
}

}  // namespace

void DataManager::onCreate() {
  instance_.claim(*this);
}

void DataManager::onDestroy() {
  instance_.release(*this);
}

// There is no rollback: false can mean that nothing was loaded, or that some values were taken and
// others skipped or found short.
bool DataManager::load(const eng::Json& doc) {
  if (!doc.is_object()) {
    eng::log::warning("DataManager: the tuning data is not an object; nothing loaded");
    return false;
  }
  bool clean = true;
  for (const auto& item : doc.items()) {
    // Named references, not a structured binding: clang 14 cannot capture bindings in lambdas.
    const std::string& name = item.key();
    const eng::Json& value = item.value();
    const Field* field = findField(name);
    if (!field) {
      eng::log::warning("DataManager: unknown tuning value \"{}\" skipped", name);
      clean = false;
      continue;
    }
    bool ok = false;
    // Stays 0 for a single number, whose required length is also 0, so the short-table check below
    // cannot fire for it.
    std::size_t got = 0;
    // The visit picks the branch by the member pointer's type. A bare number does not pass for a
    // table, nor a one-entry array for a single number.
    std::visit(
        [&](auto member) {
          using M = decltype(member);
          if constexpr (std::is_same_v<M, FloatField>) {
            if (value.is_number()) {
              this->*member = value.get<float>();
              ok = true;
            }
          } else {
            auto& target = this->*member;
            using T = typename std::remove_reference_t<decltype(target)>::value_type;
            std::vector<T> table;
            if (readTable(value, table)) {
              got = table.size();
              // The table is replaced, not merged: an array of two entries over a default of three
              // leaves two.
              target = std::move(table);
              ok = true;
            }
          }
        },
        field->member);
    if (!ok) {
      clean = false;
      eng::log::warning("DataManager: {} has a value of the wrong kind; kept its value", name);
    } else if (got < field->length) {
      // Still taken: reads past its end use the last entry.
      clean = false;
      eng::log::warning("DataManager: {} has {} entries, {} expected", name, got, field->length);
    }
  }
  return clean;
}

bool DataManager::loadResource(std::string_view name) {
  const std::optional<eng::Json> doc = eng::resources::loadJson(name);
  // Here false means no field was touched, whereas false from load() can follow partial changes.
  if (!doc) return false;
  return load(*doc);
}

std::vector<std::string_view> DataManager::fieldNames() {
  std::vector<std::string_view> names;
  for (const Field& f : kFields)
    names.push_back(f.name);
  return names;
}

// Finds the name by the table's address, not its contents, so a copy of a member gets the fallback
// "table". Only float tables are compared.
std::string_view DataManager::tableName(const std::vector<float>& table) const {
  for (const Field& f : kFields)
    if (const auto* m = std::get_if<FloatTable>(&f.member))
      if (&(this->**m) == &table) return f.name;
  return "table";
}

// With the default ENEMY_BASE_HP of {1, 300, 2000}, index 1 gives 300, index 4 gives the last
// entry, 2000, and index -1 gives the first, 1.
float DataManager::perTower(const std::vector<float>& table, int index) const {
  // Must come first: for an empty table `last` would be -1 and the fallback would read an entry
  // that does not exist.
  if (table.empty()) return 0;
  const int last = static_cast<int>(table.size()) - 1;
  if (index >= 0 && index <= last) return table[static_cast<std::size_t>(index)];
  const int used = index < 0 ? 0 : last;
  // insert() reports true only for a new pair, which limits the warning to one per table and
  // index. The key is the member's address, which load() does not change, so a pair warned about
  // before a load stays quiet after it.
  if (warned_.insert({&table, index}).second)
    eng::log::warning("DataManager: {} has no entry {}; using entry {}", tableName(table), index,
                      used);
  return table[static_cast<std::size_t>(used)];
}

}  // namespace core
