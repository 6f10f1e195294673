#pragma once
// The window's picture of a full-screen ad: a screen above every other canvas (it catches every
// tap) with the ad's kind, a count-down in real time with its bar, and a close button. A rewarded
// ad can be closed once its count-down has ended, an interstitial at any time; closing after the
// end counts as watched to the end. Ads come from a WindowAdPresentation, one at a time.
// Destroying the overlay closes the ad on screen and those waiting as not watched.

#include <memory>
#include <optional>

#include "engine/ads/WindowAdPresentation.h"
#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

namespace eng::ui {
class Button;
class Image;
class Label;
}  // namespace eng::ui

namespace eng::ads {

class AdOverlay final : public Component {
 public:
  static constexpr int kSortingOrder = 30000;  // above the game's canvases

  explicit AdOverlay(std::shared_ptr<WindowAdPresentation> source);

  bool showing() const { return current_.has_value(); }
  std::optional<AdFormat> format() const;
  // Real seconds until the count-down ends (0 when it has, or when nothing is shown).
  double secondsLeft() const;
  bool canClose() const;
  // What the close button does: ends the ad on screen, when it may be closed.
  void close();

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void build();
  void refresh();

  std::shared_ptr<WindowAdPresentation> source_;
  std::optional<WindowAdPresentation::Show> current_;
  double elapsed_ = 0;
  Handle<GameObject> screen_;
  Handle<ui::Label> kind_, countDown_;
  Handle<ui::Image> bar_, closeIcon_;
  Handle<ui::Button> close_;
};

}  // namespace eng::ads
