#pragma once
// An orthographic camera looking along +z. Screen points are pixels of its target with the
// origin at the bottom-left (y up); a screen point's z is the depth in front of the camera.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Color.h"

namespace eng {

class World;

struct ViewRect {
  float x = 0, y = 0, width = 1, height = 1;  // 0..1 of the target, from the bottom-left
};

class Camera : public Cloneable<Camera> {
 public:
  enum class Clear { SolidColor, Nothing };
  static constexpr const char* kMainTag = "MainCamera";

  float orthographicSize() const { return orthographicSize_; }  // half the view height
  void setOrthographicSize(float s) { orthographicSize_ = s > 0 ? s : 0.01f; }
  float depth() const { return depth_; }  // cameras draw in increasing depth
  void setDepth(float d) { depth_ = d; }
  unsigned cullingMask() const { return cullingMask_; }  // layers it draws (layers::mask)
  void setCullingMask(unsigned mask) { cullingMask_ = mask; }
  const Color& backgroundColor() const { return background_; }
  void setBackgroundColor(const Color& c) { background_ = c; }
  Clear clearFlags() const { return clear_; }
  void setClearFlags(Clear c) { clear_ = c; }
  const ViewRect& viewport() const { return viewport_; }
  void setViewport(const ViewRect& r) { viewport_ = r; }

  // Renders into a named texture of that size instead of the screen (shown by UI raw images).
  void setTargetTexture(std::string name, int width, int height);
  const std::string& targetTexture() const { return target_; }
  int targetWidth() const { return targetW_; }
  int targetHeight() const { return targetH_; }

  // The full target size in pixels (the screen's, kept up to date by the renderer).
  void setScreenSize(int width, int height);
  int pixelWidth() const;   // of the viewport
  int pixelHeight() const;  // of the viewport
  float aspect() const;

  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  // The view's world rectangle: left, bottom, right, top.
  void worldBounds(float& left, float& bottom, float& right, float& top) const;

  // The first enabled camera tagged "MainCamera" active in the hierarchy, else nullptr.
  static Camera* main(const World& world);
  // Every enabled camera active in the hierarchy, in drawing order (depth, then hierarchy).
  static std::vector<Camera*> all(const World& world);

 protected:
  // Takes the renderer's screen at once: the renderer tells cameras only when it changes.
  void onEnable() override;

 private:
  int fullWidth() const { return target_.empty() ? screenW_ : targetW_; }
  int fullHeight() const { return target_.empty() ? screenH_ : targetH_; }
  float orthographicSize_ = 5;
  float depth_ = 0;
  unsigned cullingMask_ = ~0u;
  Color background_{0.19f, 0.3f, 0.47f, 1};
  Clear clear_ = Clear::SolidColor;
  ViewRect viewport_;
  std::string target_;
  int targetW_ = 0, targetH_ = 0;
  int screenW_ = 720, screenH_ = 1280;
};

}  // namespace eng
