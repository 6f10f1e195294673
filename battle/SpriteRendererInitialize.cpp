/*
 * Gives a renderer the sprite that belongs to the current tower. Initialize asks SpriteIndex for a
 * position within the list and leaves the renderer as it is when there is none.
 */
#include "battle/SpriteRendererInitialize.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"

namespace battle {

void SpriteRendererInitialize::onCreate() {
  sr = gameObject().getComponent<eng::SpriteRenderer>();
}

int SpriteRendererInitialize::SpriteIndex(int towerCount, int count) {
  // An empty list would give clamp an upper bound of -1, below its lower bound, which is undefined
  // behaviour.
  if (count <= 0) return -1;
  return std::clamp(towerCount, 0, count - 1);
}

void SpriteRendererInitialize::Initialize() {
  // A part built switched off is set up before its creation hook has run.
  if (!sr) sr = gameObject().getComponent<eng::SpriteRenderer>();
  eng::SpriteRenderer* renderer = sr.get();
  if (!renderer) return;
  const int i =
      SpriteIndex(core::GameManager::currentPosition().tower, static_cast<int>(arrSprite.size()));
  if (i >= 0) renderer->setSprite(arrSprite[static_cast<std::size_t>(i)]);
}

void SpriteRendererInitialize::onMessage(std::string_view message) {
  if (message == "Initialize") Initialize();
}

}  // namespace battle
