/*
 * Creates the slides, gives each its place and picture, and tweens them in and out. On LOAD the
 * generator builds the objects; a SlideView takes its number in onCreate, then onStart places it
 * and starts its load. The scale tween's onEnd leads to onScaledIn, which starts the centre fade,
 * or to onScaledOut, which counts the slide out. All slides share the static instanceNum_, which
 * both hands out numbers and shows when the last slide has gone.
 */
#include "View/SlideView.h"

#include <string>

#include "Cache/TextureLoader.h"
#include "Promotion/CrossPromotionUIEventHandler.h"
#include "Promotion/PromotionData.h"
#include "Promotion/TextureLifeCycle.h"
#include "Tween/Tweens.h"
#include "Utilities/Logger.h"
#include "View/Hider.h"
#include "View/OverlayCenterXAlphaMax.h"
#include "View/PromotionViews.h"
#include "View/SlideLayout.h"
#include "View/View.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Quorvex::View {

using Status = ViewLifeCycle::Status;

void SlideViewGenerator::onCreate() {
  TextureLifeCycle* counter = TextureLifeCycle::find(world());
  if (!counter) {
    Logger::error("TextureLifeCycle Null Reference");
    return;
  }
  counter_ = counter;
  token_ = counter->onStateChange.add(*this, [this](TextureLifeCycle::Status s) {
    if (s != TextureLifeCycle::Status::LOAD) return;
    const CrossPromotionData& cp = PromotionData::crossPromotionData;
    if (cp.type == PromotionType::SLIDE)
      for (std::size_t i = 0; i < cp.resourceUrl.size(); ++i) {
        eng::GameObject& slide = world().createObject("Slide", &gameObject());
        if (slideTemplate) slideTemplate(slide);
        // The template may already have added a SlideView; a second one would take a number of its
        // own and shift the other slides.
        if (!slide.getComponent<SlideView>()) slide.addComponent<SlideView>();
      }
    // Done after the first LOAD whatever the promotion's type, so a later LOAD does not build the
    // slides again.
    if (TextureLifeCycle* c = counter_.get()) c->onStateChange.remove(token_);
  });
}

void SlideView::onCreate() {
  // Place and picture both follow from this number. Of 3 slides counted from zero, the first sits
  // at x 1200 and loads URL 2, the third sits at x -1200 and loads URL 0.
  index_ = ++instanceNum_;
  // Marks the slide as included in instanceNum_, so that onScaledOut and onDestroy between them
  // subtract it only once.
  counted_ = true;
  View::onCreate();
  if (!textureLoader) textureLoader = gameObject().getComponent<TextureLoader>();
  scaleTween_ = gameObject().getComponent<Tween::ScaleTween>();
  colorTween_ = gameObject().getComponent<Tween::ColorTween>();
  if (auto* button = gameObject().getComponent<eng::ui::Button>()) {
    eng::GameObject* cp = world().find("CrossPromotion");
    auto* handler = cp ? cp->getComponent<CrossPromotionUIEventHandler>() : nullptr;
    if (handler)
      button->onClick().addListener(*this,
                                    [h = eng::Handle<CrossPromotionUIEventHandler>(handler)] {
                                      if (CrossPromotionUIEventHandler* x = h.get())
                                        x->onSlideTypeClick();
                                    });
    else
      Logger::error("CrossPromotionUIEventHandler Null Reference");
  }
}

void SlideView::onStart() {
  View::onStart();
  const int n = static_cast<int>(PromotionData::crossPromotionData.resourceUrl.size());
  // Moved under the strip before the size and position are set, as an anchored position is
  // relative to the parent.
  if (eng::GameObject* content = findSlideContent(world()))
    gameObject().setParent(content, false);
  else
    Logger::error("Content Null Reference");
  if (eng::ui::RectTransform* rect = thisTrans()) {
    rect->setSizeDelta({static_cast<float>(VIEW_W), static_cast<float>(VIEW_H)});
    rect->setAnchoredPosition({static_cast<float>(SlideLayout::slideX(n, index_)), 0});
  }
  loadPicture();
}

