/*
 * Turns JSON sprite definitions into pixels on shared pages, each drawn at its first lookup.
 * Loading reads the style first, because sizes, colours and defaults resolve against it. It then
 * runs every definition through an unpainted drawing pass, reserves a rectangle on a page and
 * notes the sprite in `undrawn_`. The first lookup runs the same drawing code with painting on and
 * copies the result into that rectangle. Images handed in directly are reserved and copied at
 * once.
 */
#include "engine/render/ArtLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Raster.h"
#include "engine/util/JsonRead.h"

namespace eng {
namespace {

// Empty pixels between neighbouring sprites, and along the left and top edges of a page.
constexpr int kPadding = 2;

// Drawing coordinates are fractions of the sprite; far outside it is a mistake in the data.
constexpr float kMaxCoordinate = 100;
// Sprites are drawn onto pages of kPageSize pixels.
constexpr float kMaxPixels = ArtLibrary::kPageSize;

// Null, which memberOr() gives for an absent member, selects the fallback; any other value that is
// not an array of two or more goes to r.fail. Elements after the second are ignored.
Vec2 vec2(const json::Reader& r, const Json& j, Vec2 fallback, float lo = -kMaxCoordinate,
          float hi = kMaxCoordinate) {
  if (j.is_array() && j.size() >= 2) return {r.real(j[0], lo, hi), r.real(j[1], lo, hi)};
  if (!j.is_null()) r.fail(j, "must be [x, y]");
  return fallback;
}

// Hands out a reference to one static null, not to a temporary, so the result stays valid after
// the call.
const Json& memberOr(const Json& obj, const char* key) {
  static const Json kNull;
  if (!obj.is_object()) return kNull;
  const auto it = obj.find(key);
  return it == obj.end() ? kNull : *it;
}

}  // namespace

// The palette is asked first, so a style can redefine a name that Color::parse would also accept.
Color ArtStyle::color(std::string_view nameOrHex, const Color& fallback) const {
  if (auto it = palette.find(nameOrHex); it != palette.end()) return it->second;
  if (auto c = Color::parse(nameOrHex)) return *c;
  return fallback;
}

ArtLibrary::ArtLibrary(const FontLibrary* fonts) : fonts_(fonts) {
  // frame() dereferences the placeholder without a check, so it has to exist from construction on.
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
      // Cells of 16 pixels: (20, 5) gives 1 + 0, odd, so black; (20, 20) gives 1 + 1, even, so
      // magenta.
      const bool check = ((x / 16) + (y / 16)) % 2 == 0;
      ph.setPixel(x, y, frame ? 0xFFFFFFFFu : (check ? 0xFFFF00FFu : 0xFF000000u));
    }
  place(kPlaceholder, ph, {0.5f, 0.5f}, 64);
}

bool ArtLibrary::loadFromData() {
  // The game cannot draw without them: missing or broken is a json::DataError.
  const Json style = json::loadRequired("art/style");
  const Json sprites = json::loadRequired("art/sprites");
  loadDefinitions(style, json::Reader("art/sprites", &sprites).object(sprites, "sprites"),
                  "art/style", "art/sprites", &sprites);
  return true;
}

