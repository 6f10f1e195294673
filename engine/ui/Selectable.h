/*
 * Derives a widget's look from its own flags together with whether the component is active and
 * enabled. Changing the transition, the target, the colours or the sprites repaints nothing by
 * itself; the late update calls applyState and picks such edits up. A subclass that overrides
 * onCreate has to call this one, or the image on its own object is not found as the target.
 */
#pragma once
// Base of interactive widgets: an interactable flag and the visual state of a target image,
// by colour tint or by sprite swap (normal, pressed, disabled).

#include "engine/core/Handle.h"
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerEvents.h"

#include "engine/core/Component.h"

namespace eng::ui {

class Image;

struct ColorBlock {
  Color normal = Color::white();
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  // The same grey as pressed; only the halved alpha tells the two apart.
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

struct SpriteState {
  Sprite highlighted, pressed, disabled;
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Selectable() = default;
  // Copies settings but not pressed_ or hovered_, so a copy starts untouched even if its source is
  // being pressed. A new setting must be added to this list, or copies lose it.
  Selectable(const Selectable& o)
      : Component(o),
        interactable_(o.interactable_),
        transition_(o.transition_),
        target_(o.target_),
        colors_(o.colors_),
        sprites_(o.sprites_) {}

  // The stored flag alone, which can be true while the widget is disabled.
  bool interactable() const { return interactable_; }
  void setInteractable(bool i);
  // Interactable, enabled and active.
  bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }
  Transition transition() const { return transition_; }
  void setTransition(Transition t) { transition_ = t; }
  Image* targetGraphic() const;
  void setTargetGraphic(Image* image);
  ColorBlock& colors() { return colors_; }
  SpriteState& spriteState() { return sprites_; }
  State state() const;
  bool isPressed() const { return pressed_; }

  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void onPointerEnter(const PointerEventData& e) override;
  void onPointerExit(const PointerEventData& e) override;

  // Applies the visual state to the target image.
  void applyState() const;

 protected:
  void onCreate() override;
  void onLateUpdate() override { applyState(); }
  void onDisable() override;

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  Handle<Component> target_;
  ColorBlock colors_;
  SpriteState sprites_;
  // Stays set from pointer down to pointer up even when the pointer leaves; state() also asks for
  // hovered_ before it reports Pressed.
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace eng::ui
