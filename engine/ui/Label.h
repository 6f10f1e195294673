#pragma once
// UI text: rich-text colour tags, line breaks, wrapping inside the rectangle, alignment, an
// optional best fit between two sizes, and a font by name (switchable at run time, e.g. by
// language). Sizes are canvas units; the picture is rendered at the on-screen pixel size.

#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace eng {
struct TextRequest;
class TextCache;
}  // namespace eng

namespace eng::ui {

class Label : public Cloneable<Label, Graphic> {
 public:
  Label() { setRaycastTarget(false); }
  explicit Label(std::string text) : Label() { text_ = std::move(text); }

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  const std::string& font() const { return font_; }  // empty: the default font
  void setFont(std::string f) { font_ = std::move(f); }
  int fontSize() const { return fontSize_; }
  void setFontSize(int s) { fontSize_ = s > 0 ? s : 1; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { alignment_ = a; }
  bool richText() const { return rich_; }
  void setRichText(bool r) { rich_ = r; }
  bool wrap() const { return wrap_; }
  void setWrap(bool w) { wrap_ = w; }
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float s) { lineSpacing_ = s; }
  bool bestFit() const { return bestFit_; }
  void setBestFit(bool on, int minSize = 10, int maxSize = 40) {
    bestFit_ = on;
    minSize_ = minSize;
    maxSize_ = maxSize;
  }

  // The size used when drawn: fontSize, or the best fit for the rectangle.
  int effectiveFontSize() const;
  // The request this label makes of the text cache at a canvas scale.
  TextRequest request(float canvasScale) const;

  void drawUi(const UiDrawContext& ctx) const override;

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 32;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool rich_ = true;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  int minSize_ = 10, maxSize_ = 40;
};

}  // namespace eng::ui
