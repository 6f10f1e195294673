#pragma once
// An on/off selectable. Clicking flips it; its graphic (the tick) shows only while it is on.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Graphic;

class Toggle : public Cloneable<Toggle, Selectable>, public PointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& o)
      : Cloneable<Toggle, Selectable>(o), isOn_(o.isOn_), graphic_(o.graphic_) {}

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  Event<bool>& onValueChanged() { return changed_; }
  void setGraphic(Graphic* g);
  Graphic* graphic() const;

  void onPointerClick(const PointerEventData& e) override;

 protected:
  void onCreate() override;

 private:
  void showGraphic() const;
  bool isOn_ = true;
  Handle<Component> graphic_;
  Event<bool> changed_;
};

}  // namespace eng::ui
