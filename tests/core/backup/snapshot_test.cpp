// The backup's snapshot text and its restore: key expansion, defaults of absent keys, the checks
// a snapshot passes before anything is written, and what a restore leaves alone.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "core/save/SaveData.h"
#include "core/save/Snapshot.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace {

using core::SaveData;
using Type = core::SaveData::SAVE_VALUE_TYPE;

// Splits at each '#', which ends a piece and does not merely separate two: "-1##7#" gives "-1", ""
// and "7". Text after the last '#' is dropped, so the result counts finished pieces only.
std::vector<std::string> pieces(const std::string& snapshot) {
  std::vector<std::string> out;
  std::string cur;
  for (const char c : snapshot) {
    if (c == '#') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  return out;
}

// Every entry with its kind and value, to show a store is byte-identical.
std::map<std::string, std::string> dump(eng::PrefStore& s) {
  // The leading letter keeps kinds apart: the number 1 becomes "i1", the text 1 becomes "s1" and a
  // true flag "bT". A restore that wrote the right value as the wrong kind would therefore still
  // show up as a difference.
  std::map<std::string, std::string> out;
  for (const std::string& k : s.keys()) {
    const auto kind = s.kindOf(k);
    std::string v;
    if (kind == eng::PrefKind::Int)
      v = "i" + std::to_string(s.getInt(k));
    else if (kind == eng::PrefKind::Bool)
      v = s.getBool(k) ? "bT" : "bF";
    else
      v = "s" + s.getString(k);
    out[k] = v;
  }
  return out;
}

std::string snap(const std::vector<SaveData>& list, eng::PrefStore& s) {
  const auto text = core::makeSnapshot(list, s);
  // Records the failure but goes on, and the helper then returns an empty text, so the caller's
  // own comparison fails too instead of reading an empty optional.
  EXPECT_TRUE(text);
  return text.value_or("");
}

bool restore(const std::vector<SaveData>& list, std::string_view data, eng::PrefStore& s,
             std::string* why = nullptr) {
  // Staging gets no store, so it can only check and collect; the store is handed over for the
  // commit alone, and that runs only when the whole snapshot has passed.
  const auto staged = core::stageSnapshot(list, data, why);
  return staged && core::commitRestore(*staged, s);
}

TEST(BackupSnapshot, NumberedEntriesExpandAsTheListSays) {
  eng::MemoryPrefStore store;
  store.setBool("Tower2Floor60Reward", true);
  store.setBool("PvP_Reward_200", true);
  store.setBool("PvP_Reward_2", true);  // not a mark: never read
  // The loop count of 5 applies to both placeholders, which makes 5 x 5 = 25 pieces. The tower is
  // the outer loop: tower 2 starts at piece 10 and Floor60 is the third in its row, hence piece
  // 12.
  const std::vector<SaveData> floors{{"Tower{0}Floor{1}Reward", Type::BOOL, 5}};
  const auto p = pieces(snap(floors, store));
  ASSERT_EQ(p.size(), 25u);
  for (std::size_t i = 0; i < p.size(); ++i)
    EXPECT_EQ(p[i], i == 2 * 5 + 2 ? "True" : "False") << i;

  // These marks count in hundreds, so a loop count of 3 names 100, 200 and 300. The stored
  // PvP_Reward_2 matches none of them.
  const std::vector<SaveData> marks{{"PvP_Reward_{0}", Type::BOOL, 3}};
  EXPECT_EQ(snap(marks, store), "False#True#False#");
  std::vector<std::string> names;
  for (const auto& s : core::expandSaveList(marks))
    names.push_back(s.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"PvP_Reward_100", "PvP_Reward_200", "PvP_Reward_300"}));
}

