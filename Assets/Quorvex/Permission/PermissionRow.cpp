/*
 * Creates a clause row's objects with the toggle box on the left, the text in the middle and the
 * page link on the right, and connects their events to the row's PermissionItem. Of the clause
 * data only the page number is used here, to name the objects; the text label starts without
 * content. The row stays inactive while it is put together, and the item receives pointers to its
 * label, toggle and tick just before it is returned.
 */
#include "Permission/PermissionRow.h"

#include <string>

#include "Permission/PermissionData.h"
#include "Permission/PermissionItem.h"
#include "Permission/PermissionPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Quorvex {

namespace ui = eng::ui;

PermissionItem& BuildPermissionRow(eng::World& world, eng::GameObject& content,
                                   const PermissionData& data, std::size_t index) {
  const std::string id = std::to_string(data.pageIndex);
  eng::GameObject& row = world.createObject("Clause" + id, &content);
  row.setActive(false);  // InitItem shows it
  ui::RectTransform& rowRect = ui::rectOf(row);
  rowRect.setAnchors({0, 1}, {1, 1});
  rowRect.setPivot({0.5f, 1});
  // Rows hang from the top of the content, so a higher index gives a more negative y: index 0 sits
  // at 0 and index 2 at minus two row heights. The row is 8 units shorter than that step, which
  // leaves the gap between neighbours.
  rowRect.setAnchoredPosition({0, -PermissionPopup::kRowHeight * static_cast<float>(index)});
  rowRect.setSizeDelta({0, PermissionPopup::kRowHeight - 8});
  auto& back = row.addComponent<ui::Image>(eng::Sprite("panel"));
  back.setType(ui::Image::Type::Sliced);
  back.setRaycastTarget(false);
  auto& item = row.addComponent<PermissionItem>();

  eng::GameObject& box = world.createObject("Agree" + id, &row);
  ui::rectOf(box).place({0, 0.5f}, {48, 0}, {60, 60});
  auto& boxImage = box.addComponent<ui::Image>(eng::Sprite("panel_light"));
  boxImage.setType(ui::Image::Type::Sliced);
  eng::GameObject& tick = world.createObject("Check", &box);
  ui::rectOf(tick).stretch(6);
  auto& check = tick.addComponent<ui::Image>(eng::Sprite("check"));
  // The tick covers the middle of the box; with raycasts off, a tap there goes to the box image
  // that the toggle uses.
  check.setRaycastTarget(false);
  auto& toggle = box.addComponent<ui::Toggle>();
  toggle.setTargetGraphic(&boxImage);
  toggle.setGraphic(&check);
  toggle.setIsOnWithoutNotify(false);
  // The new value is dropped because OnToggle takes no argument. The lambda holds the item by
  // reference, so it must not be called after the item is gone.
  toggle.onValueChanged().add(item, [&item](bool) { item.OnToggle(); });

  eng::GameObject& label = world.createObject("Text", &row);
  ui::RectTransform& labelRect = ui::rectOf(label);
  labelRect.stretch();
  // These insets keep 92 units free on the left for the box and 112 on the right for the link, so
  // long clause text does not run under either.
  labelRect.setOffsetMin({92, 4});
  labelRect.setOffsetMax({-112, -4});
  auto& text = label.addComponent<ui::Label>();
  text.setFontSize(26);
  text.setAlignment(eng::TextAnchor::MiddleLeft);

  eng::GameObject& link = world.createObject("Detail" + id, &row);
  ui::rectOf(link).place({1, 0.5f}, {-56, 0}, {92, 60});
  auto& linkImage = link.addComponent<ui::Image>(eng::Sprite("button"));
  linkImage.setType(ui::Image::Type::Sliced);
  auto& linkButton = link.addComponent<ui::Button>();
  linkButton.setTargetGraphic(&linkImage);
  linkButton.onClick().addListener(item, [&item] { item.OnMoveDetail(); });
  eng::GameObject& linkText = world.createObject("Text", &link);
  ui::rectOf(linkText).stretch();
  auto& more = linkText.addComponent<ui::Label>(std::string(">"));
  more.setFontSize(30);
  more.setAlignment(eng::TextAnchor::MiddleCenter);

  item.text = &text;
  item.toggle = &toggle;
  item.check = &check;
  return item;
}

}  // namespace Quorvex
