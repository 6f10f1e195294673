#pragma once
// A camera of the scene as the game flow sizes it for the screen's shape. The camera
// component implements it.

namespace core {

class SceneCamera {
 public:
  virtual ~SceneCamera() = default;
  virtual void SetOrthographicSize(float size) = 0;
};

}  // namespace core