void ArtLibrary::loadDefinitions(const Json& style, const Json& sprites, std::string_view styleFile,
                                 std::string_view spritesFile, const Json* spritesDoc) {
  // The style is needed by every sprite: a fault in it stops the start (json::DataError).
  {
    const json::Reader r{std::string(styleFile), &style};
    // The present value is passed as the default, so an absent field leaves it unchanged.
    style_.pixelsPerUnit = r.real(style, "pixelsPerUnit", style_.pixelsPerUnit, 1, 10000);
    style_.cornerRadius = r.real(style, "cornerRadius", style_.cornerRadius, 0, 1);
    style_.labelFont = r.text(style, "labelFont", style_.labelFont);
    // An entry that Color::parse does not understand is left out without a message.
    for (const auto& item : r.object(style, "palette").items())
      if (auto c = Color::parse(r.text(item.value()))) style_.palette[item.key()] = *c;
    const Json& o = r.object(style, "outline");
    style_.outlineWidth = r.real(o, "width", style_.outlineWidth, 0, 100);
    // Comes after the palette is filled, so that the outline can use one of its names.
    style_.outlineColor = style_.color(r.text(o, "color", "black"));
    for (const auto& item : r.object(style, "sizes").items())
      style_.sizes[item.key()] = vec2(r, item.value(), {128, 128}, 1, kMaxPixels);
  }
  // The document outlives this call: sprites are drawn from it when first looked up. A sprite
  // with a bad value is skipped with a warning at load: it shows the placeholder.
  // The whole file is kept when it is given, so that messages name a field by its full path.
  const bool whole = spritesDoc && spritesDoc->is_object() && spritesDoc->contains("sprites") &&
                     &spritesDoc->at("sprites") == &sprites;
  // One copy serves all definitions: each pending entry shares ownership of it and points into it,
  // so it is freed once the last of them is drawn or replaced.
  const auto document = std::make_shared<const Json>(whole ? *spritesDoc : sprites);
  // Has to refer to the copy, not to `sprites`: addDefinition() keeps the address of each
  // definition beyond this call.
  const Json& defs = whole ? document->at("sprites") : *document;
  const json::Reader r{std::string(spritesFile), document.get()};
  for (auto it = defs.begin(); it != defs.end(); ++it) {
    try {
      addDefinition(r, it.key(), it.value(), document, spritesFile);
    } catch (const json::DataError& e) {
      log::warning("sprite \"{}\" is skipped: {}", it.key(), e.what());
    } catch (const Json::exception& e) {
      // Raised by the JSON library and not by the reader; its text does not name the file, so the
      // name is added here.
      log::warning("sprite \"{}\" in {}.json is skipped: {}", it.key(), spritesFile, e.what());
    }
  }
}

void ArtLibrary::addDefinition(const json::Reader& r, const std::string& name, const Json& def,
                               const std::shared_ptr<const Json>& document, std::string_view file) {
  if (!def.is_object()) r.fail(def, "a sprite must be an object");
  Vec2 size{128, 128};
  if (auto s = def.find("size"); s != def.end()) {
    // Text names an entry of the style's sizes; an unknown name only warns and keeps 128 by 128.
    if (s->is_string()) {
      auto it = style_.sizes.find(s->get<std::string>());
      if (it != style_.sizes.end())
        size = it->second;
      else
        log::warning("sprite \"{}\" names an unknown size \"{}\"", name, s->get<std::string>());
    } else {
      size = vec2(r, *s, size, 1, kMaxPixels);
    }
  }
  const Vec2 pivot = vec2(r, memberOr(def, "pivot"), {0.5f, 0.5f});
  // Zero stands for "not given"; reserve() then takes the style's value.
  const float ppu = r.real(def, "ppu", 0.0f, 0, 10000);
  std::array<float, 4> border{};
  const bool bordered = def.contains("border");
  if (bordered) {
    const Json& b = def.at("border");
    if (!b.is_array() || b.size() != 4) r.fail(b, "must be [left, bottom, right, top]");
    for (std::size_t i = 0; i < 4; ++i)
      border[i] = r.real(b[i], 0, kMaxPixels);
  }
  // Every value is checked now; the pixels wait for the first use.
  draw(def, size, r, false);
  // The same pixel size as the drawing will have (see draw).
  const int w = std::max(1, static_cast<int>(size.x));
  const int h = std::max(1, static_cast<int>(size.y));
  // Reserved only after the checking pass, so a definition that throws there takes no page space.
  SpriteFrame& frame = reserve(name, w, h, pivot, ppu);
  if (bordered)
    for (std::size_t i = 0; i < 4; ++i)
      frame.border[static_cast<int>(i)] = border[i];
  // Has to follow reserve(), which erases any pending entry of the same name.
  undrawn_[name] = Undrawn{document, &def, size, std::string(file)};
}

