#include "engine/render/ArtLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Raster.h"

namespace eng {
namespace {

constexpr int kPadding = 2;

Vec2 vec2(const Json& j, Vec2 fallback) {
  if (j.is_array() && j.size() >= 2) return {j[0].get<float>(), j[1].get<float>()};
  return fallback;
}

}  // namespace

Color ArtStyle::color(std::string_view nameOrHex, const Color& fallback) const {
  if (auto it = palette.find(nameOrHex); it != palette.end()) return it->second;
  if (auto c = Color::parse(nameOrHex)) return *c;
  return fallback;
}

ArtLibrary::ArtLibrary(const FontLibrary* fonts) : fonts_(fonts) {
  addBuiltins();
}

ArtLibrary::~ArtLibrary() = default;

void ArtLibrary::addBuiltins() {
  place(kWhite, Image(8, 8, 0xFFFFFFFFu), {0.5f, 0.5f}, 8);
  // Magenta and black checks with a white frame: unmistakable wherever it shows up.
  Image ph(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool frame = x < 3 || y < 3 || x > 60 || y > 60;
      const bool check = ((x / 16) + (y / 16)) % 2 == 0;
      ph.setPixel(x, y, frame ? 0xFFFFFFFFu : (check ? 0xFFFF00FFu : 0xFF000000u));
    }
  place(kPlaceholder, ph, {0.5f, 0.5f}, 64);
}

bool ArtLibrary::loadFromData() {
  auto style = resources::loadJson("art/style");
  auto sprites = resources::loadJson("art/sprites");
  if (!style || !sprites) {
    log::error("procedural art definitions are missing (art/style, art/sprites)");
    return false;
  }
  loadDefinitions(*style, sprites->value("sprites", Json::object()));
  return true;
}

void ArtLibrary::loadDefinitions(const Json& style, const Json& sprites) {
  style_.pixelsPerUnit = style.value("pixelsPerUnit", style_.pixelsPerUnit);
  style_.cornerRadius = style.value("cornerRadius", style_.cornerRadius);
  style_.labelFont = style.value("labelFont", style_.labelFont);
  if (auto p = style.find("palette"); p != style.end())
    for (const auto& [name, hex] : p->items())
      if (auto c = Color::parse(hex.get<std::string>())) style_.palette[name] = *c;
  if (auto o = style.find("outline"); o != style.end()) {
    style_.outlineWidth = o->value("width", style_.outlineWidth);
    style_.outlineColor = style_.color(o->value("color", std::string("black")));
  }
  if (auto s = style.find("sizes"); s != style.end())
    for (const auto& [name, size] : s->items())
      style_.sizes[name] = vec2(size, {128, 128});

  // The document outlives this call: sprites are drawn from it when first looked up.
  const auto document = std::make_shared<const Json>(sprites);
  for (auto it = document->begin(); it != document->end(); ++it) {
    const std::string& name = it.key();
    const Json& def = it.value();
    Vec2 size{128, 128};
    if (auto s = def.find("size"); s != def.end()) {
      if (s->is_string()) {
        auto known = style_.sizes.find(s->get<std::string>());
        if (known != style_.sizes.end())
          size = known->second;
        else
          log::warning("sprite \"{}\" names an unknown size \"{}\"", name, s->get<std::string>());
      } else {
        size = vec2(*s, size);
      }
    }
    // The same pixel size as the drawing will have (see draw).
    const int w = std::max(1, static_cast<int>(size.x));
    const int h = std::max(1, static_cast<int>(size.y));
    SpriteFrame& frame =
        reserve(name, w, h, vec2(def.value("pivot", Json()), {0.5f, 0.5f}), def.value("ppu", 0.0f));
    if (auto b = def.find("border"); b != def.end() && b->is_array() && b->size() == 4)
      for (int i = 0; i < 4; ++i)
        frame.border[i] = (*b)[static_cast<std::size_t>(i)].get<float>();
    undrawn_[name] = Undrawn{document, &def, size};
  }
}

Image ArtLibrary::draw(const Json& def, Vec2 size) const {
  const int w = std::max(1, static_cast<int>(size.x));
  const int h = std::max(1, static_cast<int>(size.y));
  Image img(w, h);
  Raster raster(img);
  const float minSide = static_cast<float>(std::min(w, h));
  const auto px = [&](Vec2 n) { return Vec2{n.x * w, (1 - n.y) * h}; };

  for (const Json& s : def.value("shapes", Json::array())) {
    const std::string type = s.value("type", std::string("rect"));
    Shape shape;
    if (type == "rect" || type == "roundrect") {
      const Json& r = s.value("rect", Json::array({0, 0, 1, 1}));
      const Vec2 lo = px({r[0].get<float>(), r[1].get<float>() + r[3].get<float>()});
      const Vec2 hi = px({r[0].get<float>() + r[2].get<float>(), r[1].get<float>()});
      const Vec2 half = (hi - lo) * 0.5f;
      const float frac = s.value("radius", type == "roundrect" ? style_.cornerRadius : 0.0f);
      shape = Shape::roundRect(lo + half, half, frac * 2 * std::min(half.x, half.y));
    } else if (type == "circle" || type == "ellipse") {
      const Vec2 c = px(vec2(s.value("center", Json()), {0.5f, 0.5f}));
      Vec2 radii;
      if (auto r = s.find("radii"); r != s.end())
        radii = {(*r)[0].get<float>() * w, (*r)[1].get<float>() * h};
      else
        radii = Vec2{1, 1} * (s.value("radius", 0.45f) * minSide);
      shape = Shape::ellipse(c, radii);
    } else if (type == "polygon") {
      std::vector<Vec2> pts;
      for (const Json& p : s.value("points", Json::array()))
        pts.push_back(px(vec2(p, {})));
      shape = Shape::polygon(std::move(pts));
    } else if (type == "line") {
      shape = Shape::line(px(vec2(s.value("from", Json()), {0, 0})),
                          px(vec2(s.value("to", Json()), {1, 1})),
                          std::max(1.0f, s.value("width", 0.06f) * minSide));
    } else {
      log::warning("unknown shape type \"{}\" in procedural art", type);
      continue;
    }
    Color fill = style_.color(s.value("fill", std::string("white")));
    fill.a *= s.value("alpha", 1.0f);
    Paint paint = Paint::solid(fill);
    if (auto g = s.find("gradient"); g != s.end()) {
      Color to = style_.color(g->get<std::string>());
      to.a *= s.value("alpha", 1.0f);
      const bool horizontal = s.value("gradientDir", std::string("vertical")) == "horizontal";
      paint = horizontal ? Paint::linear(fill, {shape.min.x, 0}, to, {shape.max.x, 0})
                         : Paint::linear(fill, {0, shape.min.y}, to, {0, shape.max.y});
    }
    // Outlines are on by default (the style's colour and width), off for lines.
    Color outline = style_.outlineColor;
    bool outlined = type != "line";
    if (auto o = s.find("outline"); o != s.end()) {
      if (o->is_boolean())
        outlined = o->get<bool>();
      else if (o->is_string()) {
        outlined = true;
        outline = style_.color(o->get<std::string>(), outline);
      }
    }
    const float width = s.value("outlineWidth", style_.outlineWidth);
    if (outlined)
      raster.fillWithOutline(shape, paint, outline, width);
    else
      raster.fill(shape, paint);
  }

  if (auto l = def.find("label"); l != def.end() && fonts_) {
    const std::string text = l->value("text", std::string());
    const int labelSize = std::max(6, static_cast<int>(l->value("size", 0.35f) * h));
    const std::string font = l->value("font", style_.labelFont);
    const Color color = style_.color(l->value("color", std::string("white")));
    const Vec2 at = px(vec2(l->value("at", Json()), {0.5f, 0.5f}));
    const std::string& f = font.empty() ? fonts_->defaultFont() : font;
    // A dark rim under the label keeps it legible on any fill.
    const Color rim = style_.outlineColor;
    const Image shadow = fonts_->renderRun(f, labelSize, text, rim);
    const Image glyphs = fonts_->renderRun(f, labelSize, text, color);
    const int x = static_cast<int>(at.x) - glyphs.width() / 2;
    const int y = static_cast<int>(at.y) - glyphs.height() / 2;
    for (const auto& [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}})
      img.drawOver(shadow, x + dx, y + dy);
    img.drawOver(glyphs, x, y);
  }
  return img;
}

