/*
 * Builds the table of preference entries at compile time and hands out a read-only view of it. An
 * overload of entry() for each key type picks the PrefType and copies the default the key carries,
 * so a row's kind follows from how its key was declared. A new key needs its own line in the
 * table, since nothing here collects keys automatically.
 */
#include "core/PrefKeys.h"

#include <array>

namespace core::keys {
namespace {

constexpr CatalogueEntry entry(const IntKey& k) {
  return {k.name, PrefType::Integer, k.def, false};
}
constexpr CatalogueEntry entry(const BoolKey& k) {
  // The 0 only fills the intDefault slot so that k.def lands in boolDefault; BGM, for example,
  // becomes {"BGM", Boolean, 0, true}.
  return {k.name, PrefType::Boolean, 0, k.def};
}
constexpr CatalogueEntry entry(const TextKey& k) {
  // Both default fields stay at 0 and false, and mean nothing for text and date rows.
  return {k.name, PrefType::Text};
}
constexpr CatalogueEntry entry(const DateKey& k) {
  return {k.name, PrefType::Date};
}
constexpr CatalogueEntry entry(const DayKey& k) {
  return {k.name, PrefType::DayBoundary};
}

// A numbered key gives one row for its whole family, with the format unfilled: ShieldPieceCount is
// listed as "ShieldPieceCount{0}", so a stored "ShieldPieceCount3" equals no row's name.
constexpr auto kCatalogue = std::to_array<CatalogueEntry>({
    entry(Skull),
    entry(GoldSkull),
    entry(Soul),
    entry(WeaponLevelUpScroll),
    entry(Key),
    entry(Chest),
    entry(LastFloorCount),
    entry(LastTowerCount),
    entry(SendFloorClear),
    entry(RewardKeyByFloor),
    entry(Opening),
    entry(PleaseRate),
    entry(AD_Result_SkullCount),
    entry(Auto),

    entry(WeaponSaveData),
    entry(WeaponSaveDataBackup),
    entry(ShieldSaveData),
    entry(ArmorSaveData),
    entry(ShieldSaveDataBackup),
    entry(ArmorSaveDataBackup),
    entry(EquipedWeaponNum),
    entry(EquipedShieldNum),
    entry(EquipedArmorNum),
    entry(InventoryUnlockCount),
    entry(ShieldPieceCount),
    entry(ArmorPieceCount),
    entry(SendDevilPower),
    entry(GettedKeyCount),
    entry(GettedGodWeapon),
    entry(PvP_Equip_Num),

    entry(QuestData),
    entry(QuestResetTime),
    entry(QuestReseted),
    entry(GettedQuestReward),
    entry(TALENT),

    entry(BossKilledTime),
    entry(FirstKillBoss),
    entry(BossPackageTime),
    entry(BossPackageBuyed),
    entry(TowerFloorReward),
    entry(PvPScore),
    entry(PvPWinning),
    entry(SendPvPPoint),
    entry(PvP_LASTTIME),
    entry(PvP_TRY_COUNT),
    entry(PvP_Reward),

    entry(NoAds),
    entry(Pet),
    entry(noads_pack),
    entry(soul_pack),
    entry(armor_pack),
    entry(key_pack),
    entry(Package),
    entry(RestoreQueue),
    entry(AD_Count),
    entry(AD_Reward_AutoAttack),
    entry(AD_Reward_Box),
    entry(AD_Reward_GoldSkull),
    entry(AD_Reward_GoldSkull_Count),
    entry(BGM),
    entry(SFX),
    entry(Vibe),
    entry(Show_Damage),
    entry(Tutorial1),
    entry(Tutorial2),

    entry(quorvexUUID),
    entry(quorvexLastInterval),
    entry(quorvexBadgePoolLength),
    entry(quorvexBadgeGameId),
    entry(quorvexBadgeIconUrl),
    entry(quorvexBadgeStoreUrl),
    entry(GDPRAgreement),
    entry(PrivacyPolicyVersion),
    entry(PermissionSaveData),

    entry(LeaderboardBest),
});

}  // namespace

std::span<const CatalogueEntry> catalogue() {
  // The span refers to a constant with static lifetime, so callers may keep it.
  return kCatalogue;
}

}  // namespace core::keys
