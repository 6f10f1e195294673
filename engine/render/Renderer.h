#pragma once
// Base of everything drawn by cameras: a sorting layer by name and an order inside it.
// Cameras draw by (sorting layer, order), then farther z first; equal keys keep
// hierarchy order.

#include <string>

#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"

namespace eng {

class Renderer : public Component {
 public:
  const std::string& sortingLayer() const { return sortingLayer_; }
  void setSortingLayer(std::string name) { sortingLayer_ = std::move(name); }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Adds this renderer's triangles in the camera's view.
  virtual void draw(const RenderContext& ctx) const = 0;

 private:
  std::string sortingLayer_ = "Default";
  int sortingOrder_ = 0;
};

}  // namespace eng
