#pragma once
// The consent popup's template "Quorvex/UI/Permission", built by code with procedural art:
//   Permission (canvas)
//     Base          the popup's area (moved down on tall screens)
//       Popup       PermissionPopup: backdrop, panel, title, scroll view, "AllAgree", "Start"
//       Toast       PermissionToast (off until a toast)
//     Notch         the bar over a tall screen's notch (no height until PopupNotch sets it)

#include <string_view>

namespace eng {
class World;
}

namespace Quorvex {

inline constexpr std::string_view kPermissionTemplate = "Quorvex/UI/Permission";
// Draws over the game's canvases.
inline constexpr int kPermissionSortingOrder = 1000;

// Adds the template to the world's registry (again is harmless).
void RegisterPermissionTemplate(eng::World& world);

}  // namespace Quorvex
