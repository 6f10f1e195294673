/*
 * Turns a reward kind's data-file name into its enum value by searching a table whose positions
 * equal the enumerators' values, so both must keep the same order.
 */
#include "core/items/RewardTypeNames.h"

#include <array>
#include <cstddef>

namespace core {
namespace {

constexpr std::array<std::string_view, kRewardTypeCount> kRewardNames{
    "NONE",   "WEAPON", "NORMAL_SKULL", "GOLD_SKULL", "SOUL",
    "SHIELD", "ARMOR",  "EPIC_WEAPON",  "COSTUME",    "KEY"};

}  // namespace

std::optional<REWARD_TYPE> rewardTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kRewardNames.size(); ++i)
    if (kRewardNames[i] == name) return static_cast<REWARD_TYPE>(i);
  return std::nullopt;
}

}  // namespace core