// One code path serves checking and painting, so the check at load reads the same fields that
// painting reads later. Shapes are laid down in file order, later ones over earlier ones, and the
// label goes on top.
Image ArtLibrary::draw(const Json& def, Vec2 size, const json::Reader& rd, bool painted) const {
  const int w = std::max(1, static_cast<int>(size.x));
  const int h = std::max(1, static_cast<int>(size.y));
  // Without painting only the values are read and checked.
  Image img(painted ? w : 1, painted ? h : 1);
  Raster raster(img);
  // Radii and line widths scale with the shorter side, so a circle stays round on an oblong
  // sprite.
  const float minSide = static_cast<float>(std::min(w, h));
  // Sprite coordinates run upwards and image rows downwards: on a sprite 64 high, y = 0.25 lands
  // on row 48.
  const auto px = [&](Vec2 n) { return Vec2{n.x * w, (1 - n.y) * h}; };

  for (const Json& s : rd.array(def, "shapes")) {
    const std::string type = rd.text(s, "type", "rect");
    Shape shape;
    if (type == "rect" || type == "roundrect") {
      static const Json kWhole = Json::array({0, 0, 1, 1});
      const Json& r = s.contains("rect") ? s.at("rect") : kWhole;
      if (!r.is_array() || r.size() != 4) rd.fail(r, "must be [x, y, width, height]");
      const auto at = [&](std::size_t i) { return rd.real(r[i], -kMaxCoordinate, kMaxCoordinate); };
      // The flip makes y + height the upper edge: [0.1, 0.2, 0.5, 0.3] on 100 by 100 pixels gives
      // lo (10, 50) and hi (60, 80). A radius of 0.2 is then 0.2 of the shorter side, 30, so 6
      // pixels.
      const Vec2 lo = px({at(0), at(1) + at(3)});
      const Vec2 hi = px({at(0) + at(2), at(1)});
      const Vec2 half = (hi - lo) * 0.5f;
      const float frac =
          rd.real(s, "radius", type == "roundrect" ? style_.cornerRadius : 0.0f, 0, 1);
      shape = Shape::roundRect(lo + half, half, frac * 2 * std::min(half.x, half.y));
    } else if (type == "circle" || type == "ellipse") {
      const Vec2 c = px(vec2(rd, memberOr(s, "center"), {0.5f, 0.5f}));
      Vec2 radii;
      // "radii" are fractions of width and height separately and win over "radius", which applies
      // to both axes: the default 0.45 on 200 by 100 pixels gives 45 each way.
      if (auto r = s.find("radii"); r != s.end()) {
        const Vec2 q = vec2(rd, *r, {}, 0, kMaxCoordinate);
        radii = {q.x * static_cast<float>(w), q.y * static_cast<float>(h)};
      } else
        radii = Vec2{1, 1} * (rd.real(s, "radius", 0.45f, 0, kMaxCoordinate) * minSide);
      shape = Shape::ellipse(c, radii);
    } else if (type == "polygon") {
      std::vector<Vec2> pts;
      for (const Json& p : s.value("points", Json::array()))
        pts.push_back(px(vec2(rd, p, {})));
      shape = Shape::polygon(std::move(pts));
    } else if (type == "line") {
      // At least one pixel wide: the default 0.06 of a 10-pixel side would be 0.6 and is raised to
      // 1.
      shape = Shape::line(px(vec2(rd, memberOr(s, "from"), {0, 0})),
                          px(vec2(rd, memberOr(s, "to"), {1, 1})),
                          std::max(1.0f, rd.real(s, "width", 0.06f, 0, kMaxCoordinate) * minSide));
    } else {
      // Only this shape is dropped. Both passes come through here, so the warning appears at load
      // and again at the first drawing.
      log::warning("unknown shape type \"{}\" in procedural art", type);
      continue;
    }
    Color fill = style_.color(rd.text(s, "fill", "white"));
    const float alpha = rd.real(s, "alpha", 1.0f, 0, 1);
    // Multiplies the colour's own alpha: 0.5 with an alpha of 0.5 gives 0.25. A gradient's end
    // colour gets the same factor, the outline does not.
    fill.a *= alpha;
    Paint paint = Paint::solid(fill);
    if (auto g = s.find("gradient"); g != s.end()) {
      Color to = style_.color(rd.text(*g));
      to.a *= alpha;
      // Any text other than "horizontal" means vertical, which runs from `fill` at the top to the
      // gradient colour at the bottom of the shape's own extent.
      const bool horizontal = rd.text(s, "gradientDir", "vertical") == "horizontal";
      paint = horizontal ? Paint::linear(fill, {shape.min.x, 0}, to, {shape.max.x, 0})
                         : Paint::linear(fill, {0, shape.min.y}, to, {0, shape.max.y});
    }
    // Outlines are on by default (the style's colour and width), off for lines.
    Color outline = style_.outlineColor;
    bool outlined = type != "line";
    // A boolean switches the outline on or off; a text gives its colour and switches it on, even
    // for a line. Other types leave the default.
    if (auto o = s.find("outline"); o != s.end()) {
      if (o->is_boolean())
        outlined = o->get<bool>();
      else if (o->is_string()) {
        outlined = true;
        outline = style_.color(o->get<std::string>(), outline);
      }
    }
    const float width = rd.real(s, "outlineWidth", style_.outlineWidth, 0, 100);
    // Stands after the last field is read, so the checking pass covers outlineWidth even for a
    // shape without an outline.
    if (!painted) continue;
    if (outlined)
      raster.fillWithOutline(shape, paint, outline, width);
    else
      raster.fill(shape, paint);
  }

  // Without a font library the label is neither checked nor drawn.
  if (auto l = def.find("label"); l != def.end() && fonts_) {
    const std::string text = rd.text(*l, "text", std::string());
    // A fraction of the sprite's height, at least 6: 0.35 of 64 is cut to 22, while 0.35 of 16
    // would be 5 and becomes 6.
    const int labelSize = std::max(6, static_cast<int>(rd.real(*l, "size", 0.35f, 0, 4) * h));
    const std::string font = rd.text(*l, "font", style_.labelFont);
    const Color color = style_.color(rd.text(*l, "color", "white"));
    const Vec2 at = px(vec2(rd, memberOr(*l, "at"), {0.5f, 0.5f}));
    if (!painted) return img;
    const std::string& f = font.empty() ? fonts_->defaultFont() : font;
    // A dark rim under the label keeps it legible on any fill.
    const Color rim = style_.outlineColor;
    const Image shadow = fonts_->renderRun(f, labelSize, text, rim);
    const Image glyphs = fonts_->renderRun(f, labelSize, text, color);
    const int x = static_cast<int>(at.x) - glyphs.width() / 2;
    const int y = static_cast<int>(at.y) - glyphs.height() / 2;
    // Four copies shifted by 2 pixels to each side form the rim; the glyphs then cover their
    // middle.
    for (const auto& [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}})
      img.drawOver(shadow, x + dx, y + dy);
    img.drawOver(glyphs, x, y);
  }
  return img;
}

