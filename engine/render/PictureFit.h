#pragma once
// Where the game's picture sits in its output (a window, or the offscreen surface). A game
// drawn for a range of screen shapes shows, in an output of another shape, the picture of the
// nearest shape it knows, as large as fits and centred, with black bars on the other sides;
// pointer positions are mapped through the same box.

#include "engine/core/Math.h"

namespace eng {

// A rectangle of output pixels, counted from the top-left.
struct PictureBox {
  int x = 0, y = 0, w = 1, h = 1;
  bool operator==(const PictureBox&) const = default;
};

// The shape (height ÷ width) of the picture for an output of that size: the output's own when
// it lies in [widest, tallest], else the nearest of the two. A bound of 0 is no bound.
float pictureShapeFor(int width, int height, float widest, float tallest);

// The largest box of `shape` (height ÷ width; 0: the output's own) centred in the output.
PictureBox fitPicture(int width, int height, float shape);

// A point of the output (pixels from the top-left) as a point of the picture in `box` drawn at
// `pictureWidth` × `pictureHeight` pixels, counted from the bottom-left.
Vec2 outputToPicture(Vec2 output, const PictureBox& box, int pictureWidth, int pictureHeight);

}  // namespace eng
