/*
 * Assembles the boot scene's objects in code and then the SDK's kept set. A root canvas carries
 * the boot component, and the backdrop, title, progress bar and loading text are its children. The
 * pieces are joined by pointers set here: the boot component moves the bar's fill, and the dots
 * component rewrites its own label.
 */
#include "DemoScene/Script/BootScene.h"

#include <string>

#include "DemoScene/Script/GoToDemeScene.h"
#include "DemoScene/Script/Loading.h"
#include "DemoScene/Script/SdkSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Quorvex {

namespace ui = eng::ui;

void BuildBootScene(eng::World& world, std::string_view title) {
  eng::GameObject& root = world.createObject("GoToDemeScene");
  ui::rectOf(root);
  root.addComponent<ui::Canvas>();
  auto& boot = root.addComponent<GoToDemeScene>();

  // Created before the other children, so the title and the bar are drawn over it.
  eng::GameObject& backdrop = world.createObject("Backdrop", &root);
  ui::rectOf(backdrop).stretch();
  backdrop.addComponent<ui::Image>().setColor({0.07f, 0.06f, 0.12f, 1});

  eng::GameObject& titleObject = world.createObject("Title", &root);
  ui::rectOf(titleObject).place({0.5f, 0.6f}, {0, 0}, {640, 120});
  auto& titleLabel = titleObject.addComponent<ui::Label>(std::string(title));
  titleLabel.setFontSize(64);
  titleLabel.setAlignment(eng::TextAnchor::MiddleCenter);

  eng::GameObject& bar = world.createObject("Bar", &root);
  ui::rectOf(bar).place({0.5f, 0.25f}, {0, 0}, {520, 28});
  bar.addComponent<ui::Image>().setColor({1, 1, 1, 0.15f});
  eng::GameObject& fill = world.createObject("image_fill", &bar);
  ui::rectOf(fill).stretch();
  auto& fillImage = fill.addComponent<ui::Image>(eng::Sprite("gauge_fill"));
  // The fill has the bar's full size, and progress shows through the fill amount from 0 to 1, so
  // the rectangle is not resized while loading.
  fillImage.setType(ui::Image::Type::Filled);
  fillImage.setFillMethod(ui::Image::FillMethod::Horizontal);
  fillImage.setFillAmount(0);
  boot.image_fill = &fillImage;

  eng::GameObject& dots = world.createObject("Loading", &root);
  // Shares the bar's anchor and is offset by 56 units, so the two keep their distance on different
  // screen heights.
  ui::rectOf(dots).place({0.5f, 0.25f}, {0, 56}, {520, 60});
  auto& dotsLabel = dots.addComponent<ui::Label>(std::string("Loading"));
  dotsLabel.setFontSize(32);
  dotsLabel.setAlignment(eng::TextAnchor::MiddleCenter);
  auto& loading = dots.addComponent<Loading>();
  loading.text = &dotsLabel;
  // The same text as the label starts with, so the first step changes nothing but the dots.
  loading.str = "Loading";

  // Kept across loads; built once a run.
  BuildSdkSet(world);
}

}  // namespace Quorvex
