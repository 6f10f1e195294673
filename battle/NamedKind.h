#pragma once
// Elite enemy kinds and the buffs a priest casts. Templates and per-tower lists are indexed by
// NAMED - 1.

namespace battle {

enum class NAMED { NONE, GOLAM, PRIEST, ASSASSIN, ARCHER, BOMBER, ARTLLERY, CHARGER };

enum class NAMED_PASSIVE_SKILL { NONE, MONSTER_SPEED_UP, MONSTER_HP_UP, MONSTER_LOW_PUSH_DISTANCE };

inline constexpr int kNamedKindCount = 7;  // GOLAM .. CHARGER

}  // namespace battle
