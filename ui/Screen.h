#pragma once
// Base of the screens of scene "Main": a canvas whose widgets are built from a layout in
// data/ui/, found again by name.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "ui/layout/LayoutBuilder.h"

namespace ui {

class Screen : public eng::Component {
 public:
  const BuiltLayout& layout() const { return layout_; }
  // Makes this object a canvas drawn at `sortingOrder` and builds data/ui/<name>.json under
  // it; false with `error` naming the faulty field.
  bool Build(const std::string& name, int sortingOrder, std::string& error);
  // The screen point (pixels, bottom-left origin) of a widget's centre; (0, 0, 0) without it.
  eng::Vec3 ScreenPosition(std::string_view name) const;

 protected:
  // After the widgets are made.
  virtual void onBuilt(const LayoutDef& def) { (void)def; }

 private:
  BuiltLayout layout_;
};

}  // namespace ui
