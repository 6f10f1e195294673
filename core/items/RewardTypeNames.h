#pragma once
// The names reward kinds carry in data files ("WEAPON", "GOLD_SKULL", ...), the member names.

#include <optional>
#include <string_view>

#include "core/items/RewardType.h"

namespace core {

std::optional<REWARD_TYPE> rewardTypeFromName(std::string_view name);

}  // namespace core
