#pragma once
// Procedural art: every sprite is a drawing definition (shapes with fill, gradient, outline
// and an optional label) in data/art/sprites.json, drawn in the shared style of
// data/art/style.json (palette, outline, proportions), rendered once into atlas pages.
// A sprite name without a definition draws a visible placeholder and is logged once.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/util/JsonRead.h"

namespace eng {

class FontLibrary;

struct ArtStyle {
  float pixelsPerUnit = 100;
  float outlineWidth = 4;
  Color outlineColor = Color::black();
  float cornerRadius = 0.18f;  // fraction of the shorter side
  std::string labelFont;
  std::map<std::string, Color, std::less<>> palette;
  std::map<std::string, Vec2, std::less<>> sizes;  // proportions by kind, pixels
  // A palette name or a colour ("#RRGGBB", "white", ...); `fallback` when neither.
  Color color(std::string_view nameOrHex, const Color& fallback = Color::white()) const;
};

class ArtLibrary {
 public:
  static constexpr int kPageSize = 2048;
  static constexpr const char* kWhite = "__white";
  static constexpr const char* kPlaceholder = "__placeholder";

  // `fonts` draws sprite labels; without it labels are skipped.
  explicit ArtLibrary(const FontLibrary* fonts = nullptr);
  ~ArtLibrary();

  // Reads data/art/style.json and data/art/sprites.json and draws every sprite.
  bool loadFromData();
  // Draws definitions given in code or tests (same format as sprites.json's "sprites").
  // A fault in the style is a json::DataError; a sprite with one is skipped with a warning.
  void loadDefinitions(const Json& style, const Json& sprites,
                       std::string_view styleFile = "art/style",
                       std::string_view spritesFile = "art/sprites",
                       const Json* spritesDoc = nullptr);
  // Adds a ready picture as a sprite (replacing one of that name).
  const SpriteFrame& addSprite(std::string name, const Image& image, Vec2 pivot = {0.5f, 0.5f},
                               float pixelsPerUnit = 0);

  const SpriteFrame* find(std::string_view name) const;
  // The sprite, or the placeholder (logged once per missing name).
  const SpriteFrame& frame(std::string_view name) const;
  const SpriteFrame& white() const { return *find(kWhite); }
  bool has(std::string_view name) const { return find(name) != nullptr; }
  std::vector<std::string> names() const;

  const std::vector<Image>& pages() const { return pages_; }
  // Changes whenever a page changes, so textures can be uploaded again.
  int generation() const { return generation_; }
  const ArtStyle& style() const { return style_; }

  // Alpha 0..1 at (u, v) in 0..1 from the sprite's bottom-left corner.
  float alphaAt(const SpriteFrame& f, float u, float v) const;
  // Copies one sprite's pixels out of the atlas.
  Image pixels(const SpriteFrame& f) const;

 private:
  void addDefinition(const json::Reader& reader, const std::string& name, const Json& def);
  Image draw(const Json& def, Vec2 size, const json::Reader& reader) const;
  const SpriteFrame& place(std::string name, const Image& img, Vec2 pivot, float ppu);
  void addBuiltins();

  const FontLibrary* fonts_;
  ArtStyle style_;
  std::vector<Image> pages_;
  std::map<std::string, SpriteFrame, std::less<>> frames_;
  // Shelf packing state of the last page.
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  int generation_ = 0;
  mutable std::set<std::string, std::less<>> missingLogged_;
};

}  // namespace eng
