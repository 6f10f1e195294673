#pragma once
// What a renderer needs while it adds its triangles: the draw list of the current target,
// the art and text caches, and the mapping from world units to target pixels.

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class ArtLibrary;
class TextCache;
class RenderSystem;
struct TextPicture;

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates, v0 at the top
};

struct RenderContext {
  DrawList* list = nullptr;
  const ArtLibrary* art = nullptr;
  TextCache* text = nullptr;
  RenderSystem* system = nullptr;
  // World view of the camera being drawn: its left/top in world units and pixels per unit.
  float worldLeft = 0, worldTop = 0, pixelsPerUnit = 100;
  float originX = 0, originY = 0;  // target pixel of the view's top-left corner

  Vec2 toPixels(Vec2 world) const {
    return {originX + (world.x - worldLeft) * pixelsPerUnit,
            originY + (worldTop - world.y) * pixelsPerUnit};
  }

  // The frame's rectangle in its atlas page, optionally a sub-rectangle of it (0..1, from the
  // bottom-left) and mirrored.
  static UvRect uvOf(const SpriteFrame& f, float su0 = 0, float sv0 = 0, float su1 = 1,
                     float sv1 = 1, bool flipX = false, bool flipY = false);
  static TextureRef atlasOf(const SpriteFrame& f) { return {TextureSource::Atlas, f.page}; }
  // A textured quad from pixel corners: bottom-left, bottom-right, top-right, top-left.
  void quad(TextureRef tex, BlendMode blend, const Vec2 (&px)[4], const UvRect& uv,
            const Color& color) const;
  // A sprite quad in world space: origin + ex·s + ey·t for (s, t) over the frame's rectangle
  // around its pivot; ex and ey are the world axes of one sprite unit.
  void worldSprite(const SpriteFrame& f, Vec2 origin, Vec2 ex, Vec2 ey, const Color& color,
                   bool flipX, bool flipY, BlendMode blend = BlendMode::Alpha) const;
};

}  // namespace eng