void SlideView::loadPicture() {
  const auto& urls = PromotionData::crossPromotionData.resourceUrl;
  const int n = static_cast<int>(urls.size());
  const int at = SlideLayout::slideUrlIndex(n, index_);
  const eng::Handle<TextureLifeCycle> counter = TextureLifeCycle::find(world());
  TextureLoader* loader = textureLoader.get();
  // Slide 3 with only 2 URLs gives -1. The failure is still reported, so the counter gets an
  // answer for this slide too.
  if (!loader || at < 0 || at >= n) {
    Logger::error("Slide " + std::to_string(index_) + " has no picture to load");
    if (TextureLifeCycle* c = counter.get()) c->onEachTextureLoad(false);
    return;
  }
  const std::string url = urls[static_cast<std::size_t>(at)];
  // The counter is captured apart from the slide, so the result is reported even if the slide is
  // gone when the loader calls back.
  loader->render(url, [self = eng::Handle<SlideView>(this), counter, url](bool ok) {
    if (SlideView* v = self.get(); v && ok)
      showLoaded(v->gameObject(), v->textureLoader.get(), url);
    if (TextureLifeCycle* c = counter.get()) c->onEachTextureLoad(ok);
  });
}

void SlideView::onDestroy() {
  if (counted_) --instanceNum_;
  counted_ = false;
}

void SlideView::onViewStateChange(Status state) {
  if (leaveOnLoad(state, PromotionType::SLIDE)) return;
  Tween::ScaleTween* scale = scaleTween_.get();
  Tween::ColorTween* color = colorTween_.get();
  if (state == Status::SHOW) {
    setTouchTarget(true);
    if (scale) {
      // Replaces a scale-out callback that is still waiting, so that showing again does not count
      // the slide out.
      scale->onEnd = [self = eng::Handle<SlideView>(this)] {
        if (SlideView* v = self.get()) v->onScaledIn();
      };
      scale->play();
    } else {
      onScaledIn();
    }
    if (color) color->play();
  } else if (state == Status::HIDE) {
    setTouchTarget(false);
    // Switched off first, as it would go on writing the alpha of its target images while the
    // colour tween plays backwards.
    if (auto* fade = gameObject().getComponent<OverlayCenterXAlphaMax>()) fade->setEnabled(false);
    if (color && !color->isCoroutineStart()) {
      color->startDelay = 0;
      color->playReverse();
    }
    // With the scale tween missing, still running or inactive, the slide counts itself out at
    // once, so hiding the popup does not wait for an end that may not come.
    if (scale && !scale->isCoroutineStart() && scale->isActiveAndEnabled()) {
      scale->onEnd = [self = eng::Handle<SlideView>(this)] {
        if (SlideView* v = self.get()) v->onScaledOut();
      };
      scale->startDelay = 0;
      scale->playReverse();
    } else {
      onScaledOut();
    }
  }
}

void SlideView::onScaledIn() {
  if (Tween::ScaleTween* scale = scaleTween_.get()) scale->onEnd = nullptr;
  // Started only now, so that the per-frame fade does not interfere with the way in.
  if (auto* fade = gameObject().getComponent<OverlayCenterXAlphaMax>()) fade->startAnimation();
}

void SlideView::onScaledOut() {
  if (Tween::ScaleTween* scale = scaleTween_.get()) scale->onEnd = nullptr;
  // A repeated hide stops here, which keeps the shared count right.
  if (!counted_) return;
  counted_ = false;
  // With 3 slides the count goes 2, 1, 0, and only the slide that reaches 0 goes on to the popup's
  // Hider.
  if (--instanceNum_ > 0) return;
  if (eng::GameObject* popup = world().find("TypeSlide"))
    if (Hider* h = popup->getComponent<Hider>()) h->hide();
}

}  // namespace Quorvex::View
