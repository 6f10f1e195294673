/*
 * Creates the world's shared font component on demand and keeps it registered as a service, so
 * that of() finds the same one again.
 */
#include "ui/font/SharedFonts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace ui {

SharedFonts& SharedFonts::of(eng::World& world) {
  if (SharedFonts* s = world.service<SharedFonts>()) return *s;
  eng::GameObject& o = world.createObject("SharedFonts");
  world.keepAcrossScenes(o);
  return o.addComponent<SharedFonts>();
}

// Returns the name itself, not font data; the table only confirms that the name is listed.
std::optional<std::string> SharedFonts::resource(std::string_view name) {
  const auto table = eng::resources::loadJson("art/fonts");
  if (!table || !table->contains("fonts")) return std::nullopt;
  const auto& fonts = (*table)["fonts"];
  if (!fonts.is_object() || !fonts.contains(std::string(name))) return std::nullopt;
  return std::string(name);
}

void SharedFonts::onCreate() {
  if (!world().service<SharedFonts>()) world().setService<SharedFonts>(this);
}

void SharedFonts::onDestroy() {
  // Only the registered instance clears the service, so destroying a duplicate leaves it in place.
  if (world().service<SharedFonts>() == this) world().setService<SharedFonts>(nullptr);
}

}  // namespace ui
