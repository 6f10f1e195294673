#pragma once
// The colour type lives with the engine's core types (animations and tweens use it too).

#include "engine/core/Color.h"
