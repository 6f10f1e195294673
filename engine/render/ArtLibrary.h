#pragma once
// Procedural art: every sprite is a drawing definition (shapes with fill, gradient, outline
// and an optional label) in data/art/sprites.json, drawn in the shared style of
// data/art/style.json (palette, outline, proportions), rendered into atlas pages. Loading places
// every sprite on its page at once (so the atlas layout never depends on what a run shows), but
// draws its pixels only when the sprite is first looked up: a start-up pays only for the art it
// shows. A sprite name without a definition draws a visible placeholder and is logged once.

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

  // Reads data/art/style.json and data/art/sprites.json and places every sprite.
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

  // The sprite, its pixels drawn into its page (on the first look-up).
  const SpriteFrame* find(std::string_view name) const;
  // The sprite, or the placeholder (logged once per missing name).
  const SpriteFrame& frame(std::string_view name) const;
  const SpriteFrame& white() const { return *find(kWhite); }
  // Whether the sprite exists; draws nothing.
  bool has(std::string_view name) const { return frames_.find(name) != frames_.end(); }
  std::vector<std::string> names() const;
  // Sprites placed whose pixels are not drawn yet.
  std::size_t undrawnCount() const { return undrawn_.size(); }

  const std::vector<Image>& pages() const { return pages_; }
  // Changes whenever a page changes, so textures can be uploaded again.
  int generation() const { return generation_; }
  // Changes whenever that page changes (only the changed pages need uploading).
  int pageGeneration(std::size_t page) const { return pageGenerations_[page]; }
  const ArtStyle& style() const { return style_; }

  // Alpha 0..1 at (u, v) in 0..1 from the sprite's bottom-left corner.
  float alphaAt(const SpriteFrame& f, float u, float v) const;
  // Copies one sprite's pixels out of the atlas.
  Image pixels(const SpriteFrame& f) const;

 private:
  // A placed sprite waiting for its pixels: its definition in a loaded document.
  struct Undrawn {
    std::shared_ptr<const Json> document;
    const Json* def = nullptr;
    Vec2 size;
    std::string file;  // the data file it came from, for the reader's messages
  };

  void addDefinition(const json::Reader& reader, const std::string& name, const Json& def,
                     const std::shared_ptr<const Json>& document, std::string_view file);
  // The sprite's picture; with `painted` false only its values are read and checked.
  Image draw(const Json& def, Vec2 size, const json::Reader& reader, bool painted) const;
  SpriteFrame& reserve(std::string name, int width, int height, Vec2 pivot, float ppu);
  const SpriteFrame& place(std::string name, const Image& img, Vec2 pivot, float ppu);
  void drawInto(const SpriteFrame& f, const Image& img) const;
  void addBuiltins();

  const FontLibrary* fonts_;
  ArtStyle style_;
  // Drawing on first use fills these from const look-ups: a cache of what loading defined.
  mutable std::vector<Image> pages_;
  mutable std::vector<int> pageGenerations_;
  mutable std::map<std::string, Undrawn, std::less<>> undrawn_;
  std::map<std::string, SpriteFrame, std::less<>> frames_;
  // Shelf packing state of the last page.
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  mutable int generation_ = 0;
  mutable std::set<std::string, std::less<>> missingLogged_;
};

}  // namespace eng
