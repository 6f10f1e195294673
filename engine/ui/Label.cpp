#include "engine/ui/Label.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

int Label::effectiveFontSize() const {
  if (!bestFit_) return fontSize_;
  const TextCache* cache = world().service<TextCache>();
  const RectTransform* rt = rectTransform();
  if (!cache || !rt) return fontSize_;
  const Vec2 size = rt->size();
  const auto runs = rich_ ? parseRichText(text_, color()) : std::vector<TextRun>{{text_, color()}};
  const std::string& f = font_.empty() ? cache->fonts().defaultFont() : font_;
  return bestFitSize(runs, minSize_, maxSize_, static_cast<int>(size.x), static_cast<int>(size.y),
                     lineSpacing_, [&](int s) { return cache->fonts().metrics(f, s); });
}

TextRequest Label::request(float canvasScale) const {
  TextRequest r;
  r.text = text_;
  r.font = font_;
  r.size = std::max(1, static_cast<int>(std::lround(effectiveFontSize() * canvasScale)));
  const Color c = drawColor();
  r.color = Color{c.r, c.g, c.b, 1};
  r.alignment = alignment_;
  r.lineSpacing = lineSpacing_;
  r.richText = rich_;
  if (wrap_)
    if (const RectTransform* rt = rectTransform())
      r.wrapWidth = std::max(1, static_cast<int>(std::floor(rt->screenRect().width)));
  return r;
}

void Label::drawUi(const UiDrawContext& ctx) const {
  const RectTransform* rt = rectTransform();
  if (!rt || text_.empty() || !ctx.render->text) return;
  const float alpha = drawColor().a;
  if (alpha <= 0) return;
  // A label whose rectangle is scaled to nothing (a window scaling in or out from zero) shows
  // nothing, rather than its text wrapped one letter a line. Labels sized zero on purpose
  // spill their text as before.
  const Vec2 unscaled = rt->size();
  const Rect area = rt->screenRect();
  if (unscaled.x > 0 && unscaled.y > 0 && (area.width < 1 || area.height < 1)) return;
  const TextPicture& pic = ctx.render->text->get(request(ctx.canvasScale));
  if (pic.image.empty()) return;
  if (ctx.render->system) ctx.render->system->noteText(pic);
  const Rect r = rt->screenRect();
  const float w = static_cast<float>(pic.image.width());
  const float h = static_cast<float>(pic.image.height());
  // The block sits in the rectangle by the alignment; overflow spills evenly past it.
  const float x = std::round(r.x + (r.width - w) * horizontalFactor(alignment_));
  const float top = r.y + r.height;
  const float y = std::round(top - h - (r.height - h) * verticalFactor(alignment_));
  Vec2 px[4];
  ctx.corners({x, y, w, h}, px);
  ctx.render->quad({TextureSource::Text, pic.id}, BlendMode::Alpha, px, {}, Color{1, 1, 1, alpha});
}

}  // namespace eng::ui
