#pragma once
// Builds a screen's widgets from its layout under a root object, and finds them again by
// name. Labels with a textKey take their text from the language table when built.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "ui/layout/LayoutDef.h"

namespace eng::ui {
class Button;
class Image;
class Label;
}  // namespace eng::ui

namespace ui {

class BuiltLayout {
 public:
  // The widget of that name (repeated ones "name[i]"); nullptr when the layout has none or it
  // is gone.
  eng::GameObject* object(std::string_view name) const;
  eng::ui::Button* button(std::string_view name) const;
  eng::ui::Image* image(std::string_view name) const;
  eng::ui::Label* label(std::string_view name) const;
  const std::map<std::string, eng::Handle<eng::GameObject>, std::less<>>& objects() const {
    return objects_;
  }

 private:
  friend BuiltLayout BuildLayout(eng::GameObject& root, const LayoutDef& layout);
  std::map<std::string, eng::Handle<eng::GameObject>, std::less<>> objects_;
};

// Makes every widget of `layout` under `root` (which needs a RectTransform under a canvas).
BuiltLayout BuildLayout(eng::GameObject& root, const LayoutDef& layout);

}  // namespace ui
