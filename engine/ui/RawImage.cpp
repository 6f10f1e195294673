/*
 * Draws a texture that is known only by name and looked up again at each draw, so the name may be
 * set before the texture exists.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void RawImage::setPicture(std::string name, int width, int height, const std::uint8_t* rgba) {
  // Registers the picture before the name is moved from.
  if (auto* rs = world().service<RenderSystem>()) rs->setPicture(name, width, height, rgba);
  texture_ = std::move(name);
}

void RawImage::drawUi(const UiDrawContext& ctx) const {
  const RectTransform* rt = rectTransform();
  if (!rt || texture_.empty() || !ctx.render->system) return;
  RenderSystem& rs = *ctx.render->system;
  TextureRef ref;
  // A registered picture wins over a render texture of the same name.
  if (const TextPicture* p = rs.picture(texture_)) {
    rs.noteText(*p);
    ref = {TextureSource::Text, p->id};
  } else if (rs.hasRenderTexture(texture_)) {
    ref = {TextureSource::Target, rs.renderTextureId(texture_)};
  } else {
    return;
  }
  Vec2 px[4];
  ctx.corners(rt->screenRect(), px, rt->screenTurn());
  // uv_ counts from the bottom and the texture from the top, so the lower half {0, 0, 1, 0.5}
  // becomes v 0.5 to 1.
  const UvRect uv{uv_.x, 1 - (uv_.y + uv_.height), uv_.x + uv_.width, 1 - uv_.y};
  ctx.render->quad(ref, BlendMode::Alpha, px, uv, drawColor());
}

}  // namespace eng::ui
