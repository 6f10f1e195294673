#pragma once
// Text pictures cached by their string, font, size, colour and layout. Labels and world text
// meshes ask every frame; a picture unused for a while is dropped (see collect()).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextAnchor.h"

namespace eng {

struct TextRequest {
  std::string text;
  std::string font;  // empty: the default font
  int size = 32;     // pixels
  Color color = Color::white();
  int wrapWidth = 0;  // pixels; <= 0 for no wrapping
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool richText = true;
};

struct TextPicture {
  int id = 0;  // stable while cached; device textures are keyed by it
  Image image;
  TextBlock block;
  std::uint64_t lastUsed = 0;
};

class TextCache {
 public:
  explicit TextCache(FontLibrary& fonts) : fonts_(&fonts) {}

  const TextPicture& get(const TextRequest& request);
  FontLibrary& fonts() const { return *fonts_; }
  TextBlock layout(const TextRequest& request) const;

  // Advances the frame clock and drops pictures unused for `maxAge` frames; returns their ids.
  std::vector<int> collect(std::uint64_t maxAge = 300);
  std::size_t size() const { return entries_.size(); }
  std::size_t renders() const { return renders_; }

 private:
  static std::string keyOf(const TextRequest& r);
  FontLibrary* fonts_;
  std::unordered_map<std::string, TextPicture> entries_;
  std::uint64_t frame_ = 0;
  int nextId_ = 1;
  std::size_t renders_ = 0;
};

}  // namespace eng
