#pragma once
// Gives a label the font of the device language once, when its object starts: Korean text the
// Korean font, any other the English one (and 10 % smaller). A plain UI label takes one of the
// shared plain fonts (bold, dot or regular); a text-mesh label takes the Korean or the English
// text-mesh font. An object without a label is left alone.

#include <string>

#include "engine/core/Component.h"

namespace ui {

class AutoSelectFont : public eng::Cloneable<AutoSelectFont> {
 public:
  bool isBold = false;
  bool isDotFont = false;
  std::string englishFontName = "Pixel Intv";
  std::string englishBoldFontName = "Pixel Intv";
  std::string koreanFontName = "BMHANNA_11yrs_otf";
  // Text-mesh font assets (names of the font table).
  std::string tmpFont_ENG;
  std::string tmpFont_KOR;

  void SetFont();

 protected:
  void onStart() override;
};

}  // namespace ui
