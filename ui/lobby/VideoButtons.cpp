/*
 * Sets up the buttons from a table with one row each, then the popup's close button; each call
 * adds components and listeners, so a second call on the same widgets would double them.
 */
#include "ui/lobby/VideoButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/lobby/UI_AdsButton.h"

namespace ui {

void WireVideoButtons(const BuiltLayout& lobby, const BuiltLayout& popup) {
  struct Def {
    const char* button;
    const char* label;
    AD_REWARD reward;
    float cooltime;  // minutes
  };
  static constexpr Def kButtons[] = {
      {"button_Ads_AutoAttack", "text_Ads_AutoAttack", AD_REWARD::AUTO_ATTACK, 30},
      {"button_Ads_WeaponBox", "text_Ads_WeaponBox", AD_REWARD::WEAPON_BOX, 60},
      {"button_Ads_GoldSkull", "text_Ads_GoldSkull", AD_REWARD::GOLD_SKULL, 180},
  };
  eng::GameObject* goldPopup = popup.object("obj_Popup_GoldSkull");
  for (const Def& d : kButtons) {
    eng::GameObject* o = lobby.object(d.button);
    eng::ui::Button* b = lobby.button(d.button);
    // A row whose object or button the lobby lacks is skipped, and the others are still set up.
    if (!o || !b) continue;
    auto& ad = o->addComponent<UI_AdsButton>();
    ad.button = b;
    ad.text = lobby.label(d.label);
    ad.reward = d.reward;
    ad.cooltime = d.cooltime;
    // Every row gets the popup, though only the gold-skull reward opens it.
    ad.obj_popup = goldPopup;
    ad.text_message = popup.label("text_GoldSkullMessage");
    ad.arrObj_GoldSkullImage = {popup.object("arrObj_GoldSkullImage[0]"),
                                popup.object("arrObj_GoldSkullImage[1]")};
    b->onClick().addListener(ad, [&ad] { ad.Click(); });
    // Switched on after its values are set, so its first enable sees them.
    if (o->activeInHierarchy()) ad.Initialize();
  }
  // The listener keeps a handle, not a pointer, so a click after the popup object is gone does
  // nothing.
  if (eng::ui::Button* ok = popup.button("button_GoldSkull_Ok"))
    ok->onClick().addListener([hidden = eng::Handle<eng::GameObject>(goldPopup)] {
      if (eng::GameObject* o = hidden.get()) o->setActive(false);
    });
}

}  // namespace ui
