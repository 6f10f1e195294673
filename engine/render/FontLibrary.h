#pragma once
// Fonts by name at pixel sizes. Names map to font files in data/art/fonts.json (Korean and
// Latin coverage from the Nanum family); an unknown name falls back to the default font.
// A missing font file is reported once, clearly, and text then draws nothing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextLayout.h"

namespace eng {

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Whether the default font could be opened.
  bool available() const;
  const std::string& defaultFont() const;
  // The font file a name resolves to; empty when neither it nor the default exists.
  std::string fileFor(std::string_view fontName) const;

  TextMetrics metrics(std::string_view fontName, int pixelSize) const;
  int lineHeight(std::string_view fontName, int pixelSize) const;
  // One run of one line in its colour.
  Image renderRun(std::string_view fontName, int pixelSize, std::string_view text,
                  const Color& color) const;
  // A laid-out block; pixel size must match the metrics the block was laid out with.
  Image renderBlock(const TextBlock& block, std::string_view fontName, int pixelSize) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
