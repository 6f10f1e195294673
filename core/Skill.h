#pragma once
// The three skill slots: dash from the armour, guard from the shield, attack from the weapon.

namespace core {

enum class SKILL { DASH, DEFFENSE, ATTACK };

}  // namespace core
