#pragma once
// A shop button that fires on a tap only, never at the end of a drag: a press over the button
// while its button is interactable arms it, and a release over it within 10 pixels of the
// press (in x and in y) fires OnPressUp. The button must still be interactable at the
// release, and every release disarms it, so a drag that ends elsewhere leaves no tap armed for
// later and an item bought meanwhile (its button switched off) fires nothing.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace ui {

class UI_Shop_Button : public eng::Component,
                       public eng::ui::PointerEnterHandler,
                       public eng::ui::PointerExitHandler,
                       public eng::ui::PointerDownHandler,
                       public eng::ui::PointerUpHandler {
 public:
  static constexpr float kTapPixels = 10;

  eng::Event<> OnPressUp;
  bool isClicked = false;
  bool isPointerEntered = false;
  eng::Vec2 touchPos{};

  void onPointerEnter(const eng::ui::PointerEventData& e) override;
  void onPointerExit(const eng::ui::PointerEventData& e) override;
  void onPointerDown(const eng::ui::PointerEventData& e) override;
  void onPointerUp(const eng::ui::PointerEventData& e) override;

  // Whether a release at `releasePos` after a press at `pressPos` is a tap.
  static bool IsTap(eng::Vec2 pressPos, eng::Vec2 releasePos);

 private:
  bool buttonInteractable() const;
};

}  // namespace ui