TEST(BackupSnapshot, AbsentKeysTravelAsTheirDefaults) {
  eng::MemoryPrefStore store;
  // Only Skull is stored below; the other four are absent and have to be written as the defaults
  // of their keys, not as plain zeros.
  const std::vector<SaveData> list{{"PvP_Equip_Num", Type::INT},
                                   {"Soul", Type::INT},
                                   {"BGM", Type::BOOL},
                                   {"Chest", Type::STRING},
                                   {"Skull", Type::INT}};
  store.setInt("Skull", 7);
  const std::string text = snap(list, store);
  // A restore must not switch music off or take a new player's souls.
  EXPECT_EQ(text, "-1#25#True##7#");

  eng::MemoryPrefStore other;
  // Values that differ from the defaults, so the checks after the restore show that a default in
  // the snapshot really overwrites what was there.
  other.setInt("PvP_Equip_Num", 3);
  other.setString("Chest", "10000000|-2|");
  ASSERT_TRUE(restore(list, text, other));
  EXPECT_EQ(other.getInt("PvP_Equip_Num", 0), -1);
  EXPECT_EQ(other.getInt("Soul", 0), 25);
  EXPECT_TRUE(other.getBool("BGM", false));
  EXPECT_TRUE(other.hasKey("Chest"));  // the empty chest list is one piece, restored as empty
  // The fallback "x" would come back if the key were absent, so an empty result proves an empty
  // text was stored.
  EXPECT_EQ(other.getString("Chest", "x"), "");
  EXPECT_EQ(other.getInt("Skull", 0), 7);
}

// Written out, "1#2" would read back as two pieces and shift every entry after it by one. Making
// the snapshot fails instead, and the reason names the key.
TEST(BackupSnapshot, ATextHoldingTheSeparatorIsNotUploaded) {
  eng::MemoryPrefStore store;
  store.setString("Chest", "1#2");
  std::string why;
  EXPECT_FALSE(core::makeSnapshot(std::vector<SaveData>{{"Chest", Type::STRING}}, store, &why));
  EXPECT_NE(why.find("Chest"), std::string::npos);
}

