/*
 * Sets the canvas on its own object to scale with the screen, choosing the reference size by
 * screen shape; without a canvas it logs an error.
 */
#include "View/CanvasScaler.h"

#include "Utilities/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace Quorvex::View {

void CanvasScaler::onCreate() {
  auto* canvas = gameObject().getComponent<eng::ui::Canvas>();
  if (!canvas) {
    Logger::error("Canvas Null Reference");
    return;
  }
  const eng::Device& d = world().device();
  // A square screen counts as portrait.
  const bool landscape = d.screenWidth > d.screenHeight;
  canvas->setScaleMode(eng::ui::Canvas::ScaleMode::ScaleWithScreenSize);
  canvas->setReferenceResolution(landscape ? eng::Vec2{kLong, kShort} : eng::Vec2{kShort, kLong});
}

}  // namespace Quorvex::View
