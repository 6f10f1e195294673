/*
 * Builds the consent popup's object tree in code and registers the builder under the template's
 * name. The root canvas is scaled first, then the popup, the toast and the notch bar are added
 * beneath it. Small helpers create the children, labels and buttons, while the builders store the
 * resulting pointers in the PermissionPopup and PermissionToast components and connect the two
 * buttons to the popup. Popup, toast and notch all start inactive, so a fresh instance shows
 * nothing until one is switched on.
 */
#include "Permission/PermissionTemplate.h"

#include <string>

#include "Permission/PermissionPopup.h"
#include "Permission/PermissionToast.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Quorvex {
namespace {

namespace ui = eng::ui;

// The result of rectOf is dropped on purpose: the call is there for its effect on the new object,
// before anything lays it out.
eng::GameObject& child(eng::World& world, const char* name, eng::GameObject& parent) {
  eng::GameObject& o = world.createObject(name, &parent);
  ui::rectOf(o);
  return o;
}

// The label sits on its own "Text" child and fills the parent; a caller that wants a margin must
// stretch it again afterwards, as buildToast does.
ui::Label& label(eng::World& world, eng::GameObject& parent, int size, eng::TextAnchor align) {
  eng::GameObject& o = child(world, "Text", parent);
  ui::rectOf(o).stretch();
  auto& l = o.addComponent<ui::Label>();
  l.setFontSize(size);
  l.setAlignment(align);
  return l;
}

// `y` is measured up from the panel's bottom edge. `text` is a reference to the caller's pointer,
// so passing a popup field fills that field with the new label.
ui::Button& button(eng::World& world, const char* name, eng::GameObject& panel, float y,
                   const char* sprite, ui::Label*& text) {
  eng::GameObject& o = child(world, name, panel);
  ui::rectOf(o).place({0.5f, 0}, {0, y}, {520, 92});
  auto& image = o.addComponent<ui::Image>(eng::Sprite(sprite));
  image.setType(ui::Image::Type::Sliced);
  auto& b = o.addComponent<ui::Button>();
  b.setTargetGraphic(&image);
  text = &label(world, o, 32, eng::TextAnchor::MiddleCenter);
  return b;
}

void buildPopup(eng::World& world, eng::GameObject& base) {
  eng::GameObject& popupObject = child(world, "Popup", base);
  ui::rectOf(popupObject).stretch();
  // Switched off before the component is added, so the popup's fields can be filled in before it
  // is first enabled.
  popupObject.setActive(false);
  auto& popup = popupObject.addComponent<PermissionPopup>();
  // The backdrop keeps taps from the game below.
  eng::GameObject& dim = child(world, "Dim", popupObject);
  ui::rectOf(dim).stretch();
  dim.addComponent<ui::Image>().setColor({0, 0, 0, 0.7f});

  eng::GameObject& panel = child(world, "Panel", popupObject);
  ui::rectOf(panel).place({0.5f, 0.5f}, {0, 0}, {660, 860});
  panel.addComponent<ui::Image>(eng::Sprite("popup")).setType(ui::Image::Type::Sliced);

  eng::GameObject& title = child(world, "Title", panel);
  ui::rectOf(title).place({0.5f, 1}, {0, -80}, {580, 90});
  popup.textTitle = &label(world, title, 40, eng::TextAnchor::MiddleCenter);

  eng::GameObject& scrollObject = child(world, "Scroll", panel);
  // The top pivot hangs the area 150 units below the panel's top edge. With a height of 420 it
  // ends at 570, which leaves 290 of the panel's 860 units below it for the buttons.
  ui::rectOf(scrollObject).place({0.5f, 1}, {0, -150}, {600, 420}, {0.5f, 1});
  scrollObject.addComponent<ui::Image>().setColor({0, 0, 0, 0.12f});
  // Clips the rows to the scroll area, since the content can be taller than the 420 units visible.
  scrollObject.addComponent<ui::RectMask2D>();
  auto& scroll = scrollObject.addComponent<ui::ScrollRect>();
  eng::GameObject& content = child(world, "Content", scrollObject);
  ui::RectTransform& contentRect = ui::rectOf(content);
  // The content takes its width from the scroll area and is pinned to the top, so any height given
  // to it later extends downwards. It has no height yet, and whoever adds rows must set one to
  // match them.
  contentRect.setAnchors({0, 1}, {1, 1});
  contentRect.setPivot({0.5f, 1});
  contentRect.setSizeDelta({0, 0});
  scroll.setContent(&contentRect);
  popup.scroll = &scroll;
  popup.content = &contentRect;

  // The two buttons are 114 units apart and 92 high, so 22 units stay free between them; a taller
  // button needs new y values.
  popup.allAgreeButton = &button(world, "AllAgree", panel, 200, "button_green", popup.textAllAgree);
  popup.startButton = &button(world, "Start", panel, 86, "button", popup.textStart);
  // Both listeners capture the popup by reference and so rely on it living as long as its buttons
  // can be clicked.
  popup.allAgreeButton->onClick().addListener(popup, [&popup] { popup.AllAgree(); });
  popup.startButton->onClick().addListener(popup, [&popup] { popup.AgreeStart(); });
}

void buildToast(eng::World& world, eng::GameObject& base) {
  eng::GameObject& toastObject = child(world, "Toast", base);
  ui::rectOf(toastObject).place({0.5f, 0}, {0, 95}, {680, 150});
  toastObject.setActive(false);
  auto& back = toastObject.addComponent<ui::Image>(eng::Sprite("panel"));
  back.setType(ui::Image::Type::Sliced);
  // Taps on the toast's panel pass through to whatever lies beneath it.
  back.setRaycastTarget(false);
  auto& toast = toastObject.addComponent<PermissionToast>();
  ui::Label& text = label(world, toastObject, 22, eng::TextAnchor::MiddleCenter);
  // Replaces the full stretch set by label() with a margin of 16 on each side.
  ui::rectOf(text.gameObject()).stretch(16);
  toast.text = &text;
}

eng::GameObject& build(eng::World& world, eng::GameObject* parent) {
  eng::GameObject& root = world.createObject("Permission", parent);
  ui::rectOf(root);
  auto& canvas = root.addComponent<ui::Canvas>();
  canvas.setSortingOrder(kPermissionSortingOrder);
  // Must come before canvas.size() is read for the notch bar below, because the scale is worked
  // out here from the device's screen size.
  canvas.updateScale(world.device().screenWidth, world.device().screenHeight);

  eng::GameObject& base = child(world, "Base", root);
  ui::rectOf(base).stretch();
  buildPopup(world, base);
  buildToast(world, base);

  // A bar of no height at the top; PopupNotch gives it its height on tall screens.
  eng::GameObject& notch = child(world, "Notch", root);
  ui::RectTransform& notchRect = ui::rectOf(notch);
  notchRect.stretch();
  // Raising the bottom edge by the full canvas height brings it level with the top edge: on a
  // canvas 1280 high both lie at 1280, so the bar's height is 0.
  notchRect.setOffsetMin({0, canvas.size().y});
  notch.addComponent<ui::Image>().setColor({0, 0, 0, 1});
  notch.setActive(false);
  return root;
}

}  // namespace

// Only the function is handed over here; no object is created by this call itself.
void RegisterPermissionTemplate(eng::World& world) {
  world.templates().add(std::string(kPermissionTemplate), build);
}

}  // namespace Quorvex
