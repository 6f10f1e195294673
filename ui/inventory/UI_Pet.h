#pragma once
// One pet of the inventory's pet tab (the shop shows the same item): a selection frame, the
// pet's picture once it is owned, a right-hand picture, the name and the subtitle.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace eng

namespace ui {

class UI_Pet : public eng::Component {
 public:
  eng::Handle<eng::GameObject> obj_SelectFrame, obj_Icon;
  eng::Handle<eng::ui::Image> image_RightIcon;
  eng::Handle<eng::ui::Label> text_Name, text_Subtitle;

  void Select(bool isSelected);
  void SetText(const std::string& name, const std::string& subtitle);
  // Owned ("Pet{0}"): the picture shown, texts light grey, right icon white; otherwise the
  // picture hidden and everything at half grey.
  void SetColor(int petNum);

  static constexpr float kOwnedGrey = 0.784f;
  static constexpr float kNotOwnedGrey = 0.5f;
};

}  // namespace ui
