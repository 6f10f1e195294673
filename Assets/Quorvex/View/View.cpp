/*
 * Gives the popup's views their common behaviour: onCreate picks the graphic and subscribes to the
 * view states, and each state then goes to the virtual onViewStateChange. onStart makes the
 * graphic in render_ transparent, so a subclass that draws elsewhere has to replace render_ in its
 * own onCreate.
 */
#include "View/View.h"

#include "Promotion/PromotionData.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Quorvex::View {

eng::ui::Graphic* graphicOf(const eng::GameObject& object) {
  if (auto* raw = object.getComponent<eng::ui::RawImage>()) return raw;
  return object.getComponent<eng::ui::Image>();
}

eng::GameObject* findSlideContent(const eng::World& world) {
  // The lambda receives itself as an argument so that it can recurse. It searches depth first and
  // skips inactive branches, so the first active match is returned.
  const auto search = [](const auto& self, eng::GameObject& o) -> eng::GameObject* {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == "Content") return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
      if (eng::GameObject* f = self(self, *o.child(i))) return f;
    return nullptr;
  };
  if (eng::GameObject* strip = world.find("TypeSlide"))
    if (eng::GameObject* content = search(search, *strip)) return content;
  // Also reached when "TypeSlide" exists but holds no active "Content".
  return world.find("Content");
}

eng::ui::RectTransform* View::thisTrans() const {
  return gameObject().getComponent<eng::ui::RectTransform>();
}

void View::onCreate() {
  render_ = graphicOf(gameObject());
  ViewLifeCycle* life = ViewLifeCycle::find(world());
  // find has already logged the absence; the view then receives no states.
  if (!life) return;
  viewLifeCycle_ = life;
  token_ =
      life->onStateChange.add(*this, [this](ViewLifeCycle::Status s) { onViewStateChange(s); });
}

void View::onStart() {
  if (eng::ui::Graphic* r = render_.get()) r->setColor(kInvisible);
  // Invisible views let taps through to the game until they show.
  setTouchTarget(false);
}

void View::leave() {
  if (ViewLifeCycle* life = viewLifeCycle_.get()) life->onStateChange.remove(token_);
  // The empty token makes following() false.
  token_ = {};
  gameObject().setActive(false);
}

void View::setTouchTarget(bool on) {
  if (eng::ui::Graphic* r = render_.get()) r->setRaycastTarget(on);
  // A view drawn into its parent's picture is touched through its own graphic.
  if (eng::ui::Graphic* own = graphicOf(gameObject()); own && own != render_.get())
    own->setRaycastTarget(on);
}

bool View::leaveOnLoad(ViewLifeCycle::Status state, PromotionType type) {
  // The type matters only on LOAD_SUCCESS; in the other states a mismatch does not make the view
  // leave.
  const bool other = state == ViewLifeCycle::Status::LOAD_SUCCESS &&
                     PromotionData::crossPromotionData.type != type;
  if (state == ViewLifeCycle::Status::LOAD_FAIL || other) {
    leave();
    return true;
  }
  return false;
}

void ResponsiveView::respond() {
  eng::ui::RectTransform* rect = thisTrans();
  if (!rect) return;
  const eng::Device& d = world().device();
  // A square screen counts as portrait.
  const bool landscape = d.screenWidth > d.screenHeight;
  rect->setAnchoredPosition(landscape ? horizontalInitPos : verticalInitPos);
  rect->setSizeDelta(landscape ? horizontalInitSize : verticalInitSize);
}

void ResponsiveView::onStart() {
  View::onStart();
  respond();
}

void ResponsiveView::onEnable() {
  // Before the start this is skipped, because onStart places the rectangle itself.
  if (respondOnEnable && started()) respond();
}

}  // namespace Quorvex::View
