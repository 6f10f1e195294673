#pragma once
// The lobby's three rewarded-video buttons and their gold-skull popup, set up on the lobby's
// and the popups' widgets.

#include "ui/layout/LayoutBuilder.h"

namespace ui {

// Puts a UI_AdsButton on each video button the lobby has (auto attack 30 min, weapon box
// 60 min, gold skulls 180 min) and wires the gold-skull popup's close button.
void WireVideoButtons(const BuiltLayout& lobby, const BuiltLayout& popup);

}  // namespace ui
