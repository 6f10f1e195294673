// The backup list of the data folder covers every game entry of the key catalogue, in catalogue
// order and kind, with the loop counts of the numbered keys.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/LanguageKeys.h"
#include "core/PrefKeys.h"
#include "core/save/SaveData.h"

namespace {

using Type = core::SaveData::SAVE_VALUE_TYPE;

Type kindOf(core::PrefType t) {
  switch (t) {
    case core::PrefType::Integer:
      return Type::INT;
    case core::PrefType::Boolean:
      return Type::BOOL;
    default:
      return Type::STRING;  // texts and both date forms are stored as text
  }
}

TEST(BackupList, CoversTheGameKeysOfTheCatalogueInOrder) {
  std::string why;
  const auto list = core::loadBackupList(&why);
  ASSERT_TRUE(list) << why;

  // Device-local entries stay on the device; the SDK's and the games service's are not the game's.
  const std::set<std::string> deviceLocal{"Opening", "RestoreQueue", "WeaponSaveDataBackup",
                                          "ShieldSaveDataBackup", "ArmorSaveDataBackup"};
  const std::map<std::string, int> loops{{"ShieldPieceCount{0}", 12},
                                         {"ArmorPieceCount{0}", 12},
                                         {"QuestReseted{0}", 3},
                                         {"GettedQuestReward{0}", 4},
                                         {"BossKilledTime{0}", 5},
                                         {"FirstKillBoss{0}", 5},
                                         {"BossPackageTime{0}", 5},
                                         {"BossPackageBuyed{0}", 5},
                                         {"Tower{0}Floor{1}Reward", 5},
                                         {"PvP_Reward_{0}", 36},
                                         {"Pet{0}", 6},
                                         {"Package{0}", 4}};

  std::vector<std::pair<std::string, Type>> expected;
  std::map<std::string, int> expectedLoops;
  for (const core::keys::CatalogueEntry& c : core::keys::catalogue()) {
    if (c.name == core::keys::quorvexUUID.name) break;  // the SDK's section begins
    const std::string name(c.name);
    if (deviceLocal.count(name)) continue;
    if (name == "TALENT_{0}") {
      for (const std::string_view t : core::lang::kTalentNames)
        expected.emplace_back("TALENT_" + std::string(t), Type::INT);
      continue;
    }
    expected.emplace_back(name, kindOf(c.type));
    if (name.find('{') != std::string::npos) {
      ASSERT_TRUE(loops.count(name)) << name << " is numbered but has no loop count here";
      expectedLoops[name] = loops.at(name);
    }
  }

  ASSERT_EQ(list->size(), expected.size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const core::SaveData& e = (*list)[i];
    EXPECT_EQ(e.key, expected[i].first) << i;
    EXPECT_EQ(e.type, expected[i].second) << e.key;
    const auto it = expectedLoops.find(e.key);
    EXPECT_EQ(e.loopCount, it == expectedLoops.end() ? 1 : it->second) << e.key;
  }
}

}  // namespace
