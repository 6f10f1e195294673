#pragma once
// A part of an enemy or a ragdoll that takes the current tower's look: on the message
// "Initialize" (sent by the monsters', chests' and elites' set-up) its renderer shows the
// sprite of GameManager.towerCount.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace battle {

class SpriteRendererInitialize : public eng::Cloneable<SpriteRendererInitialize> {
 public:
  std::vector<eng::Sprite> arrSprite;   // one per tower index
  eng::Handle<eng::SpriteRenderer> sr;  // the object's own renderer, found at creation

  SpriteRendererInitialize() = default;
  // A copy takes the sprites; its renderer is found again on its own object.
  SpriteRendererInitialize(const SpriteRendererInitialize& o)
      : eng::Cloneable<SpriteRendererInitialize>(o), arrSprite(o.arrSprite) {}

  // Shows arrSprite[towerCount]; an index past either end takes the nearest sprite (a tower
  // beyond the list keeps the last look rather than a blank part), none when the list is empty.
  void Initialize();
  // The index Initialize shows for a tower among `count` sprites; -1 when there are none.
  static int SpriteIndex(int towerCount, int count);

  void onMessage(std::string_view message) override;

 protected:
  void onCreate() override;
};

}  // namespace battle
