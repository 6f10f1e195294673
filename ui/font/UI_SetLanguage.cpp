/*
 * Looks up one language text by key at start and writes it to a single label on the object or
 * below it.
 */
#include "ui/font/UI_SetLanguage.h"

#include "core/JsonManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Label.h"

namespace ui {

void UI_SetLanguage::onStart() {
  auto* label = gameObject().getComponentInChildren<eng::ui::Label>();
  // Searched only when no plain label exists, so at most one of the two pointers is set.
  auto* mesh = label ? nullptr : gameObject().getComponentInChildren<eng::TextMesh>();
  if (!label && !mesh) return;
  core::JsonManager* texts = core::JsonManager::instance();
  if (!texts) {
    eng::log::debug("no language table for the label of \"{}\"", key);
    return;
  }
  std::string text = texts->GetLanguageText(core::lang::DataKey{key});
  if (label)
    label->setText(std::move(text));
  else
    mesh->setText(std::move(text));
}

}  // namespace ui
