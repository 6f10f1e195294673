#pragma once
// A clickable selectable. Click listeners can be added, removed one by one or all at once,
// and invoked directly; a click reaches them only while the button is interactable.

#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class ClickEvent {
 public:
  EventToken addListener(std::function<void()> fn) { return event_.add(std::move(fn)); }
  // Weak: skipped once `owner` is destroyed.
  EventToken addListener(const Tracked& owner, std::function<void()> fn) {
    return event_.add(owner, std::move(fn));
  }
  void removeListener(EventToken t) { event_.remove(t); }
  void removeAllListeners() { event_.clear(); }
  void invoke() { event_.raise(); }
  std::size_t listenerCount() const { return event_.size(); }

 private:
  Event<> event_;
};

class Button : public Cloneable<Button, Selectable>, public PointerClickHandler {
 public:
  Button() = default;
  // Copies keep the settings but not the listeners (they belong to whoever added them).
  Button(const Button& o) : Cloneable<Button, Selectable>(o) {}

  ClickEvent& onClick() { return onClick_; }
  void onPointerClick(const PointerEventData& e) override;

 private:
  ClickEvent onClick_;
};

}  // namespace eng::ui
