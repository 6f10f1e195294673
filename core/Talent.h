#pragma once
// The eighteen talents, numbered from 0 in this order: 0 to 8 the attack category, 9 to 17 the
// utility category. core::kTalentNames (LanguageKeys.h) holds their member names in the same
// order.

namespace core {

enum class TALENT {
  ATTACK_DAMAGE_UP,
  ATTACK_CRITICAL_RATE_UP,
  SKILL_DAMAGE_UP,
  KILL_IMMEDIATELY,
  DASH_ATTACK,
  BERSERK,
  GENOCIDE,
  DEVIL,
  SKILL_GAUGE_UP,
  GET_SKULL_UP,
  AD_COOLTIME_DOWN,
  GET_SOUL_UP,
  BARRIER_SKIP,
  HEAVY_DASH,
  SHIELD_TIME_UP,
  REVIBE,
  BONUS_CHEST,
  SHIELD_PUSH,
};

inline constexpr int kTalentCount = static_cast<int>(TALENT::SHIELD_PUSH) + 1;

}  // namespace core
