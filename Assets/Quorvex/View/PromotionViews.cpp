/*
 * Drives the popup's backdrop, buttons and single picture from the view states. Each state
 * callback first lets leaveOnLoad drop the view, then switches touch and tweens. Hiding a button
 * ends in onHidden, reached through the scale tween's onEnd or directly when there is nothing to
 * wait for. ImageView also listens to the texture counter, loads its picture on LOAD and reports
 * the outcome there.
 */
#include "View/PromotionViews.h"

#include "Cache/TextureLoader.h"
#include "Promotion/PromotionData.h"
#include "Promotion/TextureLifeCycle.h"
#include "Tween/Tweens.h"
#include "Utilities/Logger.h"
#include "View/Hider.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/image/Image.h"
#include "engine/ui/RawImage.h"

namespace Quorvex::View {

using Status = ViewLifeCycle::Status;

void showPicture(eng::ui::RawImage& target, const std::string& url, const eng::RgbaImage& image) {
  // Only the size and a bare pointer are handed on below, so the buffer's length has to be checked
  // here.
  if (image.empty() || image.rgba.size() < image.byteSize()) return;
  target.setPicture("promotion:" + url, image.width, image.height, image.rgba.data());
}

void showLoaded(eng::GameObject& view, const TextureLoader* loader, const std::string& url) {
  auto* raw = view.getComponent<eng::ui::RawImage>();
  if (!raw || !loader) return;
  const std::optional<eng::RgbaImage>& picture = loader->texture();
  if (picture.has_value()) showPicture(*raw, url, picture.value());
}

// Plays a tween backwards at once, unless missing or already running.
static void reverseNow(Tween::QuorvexTween* tween) {
  if (!tween || tween->isCoroutineStart()) return;
  tween->startDelay = 0;
  tween->playReverse();
}

void BackgroundView::onCreate() {
  View::onCreate();
  if (!colorTween) colorTween = gameObject().getComponent<Tween::ColorTween>();
}

void BackgroundView::onViewStateChange(Status state) {
  // Once the view has left, its object is off and it follows no more states, so nothing else is
  // done.
  if (leaveOnLoad(state, type)) return;
  switch (state) {
    case Status::INIT:
      setTouchTarget(false);
      break;
    case Status::SHOW:
      setTouchTarget(true);
      if (Tween::ColorTween* t = colorTween.get()) t->play();
      break;
    case Status::HIDE:
      setTouchTarget(false);
      reverseNow(colorTween.get());
      break;
    default:
      break;
  }
}

void ButtonView::onCreate() {
  // Sets render_ to the button's own graphic, which stays in use when there is no parent or the
  // parent has none.
  View::onCreate();
  // Drawn into the parent's picture: its own raw image, if any, is not the one faded.
  if (eng::GameObject* parent = gameObject().parent())
    if (eng::ui::Graphic* g = graphicOf(*parent)) render_ = g;
  if (!scaleTween) scaleTween = gameObject().getComponent<Tween::ScaleTween>();
  if (!colorTween) colorTween = gameObject().getComponent<Tween::ColorTween>();
}

void ButtonView::playTweens(bool show) {
  Tween::ScaleTween* scale = scaleTween.get();
  if (show) {
    // Drops the callback of an unfinished hide; otherwise the end of this tween would run onHidden
    // and switch the shown button off.
    if (scale) scale->onEnd = nullptr;
    if (scale) scale->play();
    if (Tween::ColorTween* c = colorTween.get()) c->play();
    return;
  }
  if (scale) {
    // Set before the tween is reversed, so its end cannot be missed; the handle covers a view that
    // is gone by then.
    scale->onEnd = [self = eng::Handle<ButtonView>(this)] {
      if (ButtonView* v = self.get()) v->onHidden();
    };
    // A tween still running is not reversed and an inactive one is not started, so the button goes
    // off now instead of waiting for onEnd.
    if (scale->isCoroutineStart() || !scale->isActiveAndEnabled())
      onHidden();  // nothing to wait for
    else
      reverseNow(scale);
  }
  reverseNow(colorTween.get());
  if (!scale) onHidden();
}

void ButtonView::onHidden() {
  // Cleared so that a later run of the tween does not switch the object off again.
  if (Tween::ScaleTween* scale = scaleTween.get()) scale->onEnd = nullptr;
  gameObject().setActive(false);
}

void ButtonView::onViewStateChange(Status state) {
  if (leaveOnLoad(state, type)) return;
  if (state == Status::SHOW) {
    playTweens(true);
    setTouchTarget(true);
  } else if (state == Status::HIDE) {
    setTouchTarget(false);
    playTweens(false);
  }
}

void ImageView::onCreate() {
  // Set before the base subscribes to the view states, so leaveOnLoad compares with IMAGE from the
  // first event on.
  type = PromotionType::IMAGE;
  ButtonView::onCreate();
  // Must follow the base call, which may have pointed render_ at the parent's graphic.
  render_ = graphicOf(gameObject());  // the picture is its own
  if (!textureLoader) textureLoader = gameObject().getComponent<TextureLoader>();
  TextureLifeCycle* counter = TextureLifeCycle::find(world());
  if (!counter) {
    Logger::error("TextureLifeCycle Null Reference");
    return;
  }
  counter_ = counter;
  // On LOAD, a promotion of another type or without URLs only ends the subscription and reports
  // nothing. A missing loader reports false at once; otherwise the report waits for the loader's
  // callback.
  counterToken_ = counter->onStateChange.add(*this, [this](TextureLifeCycle::Status s) {
    if (s != TextureLifeCycle::Status::LOAD) return;
    TextureLifeCycle* c = counter_.get();
    const CrossPromotionData& cp = PromotionData::crossPromotionData;
    if (cp.type != PromotionType::IMAGE || cp.resourceUrl.empty()) {
      if (c) c->onStateChange.remove(counterToken_);
      return;
    }
    TextureLoader* loader = textureLoader.get();
    if (!loader) {
      Logger::error("TextureLoader Null Reference");
      if (c) c->onEachTextureLoad(false);
      return;
    }
    // The callback holds the URL by value and the view by handle, so it depends neither on the
    // promotion data staying the same nor on the view still being there.
    const std::string url = cp.resourceUrl.front();
    const eng::Handle<ImageView> self = this;
    loader->render(url, [self, url](bool ok) {
      ImageView* v = self.get();
      if (!v) return;
      // The picture is placed before the counter is told, so whatever the report sets off finds it
      // there.
      if (ok) showLoaded(v->gameObject(), v->textureLoader.get(), url);
      if (TextureLifeCycle* cc = v->counter_.get()) cc->onEachTextureLoad(ok);
    });
  });
}

void ImageView::onViewStateChange(Status state) {
  ButtonView::onViewStateChange(state);
}

void ImageView::onHidden() {
  ButtonView::onHidden();
  if (eng::GameObject* popup = world().find("TypeImage"))
    if (Hider* h = popup->getComponent<Hider>()) h->hide();
}

}  // namespace Quorvex::View