SpriteFrame& ArtLibrary::reserve(std::string name, int width, int height, Vec2 pivot, float ppu) {
  const int w = std::min(width, kPageSize - 2 * kPadding);
  const int h = std::min(height, kPageSize - 2 * kPadding);
  if (pages_.empty()) {
    pages_.emplace_back(kPageSize, kPageSize);
    pageGenerations_.push_back(0);
  }
  if (shelfX_ + w + kPadding > kPageSize) {
    shelfX_ = 0;
    shelfY_ += shelfH_ + kPadding;
    shelfH_ = 0;
  }
  if (shelfY_ + h + kPadding > kPageSize) {
    pages_.emplace_back(kPageSize, kPageSize);
    pageGenerations_.push_back(0);
    shelfX_ = shelfY_ = shelfH_ = 0;
  }
  SpriteFrame f;
  f.name = name;
  f.page = static_cast<int>(pages_.size()) - 1;
  f.x = shelfX_ + kPadding;
  f.y = shelfY_ + kPadding;
  f.width = w;
  f.height = h;
  f.pivot = pivot;
  f.pixelsPerUnit = ppu > 0 ? ppu : style_.pixelsPerUnit;
  shelfX_ += w + kPadding;
  shelfH_ = std::max(shelfH_, h);
  undrawn_.erase(name);
  auto& slot = frames_[std::move(name)];
  slot = std::move(f);
  return slot;
}

