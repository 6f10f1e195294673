#pragma once
// The root of a UI tree, drawn over every camera. With ScaleWithScreenSize the canvas keeps
// the reference resolution's proportions by matching the screen's width (0), height (1) or a
// blend of both (the logarithmic mean), so tall and wide screens both lay out sensibly.
//
// A world-space canvas instead stands in the world, centred on its object, a fixed number of
// canvas units wide and tall at a number of world units per canvas unit; it is drawn and
// hit-tested through its camera, so its widgets move on the screen as that camera moves. It
// draws nothing and catches nothing while the camera is gone or switched off.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Camera;
}

namespace eng::ui {

class Canvas : public Cloneable<Canvas> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode() const { return mode_; }
  void setScaleMode(ScaleMode m) { mode_ = m; }
  Vec2 referenceResolution() const { return reference_; }
  void setReferenceResolution(Vec2 r) { reference_ = r; }
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float m) { match_ = clamp01(m); }
  float constantScaleFactor() const { return constantScale_; }
  void setConstantScaleFactor(float s) { constantScale_ = s > 0 ? s : 1; }
  int sortingOrder() const { return order_; }
  void setSortingOrder(int o) { order_ = o; }

  // Called with the screen size in pixels before layout (the UI system does it every frame).
  void updateScale(int screenWidth, int screenHeight);
  // Screen pixels per canvas unit.
  float scale() const { return scale_; }
  // The canvas in canvas units.
  Vec2 size() const { return size_; }

  static float scaleFor(Vec2 reference, float match, Vec2 screen);

  // --- World space ------------------------------------------------------------------------
  void setWorldSpace(Camera& camera, Vec2 canvasSize, float worldUnitsPerCanvasUnit);
  bool isWorldSpace() const { return worldSpace_; }
  Camera* worldCamera() const;
  // Whether it can be seen: always on the screen, through an enabled, active camera in the
  // world.
  bool visible() const;
  // Where the canvas's lower-left corner lies on the screen, in pixels ((0, 0) on the screen).
  Vec2 screenOrigin() const;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  Vec2 reference_{720, 1280};
  float match_ = 0;
  float constantScale_ = 1;
  int order_ = 0;
  float scale_ = 1;
  Vec2 size_{720, 1280};
  bool worldSpace_ = false;
  Handle<Camera> camera_;
  Vec2 worldSize_{720, 1280};
  float unitsPerCanvasUnit_ = 0.01f;
};

}  // namespace eng::ui
