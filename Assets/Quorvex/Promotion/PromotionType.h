#pragma once
// The kinds of promotion and the letters that name them in event paths.

#include <string_view>

namespace Quorvex {

enum class PromotionType { IMAGE, SLIDE, VIDEO, PLAYABLE, BADGE };

// "i", "s", "v", "p", "b"; "" for a value outside the five.
std::string_view promotionTypeLetter(PromotionType type);

}  // namespace Quorvex
