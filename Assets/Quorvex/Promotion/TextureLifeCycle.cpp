/*
 * Tracks one round of picture loading with a countdown and a failure flag. load() starts the
 * round, and the views answer through onEachTextureLoad, which ends it with a status change or a
 * callback.
 */
#include "Promotion/TextureLifeCycle.h"

#include "Promotion/PromotionData.h"
#include "engine/core/World.h"

namespace Quorvex {

TextureLifeCycle* TextureLifeCycle::find(eng::World& world) {
  eng::GameObject* o = world.find("TextureLifeCycle");
  return o ? o->getComponent<TextureLifeCycle>() : nullptr;
}

void TextureLifeCycle::setState(Status s) {
  state_ = s;
  onStateChange.raise(s);
}

void TextureLifeCycle::load() {
  // Count and flag are reset before LOAD is raised, because a listener may report its picture
  // inside that very call.
  restJob_ = static_cast<int>(PromotionData::crossPromotionData.resourceUrl.size());
  invokeFailAction_ = false;
  setState(Status::LOAD);
}

void TextureLifeCycle::onEachTextureLoad(bool isSuccess) {
  if (!isSuccess) {
    if (invokeFailAction_) return;
    invokeFailAction_ = true;
    if (onAllTextureLoad) onAllTextureLoad(false);
    return;
  }
  // Late successes after a failure, or beyond the count, are dropped: with 3 pictures only the
  // third success raises LOAD_ALL.
  if (restJob_ <= 0 || invokeFailAction_) return;
  if (--restJob_ == 0) {
    setState(Status::LOAD_ALL);
    if (onAllTextureLoad) onAllTextureLoad(true);
  }
}

}  // namespace Quorvex
