#pragma once
// A small icon advertising one of the publisher's other games, picked at random from the badge
// pool (the access data's, else the cached one). Tapping it opens the game's store page and
// reports a click. Waits at most 20 frames for the access data.

#include <optional>

#include "Cache/ImageTool.h"
#include "Http/HttpsClient.h"
#include "Promotion/CrossPromotionData.h"

namespace eng::ui {
class RawImage;
}

namespace Quorvex {

namespace Tween {
class ColorTween;
}
class ClickTracker;

class Badge : public Http::HttpsClient {
 public:
  static constexpr int VALUE_MAX_LOAD_TEXTURE_RETRY = 20;

  bool refreshOnEnable = true;
  BadgeData pickedBadge;
  bool isLocalCache = false;

  // Bound to the widget's button.
  void onClick();
  // The icon shown, once one has loaded (the raw-image widget takes it from here).
  const std::optional<eng::RgbaImage>& texture() const { return texture_; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;
  void onTextureResponseSuccess(const eng::RgbaImage& texture) override;
  void onTextureResponseFail() override;

 private:
  void pickAndLoad();
  void show(const eng::RgbaImage& texture);

  eng::ui::RawImage* targetRenderer_ = nullptr;
  Tween::ColorTween* showTween_ = nullptr;
  ClickTracker* clickTracker_ = nullptr;
  std::optional<ImageTool> imageTool_;
  std::optional<eng::RgbaImage> texture_;
  int retry_ = 0;
  bool waiting_ = false;
};

}  // namespace Quorvex
