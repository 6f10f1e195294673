#pragma once
// Small pieces of the boss templates: a marker that hides itself a while after it was last
// shown (the warnings, the strike effects) and an object that removes itself after its life
// (the strike copies).

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace battle {

// Switches its object off `hideAfter` seconds (game time) after it was last switched on.
class HideAfterShown : public eng::Component {
 public:
  float hideAfter = 1.5f;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Sequence Hide();
  eng::SequenceHandle timer_;
};

// Destroys its object `lifeTime` seconds (game time) after it entered the scene.
class DestroyAfter : public eng::Component {
 public:
  float lifeTime = 1;

 protected:
  void onStart() override;
};

}  // namespace battle
