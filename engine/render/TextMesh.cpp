/*
 * Draws world text from a cached picture rendered at the pixel size it has on screen, so the quad
 * maps one picture pixel to one target pixel. Zooming or scaling therefore requests a new picture
 * whenever the rounded size changes.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"

namespace eng {

void TextMesh::draw(const RenderContext& ctx) const {
  if (text_.empty() || !ctx.text || color_.a <= 0) return;
  const Vec3 scale = transform().lossyScale();
  // Font size 32 at ppu_ 100, scale 1 and 200 pixels per world unit gives 32 / 100 * 200 = 64
  // pixels.
  const float worldPerFontPixel = std::abs(scale.y) / ppu_;
  const int pixelSize =
      static_cast<int>(std::lround(fontSize_ * worldPerFontPixel * ctx.pixelsPerUnit));
  if (pixelSize < 2) return;
  TextRequest req;
  req.text = text_;
  req.font = font_;
  req.size = pixelSize;
  // Alpha stays out of the request and is applied by the quad's tint, so a fade reuses one
  // picture.
  req.color = Color{color_.r, color_.g, color_.b, 1};
  req.alignment = anchor_;
  req.richText = rich_;
  const TextPicture& pic = ctx.text->get(req);
  if (pic.image.empty()) return;
  if (ctx.system) ctx.system->noteText(pic);
  // Pixel rectangle around the anchor point.
  const Vec2 p = ctx.toPixels(transform().position().xy());
  const float w = static_cast<float>(pic.image.width());
  const float h = static_cast<float>(pic.image.height());
  const float left = p.x - w * horizontalFactor(anchor_);
  const float top = p.y - h * verticalFactor(anchor_);
  const Vec2 px[4] = {{left, top + h}, {left + w, top + h}, {left + w, top}, {left, top}};
  ctx.quad({TextureSource::Text, pic.id}, BlendMode::Alpha, px, {}, Color{1, 1, 1, color_.a});
}

}  // namespace eng
