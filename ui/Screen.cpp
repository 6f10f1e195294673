/*
 * Builds a screen on its own object: a layout loaded by name becomes a canvas with widgets, which
 * stay in layout_ so later calls can find them by name.
 */
#include "ui/Screen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ui {

bool Screen::Build(const std::string& name, int sortingOrder, std::string& error) {
  std::optional<LayoutDef> def = LoadLayout(name, error);
  // A failed load returns before the object gets a canvas or a widget.
  if (!def) return false;
  eng::GameObject& root = gameObject();
  auto& canvas = root.addComponent<eng::ui::Canvas>();
  canvas.setSortingOrder(sortingOrder);
  root.addComponent<eng::ui::RectTransform>();
  layout_ = BuildLayout(root, *def);
  onBuilt(*def);
  return true;
}

eng::Vec3 Screen::ScreenPosition(std::string_view name) const {
  eng::GameObject* o = layout_.object(name);
  auto* rect = o ? o->getComponent<eng::ui::RectTransform>() : nullptr;
  if (!rect) return {};
  const eng::Vec2 c = rect->screenRect().center();
  return {c.x, c.y, 0};
}

}  // namespace ui