// Packs sprites in shelves: left to right, then a new shelf below the tallest sprite of the last
// one, then a new page. Earlier shelves and pages are not revisited.
SpriteFrame& ArtLibrary::reserve(std::string name, int width, int height, Vec2 pivot, float ppu) {
  // Cut to what an empty page can hold, so that a sprite always fits after the steps below.
  const int w = std::min(width, kPageSize - 2 * kPadding);
  const int h = std::min(height, kPageSize - 2 * kPadding);
  if (pages_.empty()) {
    // Both lists grow together, since a page's index also finds its generation.
    pages_.emplace_back(kPageSize, kPageSize);
    pageGenerations_.push_back(0);
  }
  if (shelfX_ + w + kPadding > kPageSize) {
    shelfX_ = 0;
    shelfY_ += shelfH_ + kPadding;
    shelfH_ = 0;
  }
  // Comes after the shelf step, because it tests the shelfY_ that step may have moved.
  if (shelfY_ + h + kPadding > kPageSize) {
    pages_.emplace_back(kPageSize, kPageSize);
    pageGenerations_.push_back(0);
    shelfX_ = shelfY_ = shelfH_ = 0;
  }
  SpriteFrame f;
  f.name = name;
  f.page = static_cast<int>(pages_.size()) - 1;
  // On an empty shelf a sprite 64 wide starts at x = 2 and moves shelfX_ to 66, so the next one
  // starts at 68.
  f.x = shelfX_ + kPadding;
  f.y = shelfY_ + kPadding;
  f.width = w;
  f.height = h;
  f.pivot = pivot;
  f.pixelsPerUnit = ppu > 0 ? ppu : style_.pixelsPerUnit;
  shelfX_ += w + kPadding;
  shelfH_ = std::max(shelfH_, h);
  // Without this, a sprite replaced by an image would be painted over by its old definition at the
  // next find(). It also has to precede the move of `name` below.
  undrawn_.erase(name);
  auto& slot = frames_[std::move(name)];
  slot = std::move(f);
  return slot;
}

