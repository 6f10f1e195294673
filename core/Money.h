#pragma once
// The currencies and countable goods a grant can name (the loot fly-in, notices, rewards).

namespace core {

enum class MONEY { SKULL, GOLDSKULL, SOUL, CHEST, RED_SOUL, KEY };

}  // namespace core
