/*
 * Follows scene loads through a listener added at start and removed by its token at destruction.
 */
#include "Promotion/SceneChecker.h"

#include "engine/core/World.h"

namespace Quorvex {

void SceneChecker::onStart() {
  token_ = world().sceneLoaded.add(*this, [this](int index) { currentLevel = index; });
}

void SceneChecker::onDestroy() {
  world().sceneLoaded.remove(token_);
}

}  // namespace Quorvex
