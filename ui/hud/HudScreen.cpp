/*
 * Finds the display's icons by widget name and changes their colour or visibility. onBuilt takes
 * the row lengths from the layout definition, and EnemyIconCount reports them to callers that walk
 * a row. icon() builds the indexed name, such as "arrObj_InGameMinion[2]", for each lookup.
 */
#include "ui/hud/HudScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"

namespace ui {
namespace {

const char* rowName(bool isNamed) {
  return isNamed ? "arrObj_InGameNamed" : "arrObj_InGameMinion";
}

// A killed enemy's icon flashes red, then turns back before it goes.
constexpr eng::Color kKilled{1, 0.25f, 0.25f, 1};

}  // namespace

void HudScreen::onBuilt(const LayoutDef& def) {
  // Reset first, so a layout without one of the rows reports 0 for it instead of an earlier count.
  namedIcons_ = minionIcons_ = 0;
  for (const WidgetDef& w : def.widgets) {
    if (w.name == rowName(true)) namedIcons_ = static_cast<std::size_t>(w.count);
    if (w.name == rowName(false)) minionIcons_ = static_cast<std::size_t>(w.count);
  }
}

eng::GameObject* HudScreen::icon(bool isNamed, std::size_t index) const {
  return layout().object(eng::format("{0}[{1}]", rowName(isNamed), index));
}

std::size_t HudScreen::EnemyIconCount(bool isNamed) const {
  return isNamed ? namedIcons_ : minionIcons_;
}

void HudScreen::TriggerEnemyIcon(bool isNamed, std::size_t index, std::string_view trigger) {
  eng::GameObject* o = icon(isNamed, index);
  eng::ui::Image* image = o ? o->getComponent<eng::ui::Image>() : nullptr;
  if (!image) return;
  if (trigger == "Kill")
    image->setColor(kKilled);
  else if (trigger == "Reverse")
    image->setColor(eng::Color::white());
  else
    eng::log::debug("HUD: enemy icon trigger \"{}\" has no picture", trigger);
}

void HudScreen::HideEnemyIcon(bool isNamed, std::size_t index) {
  if (eng::GameObject* o = icon(isNamed, index)) {
    o->setActive(false);
    // White again while hidden; otherwise the kill colour would still be there when the icon is
    // next shown.
    if (auto* image = o->getComponent<eng::ui::Image>()) image->setColor(eng::Color::white());
  }
}

eng::Vec3 HudScreen::LootTargetWorldPosition(core::MONEY counter) const {
  // Every counter other than CHEST leads to the skull icon.
  const eng::Vec3 screen = ScreenPosition(counter == core::MONEY::CHEST ? "image_InGameChestIcon"
                                                                        : "image_InGameSkullIcon");
  const eng::Camera* camera = eng::Camera::main(world());
  if (!camera) return {};
  // The 10 serves only as input to the conversion; the result is then moved onto the plane z = 0.
  eng::Vec3 at = camera->screenToWorldPoint({screen.x, screen.y, 10});
  at.z = 0;
  return at;
}

}  // namespace ui
