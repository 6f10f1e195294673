#pragma once
// Clips the drawing and the pointer hits of everything under its object to its rectangle.

#include "engine/core/Component.h"

namespace eng::ui {

class RectMask2D : public Cloneable<RectMask2D> {};

}  // namespace eng::ui
