#pragma once
// Something drawn in screen pixels after every camera (the UI canvases).

namespace eng {

class World;
struct RenderContext;

class ScreenPass {
 public:
  virtual ~ScreenPass() = default;
  // ctx maps one "world unit" to one screen pixel with the origin at the top-left.
  virtual void drawScreen(World& world, const RenderContext& ctx) = 0;
};

}  // namespace eng
