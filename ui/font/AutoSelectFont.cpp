/*
 * Picks the font for the label on this object, by device language, when the object starts. The
 * first instance to start fills the world's shared fonts; later ones find them loaded and go
 * straight to SetFont.
 */
#include "ui/font/AutoSelectFont.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Label.h"
#include "ui/font/SharedFonts.h"

namespace ui {
namespace {

constexpr float kEnglishScale = 0.9f;

}  // namespace

void AutoSelectFont::onStart() {
  SharedFonts& shared = SharedFonts::of(world());
  if (!shared.loaded) {
    // Set before the lookups, so a name missing from the table is not searched for again by later
    // labels.
    shared.loaded = true;
    shared.dotFont = SharedFonts::resource(englishFontName);
    if (world().device().language == "ko") {
      shared.font = SharedFonts::resource(koreanFontName);
      shared.boldFont = shared.font;
    } else {
      shared.font = SharedFonts::resource(englishFontName);
      shared.boldFont = SharedFonts::resource(englishBoldFontName);
    }
  }
  SetFont();
}

void AutoSelectFont::SetFont() {
  const bool korean = world().device().language == "ko";
  if (auto* label = gameObject().getComponent<eng::ui::Label>()) {
    const SharedFonts& shared = SharedFonts::of(world());
    const auto& chosen = isBold ? shared.boldFont : isDotFont ? shared.dotFont : shared.font;
    // No font of that name: the label falls back to the default font.
    label->setFont(chosen.value_or(std::string()));
    // Scales the current size, so each further call shrinks the label again: 20 becomes 18, then
    // 16.
    if (!korean)
      label->setFontSize(static_cast<int>(static_cast<float>(label->fontSize()) * kEnglishScale));
    return;
  }
  if (auto* mesh = gameObject().getComponent<eng::TextMesh>()) {
    // A dot-font mesh takes the English font even on a Korean device.
    if (!isDotFont && korean) {
      mesh->setFont(tmpFont_KOR);
    } else {
      mesh->setFont(tmpFont_ENG);
      mesh->setFontSize(mesh->fontSize() * kEnglishScale);
    }
  }
}

}  // namespace ui
