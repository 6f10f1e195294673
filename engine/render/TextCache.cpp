/*
 * Renders a text picture the first time a request is seen and returns the stored one afterwards.
 * get() stamps the picture with the current frame, and collect() advances that frame and drops the
 * stale ones, so without collect() nothing ever ages out.
 */
#include "engine/render/TextCache.h"

#include <fmt/format.h>

namespace eng {

// Must contain every field that changes the picture, or get() would return another request's. The
// separator keeps neighbouring fields from running together.
std::string TextCache::keyOf(const TextRequest& r) {
  return fmt::format("{}\x1f{}\x1f{}\x1f{:08x}\x1f{}\x1f{}\x1f{}\x1f{}", r.text, r.font, r.size,
                     r.color.argb(), r.wrapWidth, static_cast<int>(r.alignment), r.lineSpacing,
                     r.richText);
}

TextBlock TextCache::layout(const TextRequest& r) const {
  const std::string& font = r.font.empty() ? fonts_->defaultFont() : r.font;
  const auto runs =
      r.richText ? parseRichText(r.text, r.color) : std::vector<TextRun>{{r.text, r.color}};
  return layoutText(runs, fonts_->metrics(font, r.size), {r.wrapWidth, r.lineSpacing, r.alignment});
}

const TextPicture& TextCache::get(const TextRequest& r) {
  std::string key = keyOf(r);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    TextPicture p;
    // Ids are not reused: text rendered again after being dropped gets a new one.
    p.id = nextId_++;
    p.block = layout(r);
    p.image = fonts_->renderBlock(p.block, r.font.empty() ? fonts_->defaultFont() : r.font, r.size);
    ++renders_;
    it = entries_.emplace(std::move(key), std::move(p)).first;
  }
  it->second.lastUsed = frame_;
  return it->second;
}

std::vector<int> TextCache::collect(std::uint64_t maxAge) {
  ++frame_;
  std::vector<int> dropped;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With maxAge 300, a picture last used in frame 10 survives frame 310 and goes in frame 311.
    if (frame_ - it->second.lastUsed > maxAge) {
      dropped.push_back(it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  return dropped;
}

}  // namespace eng
