#pragma once
// The weapon tuning as the game runs with it: the tuning constants' live values, or the
// defaults when no tuning object exists.

#include "core/items/WeaponTuning.h"

namespace core {

class DataManager;

WeaponTuning WeaponTuningFrom(const DataManager& data);
WeaponTuning CurrentWeaponTuning();

}  // namespace core
