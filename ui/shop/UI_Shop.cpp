/*
 * Turns taps on the shelves into purchases and keeps the owned marks up to date. onBuilt wires the
 * screen's own popups, BindShelves then connects the shelves, and Initialize draws what is owned.
 * Skulls, boxes and pets pass through the confirmation popup: a Click method stores the chosen
 * number in a member, and the Callback method run by the popup's button reads it back. Other money
 * products skip that popup: their Click method runs a grant on the RestoreManager and hands the
 * outcome straight to the Callback, which reports the sale and shows the gain.
 */
#include "ui/shop/UI_Shop.h"

#include <functional>
#include <optional>
#include <string>

#include "Tracking/QuorvexTracker.h"
#include "core/GameManager.h"
#include "core/ManagerPrefs.h"
#include "core/Money.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "core/restore/RestoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/util/Format.h"
#include "hero/Pet.h"
#include "hero/PlayerController.h"
#include "ui/UIManager.h"
#include "ui/inventory/InventoryBoxes.h"
#include "ui/inventory/UI_Inventory.h"
#include "ui/shop/UI_Popup_Shop.h"
#include "ui/shop/UI_Shop_Button.h"

namespace ui {
namespace {

using Grant = void (core::RestoreManager::*)(bool);
// Member functions indexed by pack number, so the order must match kGoldSkullPacks; a swapped pair
// would grant one pack and report the other.
constexpr std::array<Grant, 5> kGoldSkullGrants{
    &core::RestoreManager::Restore_GoldSkull250, &core::RestoreManager::Restore_GoldSkull650,
    &core::RestoreManager::Restore_GoldSkull1400, &core::RestoreManager::Restore_GoldSkull4500,
    &core::RestoreManager::Restore_GoldSkull8000};
// Indexed by the pet number that also goes into core::keys::Pet.
constexpr std::array<Grant, 5> kPetGrants{
    &core::RestoreManager::Restore_Pet_0, &core::RestoreManager::Restore_Pet_1,
    &core::RestoreManager::Restore_Pet_2, &core::RestoreManager::Restore_Pet_3,
    &core::RestoreManager::Restore_Pet_4};
// Shares its index with kPackageOwned and arrPackageNames; a new pack needs a row in each.
constexpr std::array<Grant, 4> kPackageGrants{
    &core::RestoreManager::Restore_NoAds_Pack, &core::RestoreManager::Restore_Soul_Pack,
    &core::RestoreManager::Restore_Armor_Pack, &core::RestoreManager::Restore_Key_Pack};
// The flags that tell whether a one-time pack is owned: Initialize draws them and
// Click_Buy_Package refuses a pack whose flag is set.
constexpr std::array<core::BoolKey, 4> kPackageOwned{core::keys::noads_pack, core::keys::soul_pack,
                                                     core::keys::armor_pack, core::keys::key_pack};

void play(std::string_view clip) {
  if (core::SoundManager* sound = core::SoundManager::instance()) sound->Play(clip);
}

// Without a UIManager the gain isn't shown, and the purchase goes on.
void gain(core::MONEY type, int count) {
  if (UIManager* ui = UIManager::instance()) ui->ShowGoldSkullEffect(type, count);
}

// Runs a money product's grant with success; false without a RestoreManager (logged).
bool grant(Grant g, std::string_view product) {
  // The product name serves the log only; the member function alone decides what is granted.
  core::RestoreManager* restore = core::RestoreManager::instance();
  if (!restore) {
    eng::log::warning("UI_Shop: no RestoreManager to grant {}", product);
    return false;
  }
  (restore->*g)(true);
  return true;
}

template <typename T>
void setActive(const eng::Handle<T>& o, bool on) {
  if (T* t = o.get()) t->setActive(on);
}

}  // namespace

// The popup component is added to an object of the layout and bound to that same layout. If the
// object is missing, popup_Shop stays empty and popup() returns null, which callers test for.
void UI_Shop::onBuilt(const LayoutDef&) {
  const BuiltLayout& l = layout();
  if (eng::GameObject* p = l.object("obj_Popup_Shop")) {
    auto& popup = p->addComponent<UI_Popup_Shop>();
    popup.shop = this;
    popup.Bind(l);
    popup_Shop = &popup;
  }
  obj_Popup_KeyPackage = l.object("obj_Popup_KeyPackage");
  // The key pack's popup has its own buy button, which goes straight to the purchase.
  if (eng::ui::Button* b = l.button("button_KeyPackage_Buy"))
    b->onClick().addListener(*this, [this] { Click_Buy_Package(shop::kKeyPackage); });
  if (eng::ui::Button* b = l.button("button_KeyPackage_Close"))
    b->onClick().addListener(*this, [this] { Click_CloseKeyPackage(); });
  // One tracker reports every purchase of this screen.
  if (!gameObject().getComponent<Quorvex::QuorvexTracker>())
    gameObject().addComponent<Quorvex::QuorvexTracker>();
}

// Adds a tap component to the named object and hooks the action to it. A missing name is logged
// and skipped, so the other offers still get connected.
void UI_Shop::onTap(const BuiltLayout& shelves, std::string_view name,
                    std::function<void()> action) {
  eng::GameObject* o = shelves.object(name);
  if (!o) {
    eng::log::warning("UI_Shop: the shelves lack {}", name);
    return;
  }
  auto& tap = o->addComponent<UI_Shop_Button>();
  tap.OnPressUp.add(*this, std::move(action));
}

// Connects each offer on the shelves to its Click method. The lambdas copy the loop's number,
// because a tap comes long after the loop has ended.
void UI_Shop::BindShelves(const BuiltLayout& shelves) {
  for (int i = 0; i < 5; ++i) {
    onTap(shelves, eng::format("button_Shop_GoldSkull[{0}]", i),
          [this, i] { Click_Buy_Gold_Skull(i); });
    onTap(shelves, eng::format("button_Shop_Pet[{0}]", i), [this, i] { Click_Buy_Pet(i); });
    onTap(shelves, eng::format("button_Shop_Box[{0}]", i), [this, i] { Click_Buy_Box(i); });
    const auto p = static_cast<std::size_t>(i);
    // Kept so that Initialize can switch the button off once the pet is owned.
    arrButton_Pet[p] = shelves.button(eng::format("button_Shop_Pet[{0}]", i));
    // The pictures count from 1 and their two states from 0: pet 0 has arrObj_Pet1OnOff[0] and
    // arrObj_Pet1OnOff[1].
    for (std::size_t k = 0; k < 2; ++k)
      arrObj_PetOnOff[p][k] = shelves.object(eng::format("arrObj_Pet{0}OnOff[{1}]", i + 1, k));
  }
  for (int i = 0; i < 3; ++i)
    onTap(shelves, eng::format("button_Shop_Skull[{0}]", i),
          [this, i] { Click_Buy_White_Skull(i); });
  for (int i = 0; i < 2; ++i) {
    onTap(shelves, eng::format("button_Shop_LevelUp[{0}]", i),
          [this, i] { Click_Buy_WeaponLevelUp(i); });
    // Click_Buy_Key takes the number of keys, not the offer's index: offer 0 is 1 key, offer 1 is
    // 11.
    const int count = i == 0 ? 1 : 11;
    onTap(shelves, eng::format("button_Shop_Key[{0}]", i), [this, count] { Click_Buy_Key(count); });
  }
  for (int i = 0; i < 4; ++i) {
    const auto p = static_cast<std::size_t>(i);
    const std::string name = eng::format("button_Shop_Package[{0}]", i);
    // The key pack is offered in its own popup first.
    if (i == shop::kKeyPackage)
      onTap(shelves, name, [this] { Click_KeyPackage(); });
    else
      onTap(shelves, name, [this, i] { Click_Buy_Package(i); });
    arrButton_Package[p] = shelves.button(name);
    // Named like the pets' pictures, counting from 1: the key pack, index 3, uses
    // arrObj_Package4OnOff.
    for (std::size_t k = 0; k < 2; ++k)
      arrObj_PackageOnOff[p][k] =
          shelves.object(eng::format("arrObj_Package{0}OnOff[{1}]", i + 1, k));
  }
}

// Null without the popup, or if the handle holds a component of another type.
UI_Popup_Shop* UI_Shop::popup() const {
  return dynamic_cast<UI_Popup_Shop*>(popup_Shop.get());
}

bool UI_Shop::IsPopupShown() const {
  const UI_Popup_Shop* p = popup();
  return p && p->IsShown();
}

// Reads the owned flags afresh, so it must run after each purchase that sets one, and UIManager
// runs it whenever the shop opens.
void UI_Shop::Initialize() {
  core::ManagerPrefs access("UI_Shop");
  const core::Prefs prefs = access.prefs(world());
  // Picture 0 shows while the offer can be bought, picture 1 once it is owned; the button is the
  // reverse of owned.
  const auto mark = [](auto& onOff, eng::ui::Button* button, bool owned) {
    setActive(onOff[0], !owned);
    setActive(onOff[1], owned);
    if (button) button->setInteractable(!owned);
  };
  for (std::size_t i = 0; i < arrButton_Package.size(); ++i)
    mark(arrObj_PackageOnOff[i], arrButton_Package[i].get(), prefs.get(kPackageOwned[i]));
  for (std::size_t i = 0; i < arrButton_Pet.size(); ++i)
    mark(arrObj_PetOnOff[i], arrButton_Pet[i].get(),
         prefs.get(core::keys::Pet(static_cast<int>(i))));
}

// --- Game currencies ------------------------------------------------------------------------

void UI_Shop::Click_Buy_White_Skull(int caseNum) {
  play("ui_btn_click");
  // Stored because the popup's handler takes no argument.
  buyWhiteSkullNum = caseNum;
  if (UI_Popup_Shop* p = popup())
    p->ShowSkullPopup(caseNum, [this] { Callback_Buy_White_Skull(); });
}

// Looks up the row and the balance again, since the popup compared them when it opened. The popup
// closes whether or not the exchange went through.
void UI_Shop::Callback_Buy_White_Skull() {
  play("ui_btn_click");
  const std::optional<shop::SkullExchange> row =
      shop::RowOf(shop::kSkullExchanges, buyWhiteSkullNum);
  core::GameManager* gm = core::GameManager::instance();
  if (row && gm && gm->goldSkullCount() >= row->goldSkullPrice) {
    // With 700 gold skulls, case 1 leaves 200 and adds 16500 skulls.
    gm->setGoldSkullCount(gm->goldSkullCount() - row->goldSkullPrice);
    gm->setSkullCount(gm->skullCount() + row->skulls);
    gain(core::MONEY::SKULL, row->skulls);
  }
  if (UI_Popup_Shop* p = popup()) p->Close();
}

void UI_Shop::Click_Buy_Box(int caseNum) {
  play("ui_btn_click");
  buyBoxNum = caseNum;
  if (UI_Popup_Shop* p = popup()) p->ShowWeaponPopup(caseNum, [this] { Callback_Buy_Box(); });
}

// Sorts the box by number: 0 to 2 are weapon boxes, 3 is armor and 4 a shield. The inventory
// screen takes the box if there is one in the world; otherwise the functions in boxes do the work
// directly.
void UI_Shop::Callback_Buy_Box() {
  play("ui_btn_click");
  // The inventory checks the price again and charges it.
  UI_Inventory* inventory = world().findComponent<UI_Inventory>(true);
  const int n = buyBoxNum;
  if (n >= 0 && n <= 2) {
    if (inventory)
      inventory->AddWeaponBox(n, true);
    else
      boxes::AddWeaponBox(n, true);
  } else if (n == 3 || n == 4) {
    // Used only without an inventory screen: the direct calls take both managers by reference, so
    // both must exist.
    core::GameManager* gm = core::GameManager::instance();
    core::InventoryManager* inv = core::InventoryManager::instance();
    if (inventory)
      n == 3 ? inventory->AddArmorBox() : inventory->AddShieldBox();
    else if (gm && inv)
      n == 3 ? boxes::AddArmorBox(*gm, *inv) : boxes::AddShieldBox(*gm, *inv);
  }
  if (UI_Popup_Shop* p = popup()) p->Close();
}

void UI_Shop::Click_Buy_Pet(int petNum) {
  play("ui_btn_click");
  // Tested before the number is stored, so a bad one leaves buyPetNum as it was.
  if (petNum < 0 || petNum >= shop::kPetCount) {
    if (UI_Popup_Shop* p = popup()) p->Close();
    return;
  }
  buyPetNum = petNum;
  if (UI_Popup_Shop* p = popup())
    p->ShowPetPopup(
        petNum, [this] { Callback_Buy_Pet_Cash(); }, [this] { Callback_Buy_Pet_GoldSkull(); });
}

void UI_Shop::Callback_Buy_Pet_GoldSkull() {
  play("ui_btn_click");
  core::ManagerPrefs access("UI_Shop");
  core::Prefs prefs = access.prefs(world());
  core::GameManager* gm = core::GameManager::instance();
  const int n = buyPetNum;
  // Checked again here: the popup's button may be stale, and an owned pet is not sold twice.
  const bool can = n >= 0 && n < shop::kPetCount && gm &&
                   gm->goldSkullCount() >= shop::kPetGoldSkullPrice &&
                   !prefs.get(core::keys::Pet(n));
  // The order matters: the flag is set before Initialize, which reads it to mark the pet as owned.
  if (can) {
    gm->setGoldSkullCount(gm->goldSkullCount() - shop::kPetGoldSkullPrice);
    prefs.set(core::keys::Pet(n), true);
    Initialize();
  }
  if (UI_Popup_Shop* p = popup()) p->Close();
  // can keeps the answer from before the purchase. Testing the flag again here would find the pet
  // owned and leave the new pet out.
  if (can) activatePets();
}

// --- Money products -------------------------------------------------------------------------

void UI_Shop::Callback_Buy_Pet_Cash() {
  // No balance is checked on this path. An invalid number or an owned pet returns early and leaves
  // the popup as it is.
  const int n = buyPetNum;
  if (n < 0 || n >= shop::kPetCount) return;
  core::ManagerPrefs access("UI_Shop");
  const core::Prefs prefs = access.prefs(world());
  if (prefs.get(core::keys::Pet(n))) return;  // owned: nothing granted, nothing shown
  if (!grant(kPetGrants[static_cast<std::size_t>(n)], "a pet")) return;
  // The flag was unset a moment ago, so reading it again tells whether the grant set it. If it
  // didn't, nothing is reported and the popup stays open.
  Callback_Buy_Pet_Cash_Feed(prefs.get(core::keys::Pet(n)));
}

// Finishes a cash purchase of a pet: reports it, sets the flag, redraws the marks, closes the
// popup and wakes the pets, in that order.
void UI_Shop::Callback_Buy_Pet_Cash_Feed(bool isComplete) {
  if (!isComplete) return;
  const int n = buyPetNum;
  play("ui_inapp_buy");
  // Pet 2 is reported as "pet2".
  report(eng::format("pet{0}", n));
  core::ManagerPrefs access("UI_Shop");
  access.prefs(world()).set(core::keys::Pet(n), true);
  Initialize();
  if (UI_Popup_Shop* p = popup()) p->Close();
  activatePets();
}

void UI_Shop::Click_Buy_Gold_Skull(int packNum) {
  play("ui_btn_click");
  // This test covers both lookups below, since the grants and the packs have five rows each.
  if (!shop::RowOf(shop::kGoldSkullPacks, packNum)) {
    eng::log::warning("UI_Shop: no gold-skull pack {}", packNum);
    return;
  }
  // Stored before the callback, which takes only the outcome and finds its pack through this
  // member.
  buyGoldSkullNum = packNum;
  const bool ok = grant(kGoldSkullGrants[static_cast<std::size_t>(packNum)],
                        shop::kGoldSkullPacks[static_cast<std::size_t>(packNum)].id);
  Callback_Buy_Gold_Skull(ok);
}

// Pack 1 is reported as "gold_skull_650" and shows a gain of 650. A failed grant ends here without
// sound or report.
void UI_Shop::Callback_Buy_Gold_Skull(bool isComplete) {
  const std::optional<shop::GoldSkullPack> pack =
      shop::RowOf(shop::kGoldSkullPacks, buyGoldSkullNum);
  if (!isComplete || !pack) return;
  play("ui_inapp_buy");
  report(pack->id);
  gain(core::MONEY::GOLDSKULL, pack->goldSkulls);
}

void UI_Shop::Click_Buy_Package(int packNum) {
  play("ui_btn_click");
  if (packNum < 0 || packNum >= static_cast<int>(kPackageGrants.size())) {
    eng::log::warning("UI_Shop: no pack {}", packNum);
    return;
  }
  const auto p = static_cast<std::size_t>(packNum);
  core::ManagerPrefs access("UI_Shop");
  const core::Prefs prefs = access.prefs(world());
  // Unlike the gold-skull packs, these are sold once, so the flag is read before the grant.
  if (prefs.get(kPackageOwned[p])) return;  // owned: nothing granted, nothing shown
  buyPackageNum = packNum;
  if (!grant(kPackageGrants[p], arrPackageNames[p])) return;
  // As with the pets, the flag read after the grant is the outcome: a grant that left it unset
  // completes nothing.
  Callback_Buy_Package(prefs.get(kPackageOwned[p]));
}

// Completes a pack: sound, report, the gains to show, and then the flags that mark it as owned.
void UI_Shop::Callback_Buy_Package(bool isComplete) {
  const int n = buyPackageNum;
  if (!isComplete || n < 0 || n >= static_cast<int>(arrPackageNames.size())) return;
  const auto p = static_cast<std::size_t>(n);
  play("ui_inapp_buy");
  report(arrPackageNames[p]);
  core::ManagerPrefs access("UI_Shop");
  core::Prefs prefs = access.prefs(world());
  // Each case shows the gains of one pack, one effect per currency; pack 1, for instance, shows
  // 500 souls, 500 gold skulls and 5000 skulls.
  switch (n) {
    case 0:
      gain(core::MONEY::GOLDSKULL, 300);
      gain(core::MONEY::SKULL, 1500);
      // Pack 0 sets this flag besides its own owned flag.
      prefs.set(core::keys::NoAds, true);
      break;
    case 1:
      gain(core::MONEY::SOUL, 500);
      gain(core::MONEY::GOLDSKULL, 500);
      gain(core::MONEY::SKULL, 5000);
      break;
    case 2:
      gain(core::MONEY::GOLDSKULL, 700);
      break;
    // Of the numbers Click_Buy_Package lets through, only 3, the key pack, reaches this branch.
    default: {
      gain(core::MONEY::KEY, shop::kKeyPackKeys);
      gain(core::MONEY::GOLDSKULL, 200);
      setActive(obj_Popup_KeyPackage, false);
      // The key pack's pet stands beside the hero at once.
      const hero::PlayerController* hero = world().findComponent<hero::PlayerController>();
      // Index 5 lies past the five pets on sale, 0 to 4. The list may be shorter or hold an empty
      // handle there, so both are tested first.
      if (hero && hero->arrPet.size() > 5 && hero->arrPet[5].get())
        hero->arrPet[5]->gameObject().setActive(true);
      else
        eng::log::debug("UI_Shop: the hero has no sixth pet to show");
      break;
    }
  }
  // Two flags are set for the pack. The first is the one Initialize reads, so it has to be set
  // before the marks are redrawn.
  prefs.set(kPackageOwned[p], true);
  prefs.set(core::keys::Package(n), true);
  Initialize();
}

void UI_Shop::Click_Buy_WeaponLevelUp(int caseNum) {
  play("ui_btn_click");
  if (caseNum != 0 && caseNum != 1) {
    eng::log::warning("UI_Shop: no level-up scroll offer {}", caseNum);
    return;
  }
  buyWeaponLevelUpNum = caseNum;
  // Offer 0 grants 1 scroll and offer 1 grants 11; the callback works out the same count from the
  // stored offer.
  const bool ok = grant(caseNum == 0 ? &core::RestoreManager::Restore_WeaponLevelUp1
                                     : &core::RestoreManager::Restore_WeaponLevelUp11,
                        "level-up scrolls");
  Callback_Buy_Weapon_LevelUp(ok);
}

// The stored number is tested again, because the count below would treat anything but 0 as 11.
// Offer 1 is reported as "red_soul_11".
void UI_Shop::Callback_Buy_Weapon_LevelUp(bool isComplete) {
  if (!isComplete || (buyWeaponLevelUpNum != 0 && buyWeaponLevelUpNum != 1)) return;
  const int count = buyWeaponLevelUpNum == 0 ? 1 : 11;
  play("ui_inapp_buy");
  report(eng::format("red_soul_{0}", count));
  gain(core::MONEY::RED_SOUL, count);
}

void UI_Shop::Click_Buy_Key(int count) {
  play("ui_btn_click");
  // The argument is the number of keys itself, and only the two sizes on the shelves are accepted.
  if (count != 1 && count != 11) {
    eng::log::warning("UI_Shop: no offer of {} keys", count);
    return;
  }
  buyKeyCount = count;
  const bool ok =
      grant(count == 1 ? &core::RestoreManager::Restore_Key1 : &core::RestoreManager::Restore_Key11,
            "keys");
  Callback_Buy_Key(ok);
}

// 11 keys are reported as "key11" and shown as a gain of 11.
void UI_Shop::Callback_Buy_Key(bool isComplete) {
  if (!isComplete || (buyKeyCount != 1 && buyKeyCount != 11)) return;
  play("ui_inapp_buy");
  report(eng::format("key{0}", buyKeyCount));
  gain(core::MONEY::KEY, buyKeyCount);
}

// Only opens the offer. The purchase begins with the buy button wired in onBuilt, which calls
// Click_Buy_Package(3).
void UI_Shop::Click_KeyPackage() {
  play("ui_popup_open");
  setActive(obj_Popup_KeyPackage, true);
}

// Closes the offer without buying; a completed purchase hides the same object itself.
void UI_Shop::Click_CloseKeyPackage() {
  play("ui_popup_close");
  setActive(obj_Popup_KeyPackage, false);
}

// Relies on the tracker that onBuilt puts on this object; without it the sale goes unreported but
// still completes.
void UI_Shop::report(std::string_view productId) {
  if (auto* tracker = gameObject().getComponent<Quorvex::QuorvexTracker>())
    tracker->triggerInAppPurchase(productId);
}

// Calls Active on each Pet the hero holds, not just the one bought. The cast skips empty handles
// and pets of other kinds, and without a hero in the world nothing happens.
void UI_Shop::activatePets() {
  const hero::PlayerController* hero = world().findComponent<hero::PlayerController>();
  if (!hero) return;
  for (const eng::Handle<hero::HeroPet>& pet : hero->arrPet)
    if (auto* p = dynamic_cast<hero::Pet*>(pet.get())) p->Active();
}

}  // namespace ui
