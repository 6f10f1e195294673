#pragma once
// Base of the promotion popup's views: each takes its raw image, follows the view life cycle
// of the object "ViewLifeCycle" and starts invisible. A view that "leaves" stops following and
// switches its object off for the rest of the run. ResponsiveView also places its rectangle by
// the screen's orientation.

#include "Promotion/PromotionType.h"
#include "View/ViewLifeCycle.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng
namespace eng::ui {
class RawImage;
class RectTransform;
}  // namespace eng::ui

namespace Quorvex::View {

// The raw image of an object, else its image (nullptr when neither).
eng::ui::Graphic* graphicOf(const eng::GameObject& object);
// The slide strip: the object "Content" inside "TypeSlide" (other screens have objects of that
// name too), else the first "Content" of the world.
eng::GameObject* findSlideContent(const eng::World& world);

class View : public eng::Component {
 public:
  static constexpr eng::Color kInvisible{1, 1, 1, 0};

  // Its raw image, else its image.
  eng::ui::Graphic* render() const { return render_.get(); }
  ViewLifeCycle* viewLifeCycle() const { return viewLifeCycle_.get(); }
  eng::ui::RectTransform* thisTrans() const;
  bool following() const { return static_cast<bool>(token_); }

 protected:
  void onCreate() override;
  void onStart() override;
  virtual void onViewStateChange(ViewLifeCycle::Status state) { (void)state; }

  // Stops following the view states and deactivates the object.
  void leave();
  // Whether taps on the raw image reach it (and what lies under it when not).
  void setTouchTarget(bool on);
  // Leaves unless the loaded promotion is of `type` (LOAD_SUCCESS), or at once (LOAD_FAIL);
  // true when it left.
  bool leaveOnLoad(ViewLifeCycle::Status state, PromotionType type);

  eng::Handle<eng::ui::Graphic> render_;

 private:
  eng::Handle<ViewLifeCycle> viewLifeCycle_;
  eng::EventToken token_;
};

class ResponsiveView : public View {
 public:
  eng::Vec2 verticalInitPos{}, verticalInitSize{};
  eng::Vec2 horizontalInitPos{}, horizontalInitSize{};
  bool respondOnEnable = false;

  // Landscape preset when the screen is wider than tall, else the portrait one.
  virtual void respond();

 protected:
  void onStart() override;
  void onEnable() override;
};

}  // namespace Quorvex::View
