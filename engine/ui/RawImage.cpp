#include "engine/ui/RawImage.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void RawImage::drawUi(const UiDrawContext& ctx) const {
  const RectTransform* rt = rectTransform();
  if (!rt || texture_.empty() || !ctx.render->system) return;
  RenderSystem& rs = *ctx.render->system;
  if (!rs.hasRenderTexture(texture_)) return;
  Vec2 px[4];
  ctx.corners(rt->screenRect(), px);
  const UvRect uv{uv_.x, 1 - (uv_.y + uv_.height), uv_.x + uv_.width, 1 - uv_.y};
  ctx.render->quad({TextureSource::Target, rs.renderTextureId(texture_)}, BlendMode::Alpha, px, uv,
                   drawColor());
}

}  // namespace eng::ui
