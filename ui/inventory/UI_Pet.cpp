/*
 * Draws one pet item through handles its owner has to fill in first, skipping empty ones, and
 * reads ownership from the preferences at each SetColor call instead of storing it.
 */
#include "ui/inventory/UI_Pet.h"

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace ui {

void UI_Pet::Select(bool isSelected) {
  if (eng::GameObject* o = obj_SelectFrame.get()) o->setActive(isSelected);
}

void UI_Pet::SetText(const std::string& name, const std::string& subtitle) {
  if (eng::ui::Label* l = text_Name.get()) l->setText(name);
  if (eng::ui::Label* l = text_Subtitle.get()) l->setText(subtitle);
}

void UI_Pet::SetColor(int petNum) {
  eng::PrefStore* store = world().prefs();
  // Without a preference store the pet counts as not owned.
  const bool owned = store && core::Prefs(*store).get(core::keys::Pet(petNum));
  const float grey = owned ? kOwnedGrey : kNotOwnedGrey;
  if (eng::GameObject* o = obj_Icon.get()) o->setActive(owned);
  for (eng::ui::Label* l : {text_Name.get(), text_Subtitle.get()})
    if (l) l->setColor({grey, grey, grey, 1});
  // White leaves the picture's own colours; the owned grey applies to the texts only.
  if (eng::ui::Image* i = image_RightIcon.get())
    i->setColor(owned ? eng::Color{1, 1, 1, 1}
                      : eng::Color{kNotOwnedGrey, kNotOwnedGrey, kNotOwnedGrey, 1});
}

}  // namespace ui
