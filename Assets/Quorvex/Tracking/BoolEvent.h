#pragma once
// An event with one bool argument: whether a purchase or an offer completed.

#include "engine/core/Event.h"

namespace Quorvex {

using BoolEvent = eng::Event<bool>;

}  // namespace Quorvex
