#pragma once
// The promotion popup's views: the backdrop, the buttons and the single picture of an image
// promotion. Each follows the view states; see View.h for "leaves".

#include <string>

#include "Promotion/PromotionType.h"
#include "View/View.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
struct RgbaImage;
}  // namespace eng
namespace Quorvex {
class TextureLoader;
class TextureLifeCycle;
namespace Tween {
class ColorTween;
class ScaleTween;
}  // namespace Tween
}  // namespace Quorvex

namespace Quorvex::View {

// INIT: no touch. LOAD_SUCCESS of another type or LOAD_FAIL: leaves. SHOW: touch, fades in.
// HIDE: no touch, fades out.
class BackgroundView : public View {
 public:
  PromotionType type = PromotionType::IMAGE;
  eng::Handle<Tween::ColorTween> colorTween;  // the one on its object when unset

 protected:
  void onCreate() override;
  void onViewStateChange(ViewLifeCycle::Status state) override;
};

// A button drawn into its parent's raw image. SHOW: scales and fades in, touch. HIDE: both
// backwards without delay, no touch; the object switches off once scaled out.
class ButtonView : public ResponsiveView {
 public:
  PromotionType type = PromotionType::IMAGE;
  eng::Handle<Tween::ScaleTween> scaleTween;  // the ones on its object when unset
  eng::Handle<Tween::ColorTween> colorTween;

 protected:
  void onCreate() override;
  void onViewStateChange(ViewLifeCycle::Status state) override;
  // Plays both tweens forwards (SHOW) or backwards without delay (HIDE).
  void playTweens(bool show);
  // Run when the scale tween of a hide has ended.
  virtual void onHidden();
};

// The picture of an image promotion: loads the first picture URL when the pictures are asked
// for and reports to the counter; once scaled out it switches off "TypeImage".
class ImageView : public ButtonView {
 public:
  eng::Handle<TextureLoader> textureLoader;  // the one on its object when unset

 protected:
  void onCreate() override;
  void onViewStateChange(ViewLifeCycle::Status state) override;
  void onHidden() override;

 private:
  eng::Handle<TextureLifeCycle> counter_;
  eng::EventToken counterToken_;
};

// Puts a downloaded picture on a raw image under a name of its URL.
void showPicture(eng::ui::RawImage& target, const std::string& url, const eng::RgbaImage& image);
// Puts the picture `loader` holds on the raw image of `view` (nothing when either is missing).
void showLoaded(eng::GameObject& view, const TextureLoader* loader, const std::string& url);

}  // namespace Quorvex::View