// Const because find() is: page pixels and generations change through a const library whenever a
// lookup draws.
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

// Reusing a name gives it a new rectangle; the old one stays occupied on its page.
const SpriteFrame& ArtLibrary::addSprite(std::string name, const Image& image, Vec2 pivot,
                                         float pixelsPerUnit) {
  return place(std::move(name), image, pivot, pixelsPerUnit);
}

// Gives null for an unknown name, and paints a sprite that is still pending before returning its
// frame.
const SpriteFrame* ArtLibrary::find(std::string_view name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) return nullptr;
  if (!undrawn_.empty()) {
    if (auto u = undrawn_.find(name); u != undrawn_.end()) {
      // Drawn once: the entry goes before the drawing.
      const Undrawn pending = std::move(u->second);
      // `pending` now shares ownership of the document, so its `def` stays valid even if this was
      // the last entry.
      undrawn_.erase(u);
      // Checked at load, so the reader finds nothing wrong here.
      const json::Reader reader{pending.file, pending.document.get()};
      drawInto(it->second, draw(*pending.def, pending.size, reader, true));
    }
  }
  return &it->second;
}

const SpriteFrame& ArtLibrary::frame(std::string_view name) const {
  if (const SpriteFrame* f = find(name)) return *f;
  // The insertion succeeds only the first time, which limits the warning to one for each name.
  if (missingLogged_.insert(std::string(name)).second)
    log::warning("sprite \"{}\" has no drawing; showing a placeholder", name);
  return *find(kPlaceholder);
}

std::vector<std::string> ArtLibrary::names() const {
  std::vector<std::string> out;
  // Tests the start of the name only: "__x" is left out, "a__x" is listed.
  for (const auto& [n, f] : frames_)
    if (n.rfind("__", 0) != 0) out.push_back(n);
  return out;
}

// Takes fractions of the sprite from its lower left corner; a point outside counts as transparent.
float ArtLibrary::alphaAt(const SpriteFrame& f, float u, float v) const {
  if (u < 0 || v < 0 || u > 1 || v > 1 || f.page >= static_cast<int>(pages_.size())) return 0;
  // The limit matters at the far edge: u = 1 on a width of 64 gives 64 and is pulled back to 63.
  const int x = f.x + std::min(f.width - 1, static_cast<int>(u * f.width));
  const int y = f.y + std::min(f.height - 1, static_cast<int>((1 - v) * f.height));
  return static_cast<float>(pages_[static_cast<std::size_t>(f.page)].pixel(x, y) >> 24) / 255.0f;
}

// Copies what the page holds and starts no pending drawing, so the frame should come from a call
// that has painted it, such as find() or addSprite().
Image ArtLibrary::pixels(const SpriteFrame& f) const {
  Image out(f.width, f.height);
  const Image& page = pages_[static_cast<std::size_t>(f.page)];
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      out.setPixel(x, y, page.pixel(f.x + x, f.y + y));
  return out;
}

}  // namespace eng
