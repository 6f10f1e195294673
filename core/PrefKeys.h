#pragma once
// Every preference entry of the game and of the publisher SDK, with its kind and the default a
// missing entry reads as. Numbered keys are formats: {0} (and {1}) take decimal numbers,
// "TALENT_{0}" the talent's member name.

#include <span>

#include "core/PrefKey.h"

namespace core::keys {

// --- Currencies and run progress ------------------------------------------------------------
inline constexpr IntKey Skull{"Skull", 0};
inline constexpr IntKey GoldSkull{"GoldSkull", 0};
inline constexpr IntKey Soul{"Soul", 25};
inline constexpr IntKey WeaponLevelUpScroll{"WeaponLevelUpScroll", 0};
inline constexpr IntKey Key{"Key", 0};
inline constexpr TextKey Chest{"Chest"};  // chest codes, each followed by "|"
inline constexpr IntKey LastFloorCount{"LastFloorCount", 0};
inline constexpr IntKey LastTowerCount{"LastTowerCount", 0};
inline constexpr IntKey SendFloorClear{"SendFloorClear", 0};
inline constexpr IntKey RewardKeyByFloor{"RewardKeyByFloor", 0};
inline constexpr BoolKey Opening{"Opening", false};
inline constexpr BoolKey PleaseRate{"PleaseRate", false};
inline constexpr IntKey AD_Result_SkullCount{"AD_Result_SkullCount", 0};
inline constexpr DateKey Auto{"Auto"};

// --- Inventory and items ---------------------------------------------------------------------
inline constexpr TextKey WeaponSaveData{"WeaponSaveData"};
// The stored weapon text as it was when a record of it could not be read (kept for repair).
inline constexpr TextKey WeaponSaveDataBackup{"WeaponSaveDataBackup"};
inline constexpr TextKey ShieldSaveData{"ShieldSaveData"};
inline constexpr TextKey ArmorSaveData{"ArmorSaveData"};
// The stored card texts as they were when a record in them could not be read.
inline constexpr TextKey ShieldSaveDataBackup{"ShieldSaveDataBackup"};
inline constexpr TextKey ArmorSaveDataBackup{"ArmorSaveDataBackup"};
inline constexpr IntKey EquipedWeaponNum{"EquipedWeaponNum", 0};
inline constexpr IntKey EquipedShieldNum{"EquipedShieldNum", 0};
inline constexpr IntKey EquipedArmorNum{"EquipedArmorNum", 0};
inline constexpr IntKey InventoryUnlockCount{"InventoryUnlockCount", 0};
inline constexpr IntKey ShieldPieceCount{"ShieldPieceCount{0}", 0};
inline constexpr IntKey ArmorPieceCount{"ArmorPieceCount{0}", 0};
inline constexpr IntKey SendDevilPower{"SendDevilPower", 0};
inline constexpr IntKey GettedKeyCount{"GettedKeyCount", 0};
inline constexpr IntKey GettedGodWeapon{"GettedGodWeapon", 0};
inline constexpr IntKey PvP_Equip_Num{"PvP_Equip_Num", -1};

// --- Quests and talents ----------------------------------------------------------------------
inline constexpr TextKey QuestData{"QuestData"};
inline constexpr DayKey QuestResetTime{"QuestResetTime"};
inline constexpr BoolKey QuestReseted{"QuestReseted{0}", false};            // slot 0..2
inline constexpr BoolKey GettedQuestReward{"GettedQuestReward{0}", false};  // slot 0..3
inline constexpr IntKey TALENT{"TALENT_{0}", 0};                            // member name

// --- Bosses, world map and PvP ---------------------------------------------------------------
inline constexpr DateKey BossKilledTime{"BossKilledTime{0}"};
inline constexpr BoolKey FirstKillBoss{"FirstKillBoss{0}", false};
inline constexpr DateKey BossPackageTime{"BossPackageTime{0}"};
inline constexpr BoolKey BossPackageBuyed{"BossPackageBuyed{0}", false};
inline constexpr BoolKey TowerFloorReward{"Tower{0}Floor{1}Reward", false};  // floor 20..100
inline constexpr IntKey PvPScore{"PvPScore", 50};
inline constexpr IntKey PvPWinning{"PvPWinning", 0};
inline constexpr IntKey SendPvPPoint{"SendPvPPoint", 50};
inline constexpr DayKey PvP_LASTTIME{"PvP_LASTTIME"};
inline constexpr IntKey PvP_TRY_COUNT{"PvP_TRY_COUNT", 0};
inline constexpr BoolKey PvP_Reward{"PvP_Reward_{0}", false};  // mark 100, 200, ...

// --- Shop, videos and options ----------------------------------------------------------------
inline constexpr BoolKey NoAds{"NoAds", false};
inline constexpr BoolKey Pet{"Pet{0}", false};  // 0..4 pets; 5 the key pack
inline constexpr BoolKey noads_pack{"noads_pack", false};
inline constexpr BoolKey soul_pack{"soul_pack", false};
inline constexpr BoolKey armor_pack{"armor_pack", false};
inline constexpr BoolKey key_pack{"key_pack", false};
inline constexpr BoolKey Package{"Package{0}", false};
// Products paid for and not yet granted, each followed by "|".
inline constexpr TextKey RestoreQueue{"RestoreQueue"};
inline constexpr IntKey AD_Count{"AD_Count", 0};
inline constexpr DateKey AD_Reward_AutoAttack{"AD_Reward_AutoAttack"};
inline constexpr DateKey AD_Reward_Box{"AD_Reward_Box"};
inline constexpr DateKey AD_Reward_GoldSkull{"AD_Reward_GoldSkull"};
inline constexpr IntKey AD_Reward_GoldSkull_Count{"AD_Reward_GoldSkull_Count", 0};
inline constexpr BoolKey BGM{"BGM", true};
inline constexpr BoolKey SFX{"SFX", true};
inline constexpr BoolKey Vibe{"Vibe", true};
inline constexpr BoolKey Show_Damage{"Show_Damage", true};
inline constexpr BoolKey Tutorial1{"Tutorial1", false};
inline constexpr BoolKey Tutorial2{"Tutorial2", false};

// --- Publisher SDK ---------------------------------------------------------------------------
inline constexpr TextKey quorvexUUID{"quorvexUUID"};
inline constexpr IntKey quorvexLastInterval{"quorvexLastInterval", 111};
inline constexpr IntKey quorvexBadgePoolLength{"quorvexBadgePoolLength", 0};
// One set per cached badge, {0} = its place in the pool (0..49).
inline constexpr IntKey quorvexBadgeGameId{"quorvexBadgeGameId{0}", 0};
inline constexpr TextKey quorvexBadgeIconUrl{"quorvexBadgeIconUrl{0}"};
inline constexpr TextKey quorvexBadgeStoreUrl{"quorvexBadgeStoreUrl{0}"};
inline constexpr IntKey GDPRAgreement{"GDPRAgreement", 0};
inline constexpr IntKey PrivacyPolicyVersion{"PrivacyPolicyVersion", 0};
inline constexpr TextKey PermissionSaveData{"PermissionSaveData"};

// --- Games service (our local stand-in of the platform service) -----------------------------
inline constexpr IntKey LeaderboardBest{"GamesService_Best_{0}", 0};  // leaderboard id

// One line of the catalogue.
struct CatalogueEntry {
  std::string_view name;  // a format for numbered keys
  PrefType type;
  int intDefault = 0;        // Integer entries
  bool boolDefault = false;  // Boolean entries
};

// Every key above, in the order above.
std::span<const CatalogueEntry> catalogue();

}  // namespace core::keys
