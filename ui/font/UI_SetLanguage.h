#pragma once
// Fills a label with the language text of `key` once, when its object starts: the first plain
// UI label of the object and its children, else the first text-mesh label. Without a label,
// or before the language table is loaded, nothing changes.

#include <string>

#include "engine/core/Component.h"

namespace ui {

class UI_SetLanguage : public eng::Cloneable<UI_SetLanguage> {
 public:
  std::string key;

 protected:
  void onStart() override;
};

}  // namespace ui
