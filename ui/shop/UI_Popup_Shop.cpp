/*
 * Asks the player to confirm a purchase picked on the shelves and shows what it costs. Bind
 * fetches the parts from the layout once and has to run before the first Show call. Each Show call
 * checks its case, opens one section through showSection, fills it and hands the buy button a
 * handler from the caller. The popup charges and grants nothing itself: it compares the player's
 * counts with the price to switch buttons, and the handler does the rest.
 */
#include "ui/shop/UI_Popup_Shop.h"

#include <string>

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/util/Format.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/shop/ShopTables.h"

namespace ui {
namespace {

// A part the layout lacks leaves its handle empty, and the text is then skipped.
template <typename T>
void setText(const eng::Handle<T>& label, const std::string& text) {
  if (T* l = label.get()) l->setText(text);
}

// Without a JsonManager the key itself is shown in place of its text.
std::string language(std::string_view key) {
  core::JsonManager* json = core::JsonManager::instance();
  return json ? json->GetLanguageText(core::lang::DataKey{std::string(key)}) : std::string(key);
}

// The text of the key made by filling `pattern`'s {0} with the number.
std::string language(std::string_view pattern, int value) {
  // The number goes in before the lookup: "SHOP_WEAPON{0}" with 2 asks for SHOP_WEAPON2, while
  // "SHOP_ARMOR" has no place to fill.
  return language(eng::format(pattern, value));
}

// Only the picture of `caseNum` shows.
template <std::size_t N>
void showOnly(const std::array<eng::Handle<eng::GameObject>, N>& icons, int caseNum) {
  // A number outside the array hides every picture.
  for (std::size_t i = 0; i < N; ++i)
    if (eng::GameObject* o = icons[i].get()) o->setActive(static_cast<int>(i) == caseNum);
}

void setInteractable(const eng::Handle<eng::ui::Button>& button, bool on) {
  if (eng::ui::Button* b = button.get()) b->setInteractable(on);
}

// Without a GameManager the count is 0, which switches the buy buttons for priced offers off.
int goldSkulls() {
  core::GameManager* gm = core::GameManager::instance();
  return gm ? gm->goldSkullCount() : 0;
}

int skulls() {
  core::GameManager* gm = core::GameManager::instance();
  return gm ? gm->skullCount() : 0;
}

}  // namespace

// The array sizes decide how many names are looked up, such as arrObj_PopupPetIcon[0] to [4], so a
// size and the layout must change together.
void UI_Popup_Shop::Bind(const BuiltLayout& layout) {
  obj_Pet = layout.object("obj_PopupShop_Pet");
  obj_Weapon = layout.object("obj_PopupShop_Weapon");
  obj_Skull = layout.object("obj_PopupShop_Skull");
  for (std::size_t i = 0; i < arrObj_PetIcon.size(); ++i)
    arrObj_PetIcon[i] = layout.object(eng::format("arrObj_PopupPetIcon[{0}]", i));
  for (std::size_t i = 0; i < arrObj_WeaponIcon.size(); ++i)
    arrObj_WeaponIcon[i] = layout.object(eng::format("arrObj_PopupWeaponIcon[{0}]", i));
  for (std::size_t i = 0; i < arrObj_WeaponPriceIcon.size(); ++i)
    arrObj_WeaponPriceIcon[i] = layout.object(eng::format("arrObj_PopupWeaponPriceIcon[{0}]", i));
  for (std::size_t i = 0; i < arrObj_SkullIcon.size(); ++i)
    arrObj_SkullIcon[i] = layout.object(eng::format("arrObj_PopupSkullIcon[{0}]", i));
  text_Name = layout.label("text_PopupPet_Name");
  text_Description = layout.label("text_PopupPet_Description");
  button_BuyCash = layout.button("button_PopupPet_BuyCash");
  button_BuyGoldSkull = layout.button("button_PopupPet_BuyGoldSkull");
  text_Weapon_Name = layout.label("text_PopupWeapon_Name");
  text_Weapon_Description = layout.label("text_PopupWeapon_Description");
  text_Weapon_Price = layout.label("text_PopupWeapon_Price");
  button_Weapon_Buy = layout.button("button_PopupWeapon_Buy");
  text_Skull_Name = layout.label("text_PopupSkull_Name");
  text_Skull_Price = layout.label("text_PopupSkull_Price");
  button_Skull_Buy = layout.button("button_PopupSkull_Buy");
  // This listener is added here and not replaced later, unlike those of the buy buttons; a second
  // Bind would stack another one.
  if (eng::ui::Button* close = layout.button("button_PopupShop_Close"))
    close->onClick().addListener(*this, [this] {
      if (core::SoundManager* sound = core::SoundManager::instance()) sound->Play("ui_popup_close");
      Close();
    });
}

void UI_Popup_Shop::ShowSkullPopup(int caseNum, std::function<void()> callback) {
  const std::optional<shop::SkullExchange> row = shop::RowOf(shop::kSkullExchanges, caseNum);
  if (!row) {
    Close();
    return;
  }
  showSection(obj_Skull);
  showOnly(arrObj_SkullIcon, caseNum);
  // Here the amount goes in after the lookup: the translated text holds the place for it.
  setText(text_Skull_Name, eng::format(language("SHOP_SKULL"), row->skulls));
  setText(text_Skull_Price, std::to_string(row->goldSkullPrice));
  // With 499 gold skulls, case 1 at 500 shows its button switched off. The count is read at
  // opening only, so the handler has to check again.
  setInteractable(button_Skull_Buy, goldSkulls() >= row->goldSkullPrice);
  setListener(button_Skull_Buy.get(), std::move(callback));
}

void UI_Popup_Shop::ShowWeaponPopup(int caseNum, std::function<void()> callback) {
  const std::optional<shop::BoxOffer> row = shop::RowOf(shop::kBoxes, caseNum);
  if (!row) {
    Close();
    return;
  }
  showSection(obj_Weapon);
  showOnly(arrObj_WeaponIcon, caseNum);
  showOnly(arrObj_WeaponPriceIcon, row->goldSkulls ? 1 : 0);
  setText(text_Weapon_Name, language(row->nameKey, caseNum));
  setText(text_Weapon_Description, language(row->descriptionKey, caseNum));
  setText(text_Weapon_Price, std::to_string(row->price));
  // The price is compared with the currency of its row: box 1 needs 5000 skulls, box 2 needs 100
  // gold skulls.
  setInteractable(button_Weapon_Buy, (row->goldSkulls ? goldSkulls() : skulls()) >= row->price);
  setListener(button_Weapon_Buy.get(), std::move(callback));
}

void UI_Popup_Shop::ShowPetPopup(int caseNum, std::function<void()> callback_cash,
                                 std::function<void()> callback_goldskull) {
  // Pets have no table of rows, just one shared price, so the range is tested against kPetCount.
  if (caseNum < 0 || caseNum >= shop::kPetCount) {
    Close();
    return;
  }
  showSection(obj_Pet);
  showOnly(arrObj_PetIcon, caseNum);
  setText(text_Name, language("PET_NAME_{0}", caseNum));
  setText(text_Description, language("PET_SUBTITLE_{0}", caseNum));
  // A cash price has no count here to compare with, so this button is on for each valid pet.
  setInteractable(button_BuyCash, true);
  setInteractable(button_BuyGoldSkull, goldSkulls() >= shop::kPetGoldSkullPrice);
  setListener(button_BuyCash.get(), std::move(callback_cash));
  setListener(button_BuyGoldSkull.get(), std::move(callback_goldskull));
}

// Only hides the popup. Texts and listeners stay until the next Show call replaces them.
void UI_Popup_Shop::Close() {
  gameObject().setActive(false);
}

// Also false when a parent is hidden, so a popup left open under a closed shop screen doesn't
// count as shown.
bool UI_Popup_Shop::IsShown() const {
  return gameObject().activeInHierarchy();
}

// Compares addresses, not contents: pass one of the three members itself, as a copy of a handle
// would hide all sections. The popup is switched on last, when its section is already chosen.
void UI_Popup_Shop::showSection(const eng::Handle<eng::GameObject>& section) {
  for (const eng::Handle<eng::GameObject>* s : {&obj_Pet, &obj_Weapon, &obj_Skull})
    if (eng::GameObject* o = s->get()) o->setActive(s == &section);
  gameObject().setActive(true);
}

// The old listeners go first, or one press would also buy the offer shown before. An empty handler
// leaves the button without a listener.
void UI_Popup_Shop::setListener(eng::ui::Button* button, std::function<void()> handler) {
  if (!button) return;
  button->onClick().removeAllListeners();
  if (handler) button->onClick().addListener(*this, std::move(handler));
}

}  // namespace ui
