/*
 * Holds a handle to each pet picture and switches the pictures by the stored ownership flags,
 * which can show nothing until Bind has filled the handles.
 */
#include "ui/lobby/LobbyPets.h"

#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/util/Format.h"
#include "ui/layout/LayoutBuilder.h"

namespace ui {

void LobbyPets::Bind(const BuiltLayout& layout) {
  for (int i = 0; i < kPetCount; ++i) {
    eng::GameObject* o = layout.object(eng::format("arrImage_LobbyPet[{0}]", i));
    arrImage_LobbyPet[static_cast<std::size_t>(i)] = o;
    // A picture the layout lacks leaves an empty handle, which Active skips.
    if (auto* image = o ? o->getComponent<eng::ui::Image>() : nullptr)
      image->setSprite(eng::Sprite(eng::format("pet_{0}", i)));
  }
  // An enable that came before binding found empty handles, so the pictures are brought up to date
  // here.
  Active();
}

void LobbyPets::Active() {
  core::ManagerPrefs access("LobbyPets");
  const core::Prefs prefs = access.prefs(world());
  for (int i = 0; i < kPetCount; ++i)
    if (eng::GameObject* o = arrImage_LobbyPet[static_cast<std::size_t>(i)].get())
      o->setActive(prefs.get(core::keys::Pet(i)));
}

}  // namespace ui
