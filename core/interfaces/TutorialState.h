#pragma once
// Whether the tutorial is running, as the chest rewards read it (no keys, no armour above
// unique). The user interface, which runs the tutorial, implements it; without one in the
// world no tutorial runs.

namespace core {

class TutorialState {
 public:
  virtual ~TutorialState() = default;
  virtual bool IsTutorial() const = 0;
};

}  // namespace core