void ArtLibrary::drawInto(const SpriteFrame& f, const Image& img) const {
  pages_[static_cast<std::size_t>(f.page)].copyFrom(img, f.x, f.y);
  ++pageGenerations_[static_cast<std::size_t>(f.page)];
  ++generation_;
}

const SpriteFrame& ArtLibrary::place(std::string name, const Image& img, Vec2 pivot, float ppu) {
  const SpriteFrame& f = reserve(std::move(name), img.width(), img.height(), pivot, ppu);
  drawInto(f, img);
  return f;
}

const SpriteFrame& ArtLibrary::addSprite(std::string name, const Image& image, Vec2 pivot,
                                         float pixelsPerUnit) {
  return place(std::move(name), image, pivot, pixelsPerUnit);
}

const SpriteFrame* ArtLibrary::find(std::string_view name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) return nullptr;
  if (!undrawn_.empty()) {
    if (auto u = undrawn_.find(name); u != undrawn_.end()) {
      // Drawn once: the entry goes before the drawing.
      const Undrawn pending = std::move(u->second);
      undrawn_.erase(u);
      drawInto(it->second, draw(*pending.def, pending.size));
    }
  }
  return &it->second;
}

const SpriteFrame& ArtLibrary::frame(std::string_view name) const {
  if (const SpriteFrame* f = find(name)) return *f;
  if (missingLogged_.insert(std::string(name)).second)
    log::warning("sprite \"{}\" has no drawing; showing a placeholder", name);
  return *find(kPlaceholder);
}

std::vector<std::string> ArtLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [n, f] : frames_)
    if (n.rfind("__", 0) != 0) out.push_back(n);
  return out;
}

float ArtLibrary::alphaAt(const SpriteFrame& f, float u, float v) const {
  if (u < 0 || v < 0 || u > 1 || v > 1 || f.page >= static_cast<int>(pages_.size())) return 0;
  const int x = f.x + std::min(f.width - 1, static_cast<int>(u * f.width));
  const int y = f.y + std::min(f.height - 1, static_cast<int>((1 - v) * f.height));
  return static_cast<float>(pages_[static_cast<std::size_t>(f.page)].pixel(x, y) >> 24) / 255.0f;
}

Image ArtLibrary::pixels(const SpriteFrame& f) const {
  Image out(f.width, f.height);
  const Image& page = pages_[static_cast<std::size_t>(f.page)];
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      out.setPixel(x, y, page.pixel(f.x + x, f.y + y));
  return out;
}

}  // namespace eng
