/*
 * Shows one randomly picked badge and reports taps on it. Enabling the component arms a wait,
 * onUpdate counts frames until the pool is there or the limit is reached, and a single pick then
 * follows. A cached icon and a downloaded one both end in show(), which puts the picture up, fills
 * the caches and calls onTextureResponse. pickedBadge links the steps: the icon's cache name, the
 * store page and the tracked game id are read from it.
 */
#include "Badge/Badge.h"

#include "Badge/BadgePoolCacher.h"
#include "Promotion/PromotionData.h"
#include "Tracking/InHouseTracker.h"
#include "Tween/Tweens.h"
#include "Utilities/Logger.h"
#include "Utilities/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/RawImage.h"

namespace Quorvex {

void Badge::onCreate() {
  targetRenderer_ = gameObject().getComponent<eng::ui::RawImage>();
  showTween_ = gameObject().getComponent<Tween::ColorTween>();
  imageTool_.emplace();
  clickTracker_ = &gameObject().addComponent<ClickTracker>();
}

void Badge::onEnable() {
  if (!refreshOnEnable) return;
  retry_ = 0;
  waiting_ = true;
}

void Badge::onDisable() {
  waiting_ = false;
  if (showTween_) showTween_->resetToBegining();
}

void Badge::onUpdate() {
  if (!waiting_) return;
  ++retry_;
  // The frame is counted before this test, so with an empty pool frames 1 to 19 return here and
  // frame 20 goes on to pick without it. A pool that is already filled is used on the first frame.
  if (PromotionData::badgePool.empty() && retry_ < VALUE_MAX_LOAD_TEXTURE_RETRY) return;
  waiting_ = false;
  pickAndLoad();
}

void Badge::pickAndLoad() {
  std::vector<BadgeData> pool = PromotionData::badgePool;
  if (pool.empty()) {
    if (eng::PrefStore* store = world().prefs()) pool = BadgePoolCacher::load(*store);
    // Puts the cached pool back in the shared variable, which is what the save in show() writes
    // from.
    PromotionData::badgePool = pool;
  }
  if (pool.empty()) {
    gameObject().setActive(false);
    return;
  }
  pickedBadge = pool[static_cast<std::size_t>(random().index(static_cast<int>(pool.size())))];
  isLocalCache = false;
  const std::string name = ImageTool::cacheNameOf(pickedBadge.iconUrl);
  if (imageTool_->isCacheExist(name)) {
    // When this load fails the broken file has already been deleted, so show() finds no cached
    // file after the download and stores a new one.
    if (auto cached = imageTool_->loadTextureFromCache(name)) {
      show(*cached);
      isLocalCache = true;
      return;
    }
    Logger::error("Load badge cache texture from local is FAIL. Try to download via https : " +
                  pickedBadge.iconUrl);
  }
  startSequence(sendTextureRequestCoroutine(pickedBadge.iconUrl));
}

void Badge::onTextureResponseSuccess(const eng::RgbaImage& texture) {
  show(texture);
}

void Badge::onTextureResponseFail() {
  if (onTextureResponse) onTextureResponse(false);
}

void Badge::show(const eng::RgbaImage& texture) {
  texture_ = texture;
  if (targetRenderer_) targetRenderer_->setColor(eng::Color::white());
  if (showTween_) showTween_->play();
  const std::string name = ImageTool::cacheNameOf(pickedBadge.iconUrl);
  if (!imageTool_->isCacheExist(name)) {
    if (!downloadedPng().empty())
      imageTool_->savePng(name, downloadedPng());
    else
      imageTool_->saveTexture(name, texture);
  }
  if (!isLocalCache)
    if (eng::PrefStore* store = world().prefs()) BadgePoolCacher::save(*store);
  if (onTextureResponse) onTextureResponse(true);
}

void Badge::onClick() {
  Util::goMarket(pickedBadge.storeUrl);
  if (clickTracker_) clickTracker_->trigger(PromotionType::BADGE, pickedBadge.gameId);
}

}  // namespace Quorvex
