#pragma once
#include "Tracking/Tracker.h"
#include "core/items/Item.h"
