/*
 * Creates the page dots and keeps their opacity current. On the first LOAD the generator makes one
 * dot per picture address if the promotion is a slide one, then stops listening. Each dot follows
 * two sources, centre changes for selected_ and view states for shown_, and paint() combines them
 * into an alpha.
 */
#include "View/NavigationView.h"

#include "Promotion/PromotionData.h"
#include "Promotion/TextureLifeCycle.h"
#include "Utilities/Logger.h"
#include "View/CenterOnChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Quorvex::View {

using Status = ViewLifeCycle::Status;

void NavigationGenerator::onCreate() {
  TextureLifeCycle* counter = TextureLifeCycle::find(world());
  if (!counter) {
    Logger::error("TextureLifeCycle Null Reference");
    return;
  }
  counter_ = counter;
  token_ = counter->onStateChange.add(*this, [this](TextureLifeCycle::Status s) {
    if (s != TextureLifeCycle::Status::LOAD) return;
    const CrossPromotionData& cp = PromotionData::crossPromotionData;
    if (cp.type == PromotionType::SLIDE) {
      const int n = static_cast<int>(cp.resourceUrl.size());
      for (int i = 0; i < n; ++i) {
        eng::GameObject& dot = world().createObject("Dot", &gameObject());
        if (dotTemplate) dotTemplate(dot);
        auto* view = dot.getComponent<NavigationView>();
        if (!view) view = &dot.addComponent<NavigationView>();
        view->page = i;
        // Centres the row on 0: three dots sit at -40, 0 and 40, four at -60, -20, 20 and 60.
        eng::ui::rectOf(dot).setAnchoredPosition(
            {(static_cast<float>(i) - static_cast<float>(n - 1) / 2) * kSpacing, 0});
      }
    }
    if (TextureLifeCycle* c = counter_.get()) c->onStateChange.remove(token_);
  });
}

void NavigationView::onStart() {
  View::onStart();
  // Slide i (from 1) shows picture N − i: the centred slide names its dot.
  eng::GameObject* strip = world().find("TypeSlide");
  if (auto* centre = strip ? strip->getComponent<CenterOnChild>() : nullptr)
    centre->OnChangeCenterContent.add(*this, [this](int index, int) {
      const int n = static_cast<int>(PromotionData::crossPromotionData.resourceUrl.size());
      // With three pictures, index 3 selects page 0 and index 1 selects page 2.
      selected_ = n - index == page;
      paint();
    });
  // Until the first centre change the leftmost dot is the selected one.
  selected_ = page == 0;
  paint();
}

void NavigationView::onViewStateChange(Status state) {
  if (leaveOnLoad(state, PromotionType::SLIDE)) return;
  if (state == Status::SHOW || state == Status::HIDE) {
    shown_ = state == Status::SHOW;
    paint();
  }
}

void NavigationView::paint() {
  eng::ui::Graphic* r = render();
  if (!r) return;
  // Hidden wins over selected: a selected dot stays at 0 until SHOW.
  const float a = !shown_ ? 0.0f : (selected_ ? 1.0f : kDimAlpha);
  r->setColor({1, 1, 1, a});
}

}  // namespace Quorvex::View