TEST(BackupRestore, ABadSnapshotLeavesTheStoreByteIdentical) {
  const std::vector<SaveData> list{
      {"NoAds", Type::BOOL}, {"Skull", Type::INT}, {"Chest", Type::STRING}};
  struct Case {
    const char* what;
    const char* data;
    const char* reason;
  };
  // Each row gives the snapshot and a part of the reason expected: the key of the bad piece, or
  // "end in" when the closing '#' is absent. 2147483648 is one more than a 32-bit int can hold.
  const Case cases[] = {
      {"a word for a number", "True#abc#x|#", "Skull"},
      {"a number too large", "True#2147483648#x|#", "Skull"},
      {"a sign in front", "True#+5#x|#", "Skull"},
      {"a space in front", "True# 5#x|#", "Skull"},
      {"an empty number", "True##x|#", "Skull"},
      {"Yes for a flag", "Yes#5#x|#", "NoAds"},
      {"lower-case true", "true#5#x|#", "NoAds"},
      {"no final #", "True#5#x|", "end in"},
      {"nothing at all", "", "end in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::MemoryPrefStore store;
    // NoAds is false here, while most rows start with a valid "True". Writing pieces as they are
    // read would flip it before the bad Skull piece is met, and the dumps would differ.
    store.setBool("NoAds", false);
    store.setInt("Skull", 99);
    store.setString("quorvexUUID", "install-1");
    const auto before = dump(store);
    std::string why;
    EXPECT_FALSE(restore(list, c.data, store, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(dump(store), before);
  }
  // The extremes of a 32-bit number are fine.
  eng::MemoryPrefStore store;
  // The lowest 32-bit value must pass the same range check that refused 2147483648 above.
  EXPECT_TRUE(restore(list, "False#-2147483648#x|#", store));
  EXPECT_EQ(store.getInt("Skull", 0), -2147483648);
}

TEST(BackupRestore, ShortAndLongSnapshotsAreTakenAsFarAsTheyGo) {
  // Expands to four names: Skull, then QuestReseted0 to QuestReseted2.
  const std::vector<SaveData> list{{"Skull", Type::INT}, {"QuestReseted{0}", Type::BOOL, 3}};
  eng::MemoryPrefStore store;
  store.setBool("QuestReseted1", true);
  store.setBool("QuestReseted2", true);
  const auto shortStage = core::stageSnapshot(list, "5#True#");
  ASSERT_TRUE(shortStage);
  // Two pieces for four names leave two missing, which is counted but is no reason to refuse the
  // snapshot.
  EXPECT_EQ(shortStage->missingPieces, 2);
  ASSERT_TRUE(core::commitRestore(*shortStage, store));
  EXPECT_EQ(store.getInt("Skull", 0), 5);
  EXPECT_TRUE(store.getBool("QuestReseted0", false));
  // The key held true before the commit. A name the snapshot does not reach is removed, not left
  // with its old value.
  EXPECT_FALSE(store.hasKey("QuestReseted1"));  // absent: reads its default
  EXPECT_FALSE(store.hasKey("QuestReseted2"));

  // Six pieces for four names: "7" and "junk" are counted as extra and do not make the staging
  // fail.
  const auto longStage = core::stageSnapshot(list, "5#True#False#True#7#junk#");
  ASSERT_TRUE(longStage);
  EXPECT_EQ(longStage->extraPieces, 2);
  EXPECT_EQ(longStage->missingPieces, 0);
}

TEST(BackupRestore, OnlyTheListedKeysAreReplaced) {
  const auto list = core::loadBackupList();
  ASSERT_TRUE(list);
  eng::MemoryPrefStore store;
  store.setInt("Skull", 300);
  store.setString("Chest", "10000000|-2|");
  store.setBool("Tower1Floor40Reward", true);
  // Taken before the device's own entries and the changed game values below are written, so it
  // holds 300 souls' worth of Skull and the old chest text.
  const std::string snapshot = snap(*list, store);

  // What the device holds besides the game: the SDK's entries, the consent answers, products
  // paid for and not yet granted, repair copies, the opening flag, the games service's bests.
  const std::map<std::string, std::string> local{{"quorvexUUID", "sinstall-1"},
                                                 {"GDPRAgreement", "i1"},
                                                 {"PrivacyPolicyVersion", "i3"},
                                                 {"PermissionSaveData", "sabc"},
                                                 {"RestoreQueue", "snoads_pack|"},
                                                 {"WeaponSaveDataBackup", "sold"},
                                                 {"Opening", "bT"},
                                                 {"GamesService_Best_board", "i77"}};
  store.setString("quorvexUUID", "install-1");
  store.setInt("GDPRAgreement", 1);
  store.setInt("PrivacyPolicyVersion", 3);
  store.setString("PermissionSaveData", "abc");
  store.setString("RestoreQueue", "noads_pack|");
  store.setString("WeaponSaveDataBackup", "old");
  store.setBool("Opening", true);
  store.setInt("GamesService_Best_board", 77);
  // The game's values are changed after the snapshot, so finding the old ones again can only come
  // from the restore.
  store.setInt("Skull", 5);
  store.setString("Chest", "");
  store.setBool("Tower1Floor40Reward", false);

  ASSERT_TRUE(restore(*list, snapshot, store));
  EXPECT_EQ(store.getInt("Skull", 0), 300);
  EXPECT_EQ(store.getString("Chest", ""), "10000000|-2|");
  EXPECT_TRUE(store.getBool("Tower1Floor40Reward", false));
  // Looking up a lost key in this map yields an empty text, which matches no expected value
  // because each of those starts with a kind letter.
  auto after = dump(store);
  for (const auto& [key, value] : local)
    EXPECT_EQ(after[key], value) << key;
  // A snapshot of the restored store is the snapshot restored.
  EXPECT_EQ(snap(*list, store), snapshot);
}

}  // namespace
