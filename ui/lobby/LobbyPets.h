#pragma once
// The hero's pets beside the lobby figure: pet i floats at the figure's side once "Pet{i}" is
// owned, and moves with the figure (into the shop and back) as its child. Refreshed when the
// lobby starts, whenever the figure is shown again and after a purchase.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace ui {

class BuiltLayout;

class LobbyPets : public eng::Component {
 public:
  static constexpr int kPetCount = 5;
  std::array<eng::Handle<eng::GameObject>, kPetCount> arrImage_LobbyPet;

  // Takes the figure's pet pictures (arrImage_LobbyPet of the lobby layout).
  void Bind(const BuiltLayout& layout);
  // Each pet is shown exactly when it is owned.
  void Active();

 protected:
  void onEnable() override { Active(); }
};

}  // namespace ui
