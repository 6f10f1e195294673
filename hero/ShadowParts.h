#pragma once
// A sprite that follows another sprite's placement every frame, after all movement: a shadow
// or outline that copies a body part's local position, world rotation and local scale. The
// sprite itself is copied when the shadow is enabled.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace hero {

class ShadowParts : public eng::Component {
 public:
  eng::Handle<eng::SpriteRenderer> spriteRenderer;  // its own
  eng::Handle<eng::SpriteRenderer> target;          // the sprite it copies
  eng::Handle<eng::GameObject> ts_Target;           // followed instead of target's, when set

 protected:
  void onEnable() override;
  void onLateUpdate() override;

 private:
  void copyPlacement(const eng::Transform& from);
};

}  // namespace hero
