#pragma once
// The registry of language keys the code looks up. Both tables under data/lang/ must hold every
// key listed here (tests/core/language_keys_test.cpp checks them).
//
// To look up a new text: add its key to kFixedKeys (or its pattern to kPatternKeys, or its data
// set to allLanguageKeys), then add the text to Language_KR and Language_EN. A literal key that
// is not listed here does not compile (see LanguageKey.h).

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core::lang {

// Keys written as literals in the code.
inline constexpr std::string_view kFixedKeys[] = {
    "AD_AUTO_MESSAGE",
    "AD_BOX_MESSAGE",
    "AD_LOADING",
    "ALL_QUEST_COMPLETE",
    "ARMOR_SKILL",
    "BIGHIT_DESTROY",
    "BIGHIT_DESTROY_DESCRIPTION",
    "BIGHIT_ENCHANT",
    "BIGHIT_ENCHANT_DESCRIPTION",
    "BOSS_RESPAWN",
    "CLAW_NAME_EPIC_T2",
    "CLEAR",
    "COLLECTION_TOP_TEXT",
    "COMPLETE",
    "DEVIL_POWER",
    "DEVIL_POWER_LINESLICE",
    "DISMANTLE",
    "DOUBLE_ATTACK",
    "ENCHANT",
    "EPIC",
    "EXIT",
    "FLOOR_REWARD_ARMOR_MESSAGE",
    "FLOOR_REWARD_SHIELD_MESSAGE",
    "GET_WEAPON_HIGH_BOX",
    "GOLD_SKULL",
    "GO_TO_SHOP_POPUP_MESSAGE",
    "INTERNET_NOT_CONNECTED",
    "INVENTORY_FULL",
    "KEY",
    "KEY_1",
    "KEY_11",
    "KEY_3",
    "LOAD_POPUP_MESSAGE",
    "LONG_ATTACK",
    "LOSE",
    "NORMAL_ATTACK",
    "NO_CHEST",
    "OPTION",
    "PAUSE",
    "PIECE",
    "PLEASE_LOGIN_ANDROID",
    "POPUP_BUY_INVENTORY",
    "POPUP_DESTROY",
    "POPUP_DESTROY_ALL",
    "PVP_REWARD_DEVILPOWER",
    "PVP_REWARD_SCORE",
    "QUIT",
    "REDSOUL_COUNT",
    "RED_SOUL_1",
    "RED_SOUL_11",
    "SAVE_COMPLETE",
    "SAVE_FAIL",
    "SAVE_POPUP_MESSAGE",
    "SHIELD_SKILL",
    "SHOP_ARMOR",
    "SHOP_SHIELD",
    "SHOP_SHIELD_ARMOR_DESCRIPTION",
    "SHOP_SKULL",
    "SKILL_NONE",
    "SKULL",
    "SPEAR_NAME_EPIC_T1",
    "SPEAR_NAME_EPIC_T4",
    "STATUS_DICE",
    "STATUS_LEVELUP",
    "SWORD_NAME_EPIC_T0",
    "SWORD_NAME_EPIC_T3",
    "SWORD_NAME_GOD",
    "TALENT_TYPE_ATTACK",
    "TALENT_TYPE_UTILITY",
    "WIN",
    "WINNING_STREAKS",
    "YOU_DIED",
    "BOSS_COOLTIME",
};

// Member names of the talents, in talent order: they fill the "TALENT_{0}" patterns.
inline constexpr std::string_view kTalentNames[] = {
    "ATTACK_DAMAGE_UP", "ATTACK_CRITICAL_RATE_UP",
    "SKILL_DAMAGE_UP",  "KILL_IMMEDIATELY",
    "DASH_ATTACK",      "BERSERK",
    "GENOCIDE",         "DEVIL",
    "SKILL_GAUGE_UP",   "GET_SKULL_UP",
    "AD_COOLTIME_DOWN", "GET_SOUL_UP",
    "BARRIER_SKIP",     "HEAVY_DASH",
    "SHIELD_TIME_UP",   "REVIBE",
    "BONUS_CHEST",      "SHIELD_PUSH",
};

// Names of the skill assets (the weapon skills; the epic ones are EPIC_SKILL_{0}) and of the
// shield and armour passives, shown as texts by the item screens.
inline constexpr std::string_view kSkillNames[] = {
    "SWORD_SKILL_BUFF1",   "SWORD_SKILL_ACTIVE1", "SWORD_SKILL_ACTIVE2", "SPEAR_SKILL_BUFF1",
    "SPEAR_SKILL_ACTIVE1", "SPEAR_SKILL_ACTIVE2", "CLAW_SKILL_BUFF1",    "CLAW_SKILL_ACTIVE1",
    "CLAW_SKILL_ACTIVE2",  "GOD_SKILL",           "SWORD_POWER_UP",      "CLAW_POWER_UP",
    "SPEAR_POWER_UP",      "ALL_POWER_UP",        "HEALTH_UP",           "CRITICAL",
    "POWER_UP_PER_ATTACK", "SKULL_COLLECTOR",     "SHIELD_PUSH"};

// Member names of the item grades, shown as texts by the inventory screens.
inline constexpr std::string_view kItemGradeNames[] = {"NORMAL", "UNIQUE", "LEGENDARY",
                                                       "HELL",   "EPIC",   "GOD"};

// Member names of the deeds, in deed order: they fill the "QUEST_{0}" pattern, the quests' names.
inline constexpr std::string_view kQuestNames[] = {
    "COLLECT_SKULL",
    "KILL_MINION",
    "KILL_NAMED",
    "OPEN_CHEST",
    "ENCHANT_WEAPON",
    "DESTROY_WEAPON",
    "GET_ARMOR",
    "GET_SHIELD",
    "KILL_BOSS",
    "KILL_BOSS_BY_TOWER0",
    "KILL_BOSS_BY_TOWER1",
    "KILL_BOSS_BY_TOWER2",
    "KILL_BOSS_BY_TOWER3",
    "KILL_BOSS_BY_TOWER4",
    "CLIMB_TOWER",
    "KILL_PRIEST",
    "KILL_GOLAM",
    "KILL_ASSASSIN",
    "KILL_ARCHER",
    "KILL_BOMBER",
    "KILL_ARTILLERY",
    "KILL_CHARGER",
    "KILL_CHEST",
    "GET_GOLDSKULL",
    "OPEN_BOSS_CHEST",
    "QUEST_BIGHIT_ENCHANT",
    "QUEST_BIGHIT_DESTROY",
    "PLAY_PVP",
    "WIN_PVP",
    "PLAY_GOLDSKULL_AD",
    "PLYA_WEAPON_AD",
    "PLAY_SHIELD_SKILL",
    "PLAY_ARMOR_SKILL",
    "PLAY_SKILL_3STACK",
    "PLAY_SKILL_2STACK",
    "PLAY_SKILL_1STACK",
    "PLAY_SWORD_SKILL",
    "PLAY_CLAW_SKILL",
    "PLAY_SPEAR_SKILL",
};

// A key built from a pattern with one placeholder {0}: filled either with every number from
// `first` to `last` or, when `names` is not empty, with each of those names.
struct KeyPattern {
  std::string_view pattern;
  int first = 0;
  int last = -1;
  std::span<const std::string_view> names{};
};

inline constexpr KeyPattern kPatternKeys[] = {
    {"BOSS_NAME_{0}", 0, 4},               // tower index
    {"BOSS_PACKAGE{0}", 0, 4},             // boss package number
    {"EPIC_SKILL_{0}", 1, 5},              // boss package number + 1
    {"PET_DISCRIPTION_{0}", 0, 4},         // pet number
    {"PET_NAME_{0}", 0, 4},                //
    {"PET_SUBTITLE_{0}", 0, 4},            //
    {"PVP_REWARD_NAME_{0}", 0, 5},         // trophy number
    {"SHOP_WEAPON{0}", 0, 2},              // weapon box number
    {"SHOP_WEAPON_DESCRIPTION{0}", 0, 2},  //
    {"TALENT_{0}", 0, -1, kTalentNames},
    {"TALENT_{0}_DISCRIPTION", 0, -1, kTalentNames},
    {"TOWER_NAME_{0}", 0, 4},       // tower index
    {"TUTORIAL1_{0}", 0, 6},        // message number
    {"TUTORIAL2_{0}", 0, 12},       //
    {"ARMOR_PASSIVE_{0}", 0, 11},   // armour card number: its passive asset
    {"SHIELD_PASSIVE_{0}", 0, 11},  // shield card number: its passive asset
    {"QUEST_{0}", 0, -1, kQuestNames},
};

constexpr bool isFixedKey(std::string_view key) {
  for (std::string_view k : kFixedKeys)
    if (k == key) return true;
  return false;
}

constexpr bool isPatternKey(std::string_view pattern) {
  for (const KeyPattern& p : kPatternKeys)
    if (p.pattern == pattern) return true;
  return false;
}

// Every key a pattern stands for.
std::vector<std::string> expand(const KeyPattern& pattern);

// Every key the code may look up: the fixed keys, the patterns expanded and the keys of the
// data sets shown as texts (item grades; weapon, shield, armour, quest and skill names join
// here with the data that holds them).
std::vector<std::string> allLanguageKeys();

}  // namespace core::lang
