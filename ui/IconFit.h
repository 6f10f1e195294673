#pragma once
// An icon at its sprite's native proportions, fitted into a square cell: the procedural
// sprites come in very different pixel sizes, and a row of icons needs one size.

namespace eng::ui {
class Image;
}

namespace ui {

// The image's native size scaled to fit `cell` x `cell` canvas units, keeping its shape.
void FitNativeSize(eng::ui::Image& image, float cell);

}  // namespace ui
