// The shop screen and the shop view in scene "Main": the game-currency purchases at their
// prices, ownership of packs and pets, the money products and their reports, the tap-only
// shelf buttons, and the view's glide, drag and snap under a pointer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tracking/ITrackingEventListener.h"
#include "Tracking/QuorvexTracker.h"
#include "Tracking/TrackingEventBridge.h"
#include "core/JsonManager.h"
#include "core/PrefKeys.h"
#include "core/inventory/InventoryManager.h"
#include "core/restore/RestoreManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/input/InputSource.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Format.h"
#include "hero/Pet.h"
#include "hero/PlayerController.h"
#include "ui/helpers/LayoutChecks.h"
#include "ui/helpers/UIFixture.h"
#include "ui/inventory/UI_Inventory.h"
#include "ui/shop/ShopViewRules.h"
#include "ui/shop/UI_Popup_Shop.h"
#include "ui/shop/UI_Shop.h"
#include "ui/shop/UI_Shop_Button.h"

namespace {

using ui::shop::kShopHeight;

// Counts the purchase events the tracking bridge hands on.
class PurchaseListener : public eng::Component, public Quorvex::ITrackingEventListener {
 public:
  // Ids are kept in order of arrival and repeats stay, so a comparison with a one-element vector
  // catches a missing, a doubled and a wrong report alike.
  std::vector<std::string> got;
  void onTriggerTrackingEvent(std::string_view arg) override { got.emplace_back(arg); }
};

// Pointer presses, moves and releases fed to the next frame.
class Pointer : public eng::InputSource {
 public:
  // Everything queued before a step is played in that one step, in queue order. To spread a press,
  // a move and a release over frames, a test must step between them.
  std::vector<std::function<void(eng::Input&)>> next;
  // The queue is taken over before it is run, so an action plays once and one queued during the
  // run waits for the next poll. The clear() is needed because a moved-from vector is valid but
  // its contents are unspecified.
  void poll(eng::Input& in, eng::World&) override {
    auto actions = std::move(next);
    next.clear();
    for (auto& a : actions)
      a(in);
  }
};

// Fixture for the shop tests: the constructor describes extra objects for the lobby, SetUp puts
// real input and UI services into the engine and starts it, and the tests then act through button
// handlers or through the queued pointer. pets and listener are filled by the world-building
// callback, so they are usable only once the world has been built.
class Shop : public testutil::UIFixture {
 protected:
  Shop() {
    // The callback captures this and writes to pets and listener. Their own initialisers have
    // already run when the constructor body begins, so nothing resets them afterwards.
    englishLobby({.inventory = true, .restore = true}, {}, [this](eng::World& w) {
      // A hero with the six pet objects of the lobby, hidden until owned.
      eng::GameObject& heroObject = w.createObject("Hero");
      auto& hero = heroObject.addComponent<hero::PlayerController>();
      for (int i = 0; i < hero::Pet::kHeroPetCount; ++i) {
        eng::GameObject& o = w.createObject(eng::format("Pet{0}", i));
        auto& pet = o.addComponent<hero::Pet>();
        pet.num = i;
        // Starting inactive is what gives the later activeSelf() checks their meaning: a pet found
        // active was switched on by a purchase.
        o.setActive(false);
        hero.arrPet.emplace_back(&pet);
        // Pushed in loop order, so pets[i] is the object whose num is i, and the tests can index
        // it with the number they buy.
        pets.push_back(&o);
      }
      auto& bridge = w.createObject("TrackingBridge").addComponent<Quorvex::TrackingEventBridge>();
      (void)bridge;
      listener = &w.createObject("Listener").addComponent<PurchaseListener>();
    });
  }
  void SetUp() override {
    UIFixture::SetUp();
    // Both services are built on the fixture's world and handed to the engine by reference; the
    // fixture keeps ownership. They are in place before start(), so the first frames already run
    // with them.
    ui_ = std::make_unique<eng::ui::UiSystem>(engine.world());
    input_ = std::make_unique<eng::InputService>(engine.world());
    engine.engine().addService(*input_);
    engine.engine().addService(*ui_);
    input_->addSource(pointer_);
    start();
    // The handler table is static and outlives a single test, while the listener belongs to this
    // test's world, so the slot has to be set again for each test, after the world exists.
    Quorvex::TrackingEventBridge::handlers[0] = listener;
    // An install identifier: reports are sent.
    prefs().setString("quorvexUUID", "0f8fad5b-d9cb-469f-a165-70867728950e");
  }
  // Undoes SetUp in reverse. The engine holds references to objects owned by this class, and
  // members of a derived class are destroyed before those of its base, so they must be taken out
  // here, before the fixture is torn down.
  void TearDown() override {
    input_->removeSource(pointer_);
    engine.engine().removeService(*ui_);
    engine.engine().removeService(*input_);
  }

  ui::UI_Shop& shop() { return testutil::live(dynamic_cast<ui::UI_Shop*>(ui().uI_Shop.get())); }
  ui::UI_Popup_Shop& popup() { return testutil::live(shop().popup()); }
  // Sets both balances outright, adding nothing to what was there. The order is skulls, then gold
  // skulls: wallet(7, 100) means 7 skulls and 100 gold.
  void wallet(int skulls, int gold) {
    gm().setSkullCount(skulls);
    gm().setGoldSkullCount(gold);
  }
  // The stored boxes as one string of codes, each closed by a bar; two boxes of code 1000018 read
  // "1000018|1000018|".
  std::string chests() { return keys().get(core::keys::Chest); }
  // ADD_FAILURE only records the failure and returns, and a function that returns a reference has
  // nothing to give back for a missing widget, so the run is aborted.
  eng::GameObject& shelf(std::string_view name) {
    eng::GameObject* o = ui().uiObject(name);
    if (!o) {
      ADD_FAILURE() << "no shelf widget " << name;
      std::abort();
    }
    return *o;
  }
  // The camera's height.
  float cam() { return testutil::live(ui().ts_Background_Camera).transform().position().y; }
  eng::Vec3 hero() { return testutil::live(ui().ts_Character).transform().position(); }

  // The point is captured by value because the action runs in a later step, when the caller's
  // argument is gone. The three helpers share pointer 0, so a press, its moves and its release
  // belong to one finger.
  void press(eng::Vec2 p) {
    pointer_.next.push_back([p](eng::Input& in) { in.press(0, p); });
  }
  void move(eng::Vec2 p) {
    pointer_.next.push_back([p](eng::Input& in) { in.move(0, p); });
  }
  void release(eng::Vec2 p) {
    pointer_.next.push_back([p](eng::Input& in) { in.release(0, p); });
  }
  // Screen position of a widget as it is now. It goes stale when the view moves, so take it after
  // the glide, and reuse it only if the view comes back to the same height. A missing widget fails
  // the test but still returns the origin.
  eng::Vec2 centreOf(std::string_view name) {
    const auto at = ui_->locate(name);
    if (!at) {
      ADD_FAILURE() << name << " is not on the screen";
      return {};
    }
    return *at;
  }
  // The glide takes one and a half seconds, so 1.7 leaves the view resting at the first shelf with
  // the shop open. The hero's walk may still be going on; tests that read his place step a further
  // 0.6 seconds.
  void openAt0() {
    ui().Click_Shop();
    engine.stepSeconds(1.7);
  }

  std::vector<eng::GameObject*> pets;
  PurchaseListener* listener = nullptr;
  std::unique_ptr<eng::ui::UiSystem> ui_;
  std::unique_ptr<eng::InputService> input_;
  Pointer pointer_;
};

// --- Game currencies ------------------------------------------------------------------------

TEST_F(Shop, SkullExchangesAtTheirPriceAndOneBelow) {
  openAt0();
  const struct {
    int caseNum, price, skulls;
  } rows[] = {{0, 100, 3000}, {1, 500, 16500}, {2, 1000, 34500}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.caseNum);
    // The 7 skulls already held show that the goods are added to the balance: the first row must
    // end at 7 + 3000 = 3007. The gold is exactly the price, so it must end at 0.
    wallet(7, r.price);
    shop().Click_Buy_White_Skull(r.caseNum);
    EXPECT_TRUE(popup().IsShown());
    EXPECT_TRUE(button("button_PopupSkull_Buy").interactable());
    EXPECT_EQ(label("text_PopupSkull_Price").text(), std::to_string(r.price));
    EXPECT_EQ(label("text_PopupSkull_Name").text(), eng::format("{0:#,###} Skulls", r.skulls));
    button("button_PopupSkull_Buy").onClick().invoke();
    EXPECT_EQ(gm().goldSkullCount(), 0);
    EXPECT_EQ(gm().skullCount(), 7 + r.skulls);
    EXPECT_EQ(label("text_SkullGet").text(), eng::format("+{0}", r.skulls)) << "the fly-in";
    EXPECT_FALSE(popup().IsShown());

    // One gold skull short: with a price of 100 the wallet holds 99, and both balances must come
    // through unchanged.
    wallet(7, r.price - 1);
    shop().Click_Buy_White_Skull(r.caseNum);
    EXPECT_FALSE(button("button_PopupSkull_Buy").interactable());
    // Calling the callback directly goes round the disabled button, so the price check has to
    // exist in the callback too. The popup closes even though nothing was sold.
    shop().Callback_Buy_White_Skull();  // even called, it takes nothing
    EXPECT_EQ(gm().goldSkullCount(), r.price - 1);
    EXPECT_EQ(gm().skullCount(), 7);
    EXPECT_FALSE(popup().IsShown());
  }
}

TEST_F(Shop, BoxesAtTheirPriceAndOneBelow) {
  openAt0();
  // Set before any purchase because the codes expected below depend on it: the three box codes of
  // the first rows end in 18, while -2 and -1 carry no level.
  keys().set(core::keys::LastFloorCount, 340);  // boxes of level 18
  const struct {
    int caseNum, price;
    bool gold;
    std::string codes;
  } rows[] = {
      {0, 500, false, "1000018|"},
      {1, 5000, false,
       [] {
         std::string s;
         // Ten single boxes at 500 would cost the same 5000, and this offer gives eleven, so the
         // expected string repeats the code eleven times.
         for (int i = 0; i < 11; ++i)
           s += "1000018|";
         return s;
       }()},
      {2, 100, true, "10000018|"},
      {3, 300, true, "-2|"},
      {4, 300, true, "-1|"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.caseNum);
    // Pass 0 holds the exact price, pass 1 one unit less. For case 0 that is 500 skulls, leaving 0
    // and one box, then 499 skulls, leaving 499 and no box.
    for (int below = 0; below < 2; ++below) {
      // Bought boxes stay in this key, so without the reset the codes of the previous pass would
      // show up in the comparison.
      keys().set(core::keys::Chest, "");
      const int have = r.price - below;
      // The other currency is left at 0, so a purchase charged to the wrong one cannot succeed.
      wallet(r.gold ? 0 : have, r.gold ? have : 0);
      shop().Click_Buy_Box(r.caseNum);
      for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shown(eng::format("arrObj_PopupWeaponIcon[{0}]", i)), i == r.caseNum);
      EXPECT_EQ(shown("arrObj_PopupWeaponPriceIcon[1]"), r.gold);
      EXPECT_EQ(label("text_PopupWeapon_Price").text(), std::to_string(r.price));
      EXPECT_EQ(button("button_PopupWeapon_Buy").interactable(), below == 0);
      // Called directly in both passes, since the second one has its button disabled and the
      // refusal must then come from the callback itself.
      shop().Callback_Buy_Box();
      EXPECT_EQ(chests(), below == 0 ? r.codes : "");
      EXPECT_EQ(r.gold ? gm().goldSkullCount() : gm().skullCount(), below == 0 ? 0 : have);
      EXPECT_FALSE(popup().IsShown());
    }
  }
}

TEST_F(Shop, APopupForACaseOutsideItsTableClosesAndChangesNothing) {
  openAt0();
  // Enough of both currencies for any offer, so lack of money cannot be what stops the purchases
  // below.
  wallet(100000, 100000);
  shop().Click_Buy_White_Skull(0);
  ASSERT_TRUE(popup().IsShown());
  // The valid cases are 0 to 2, so 3 is the first one past the end. The popup was opened for case
  // 0 just before, which proves that the bad case closes it and does not merely fail to open it.
  shop().Click_Buy_White_Skull(3);
  EXPECT_FALSE(popup().IsShown());
  // After the rejected case the callback must not fall back on offer 0, which was selected earlier
  // and could be paid for.
  shop().Callback_Buy_White_Skull();
  shop().Click_Buy_Box(-1);
  EXPECT_FALSE(popup().IsShown());
  shop().Callback_Buy_Box();
  // The shelf sells pets 0 to 4. The fixture has a sixth pet, number 5, but that one comes with
  // the key pack and has no popup here.
  shop().Click_Buy_Pet(5);
  EXPECT_FALSE(popup().IsShown());
  EXPECT_EQ(gm().goldSkullCount(), 100000);
  EXPECT_EQ(gm().skullCount(), 100000);
  EXPECT_EQ(chests(), "");
}

TEST_F(Shop, ThePetPopupsGoldButtonNeedsTwoThousand) {
  openAt0();
  // The two sides of the limit: 1999 leaves the gold button off and 2000 turns it on.
  for (int gold : {1999, 2000}) {
    wallet(0, gold);
    shop().Click_Buy_Pet(1);
    EXPECT_TRUE(shown("obj_PopupShop_Pet"));
    EXPECT_FALSE(shown("obj_PopupShop_Skull"));
    EXPECT_TRUE(shown("arrObj_PopupPetIcon[1]"));
    EXPECT_FALSE(shown("arrObj_PopupPetIcon[0]"));
    EXPECT_EQ(label("text_PopupPet_Name").text(), "Bat");
    EXPECT_EQ(button("button_PopupPet_BuyGoldSkull").interactable(), gold >= 2000) << gold;
    // The money button does not depend on the gold balance, so it must stay usable in both rounds.
    EXPECT_TRUE(button("button_PopupPet_BuyCash").interactable()) << gold;
  }
}

TEST_F(Shop, APetForGoldSkullsIsCheckedAgainAndShownAtOnce) {
  openAt0();
  wallet(0, 2000);
  shop().Click_Buy_Pet(2);
  // The button was enabled for 2000 and nothing refreshes it here, so only a second check at the
  // moment of purchase can refuse the sale.
  wallet(0, 1999);  // spent elsewhere while the popup was open
  button("button_PopupPet_BuyGoldSkull").onClick().invoke();
  EXPECT_FALSE(keys().get(core::keys::Pet(2)));
  EXPECT_EQ(gm().goldSkullCount(), 1999);
  EXPECT_FALSE(popup().IsShown());

  // Not a round multiple of the price: 4500 - 2000 = 2500 tells one charge from none or two, and
  // leaves enough for another pet in the last step.
  wallet(0, 4500);
  shop().Click_Buy_Pet(2);
  button("button_PopupPet_BuyGoldSkull").onClick().invoke();
  EXPECT_TRUE(keys().get(core::keys::Pet(2)));
  EXPECT_EQ(gm().goldSkullCount(), 2500);
  EXPECT_TRUE(pets[2]->activeSelf()) << "the new pet stands beside the hero";
  EXPECT_FALSE(button("button_Shop_Pet[2]").interactable()) << "off at once";
  // These widget names count from 1 while the buttons count from 0, so pet 2 is Pet3 here. Element
  // 1 is the owned look.
  EXPECT_TRUE(shown("arrObj_Pet3OnOff[1]"));
  // An owned pet is not sold twice, however its handler is reached.
  shop().Callback_Buy_Pet_GoldSkull();
  // The remaining 2500 would pay for another 2000, so it is ownership, not the price check, that
  // refuses the second sale.
  EXPECT_EQ(gm().goldSkullCount(), 2500);
}

// --- Ownership ------------------------------------------------------------------------------

TEST_F(Shop, OwnedPacksAndPetsAreShownOwnedAfterARefresh) {
  openAt0();
  // Written straight to the saved keys, past the purchase code, so the shelf can learn of it only
  // from the Initialize() below. This key belongs to package 1, the second button.
  keys().set(core::keys::soul_pack, true);
  keys().set(core::keys::Pet(4), true);
  shop().Initialize();
  for (int i = 0; i < 4; ++i) {
    const bool owned = i == 1;
    EXPECT_EQ(button(eng::format("button_Shop_Package[{0}]", i)).interactable(), !owned) << i;
    // Element 0 is the look for sale and element 1 the owned one; both are checked so that the two
    // can never show together. The name uses i + 1, as the button index starts at 0.
    EXPECT_EQ(shown(eng::format("arrObj_Package{0}OnOff[0]", i + 1)), !owned) << i;
    EXPECT_EQ(shown(eng::format("arrObj_Package{0}OnOff[1]", i + 1)), owned) << i;
  }
  for (int i = 0; i < 5; ++i) {
    const bool owned = i == 4;
    EXPECT_EQ(button(eng::format("button_Shop_Pet[{0}]", i)).interactable(), !owned) << i;
    EXPECT_EQ(shown(eng::format("arrObj_Pet{0}OnOff[1]", i + 1)), owned) << i;
  }
}

// --- Money products -------------------------------------------------------------------------

TEST_F(Shop, EachMoneyProductGrantsOnceWithItsGainAndReport) {
  openAt0();
  // One product: the id its report must carry, the clicks that buy it, and the check of what it
  // gave.
  struct Row {
    const char* id;
    std::function<void()> buy;
    std::function<void()> check;
  };
  wallet(0, 0);
  // Running totals, captured by reference and raised by the checks. Keys and scrolls start from
  // what the game holds now, because wallet() resets only the two skull balances.
  int gold = 0, skulls = 0, keyCount = gm().key(), scrolls = gm().weaponLevelUpScrollCount();
  const std::vector<Row> rows = {
      {"gold_skull_250", [&] { shop().Click_Buy_Gold_Skull(0); },
       [&] {
         // The addition inside the macro is sound because EXPECT_EQ evaluates its arguments once.
         // Gold goes 250, 8250, 8550 and 8750 over the four rows that grant it.
         EXPECT_EQ(gm().goldSkullCount(), gold += 250);
         EXPECT_EQ(label("text_GoldSkullGet").text(), "+250");
       }},
      {"gold_skull_8000", [&] { shop().Click_Buy_Gold_Skull(4); },
       [&] {
         EXPECT_EQ(gm().goldSkullCount(), gold += 8000);
         EXPECT_EQ(label("text_GoldSkullGet").text(), "+8000");
       }},
      {"red_soul_11", [&] { shop().Click_Buy_WeaponLevelUp(1); },
       [&] {
         EXPECT_EQ(gm().weaponLevelUpScrollCount(), scrolls += 11);
         EXPECT_EQ(label("text_GetRedSoul").text(), "You got 11 level-up scrolls!");
       }},
      {"key1", [&] { shop().Click_Buy_Key(1); },
       [&] {
         EXPECT_EQ(gm().key(), keyCount += 1);
         EXPECT_EQ(label("text_GetRedSoul").text(), "You got 1 key!");
       }},
      {"pet3",
       [&] {
         shop().Click_Buy_Pet(3);
         // Paid with money although the 8250 gold held by now would cover the pet's gold price. If
         // gold were taken, the exact total in the next row would no longer match.
         button("button_PopupPet_BuyCash").onClick().invoke();
       },
       [&] {
         EXPECT_TRUE(keys().get(core::keys::Pet(3)));
         EXPECT_TRUE(pets[3]->activeSelf());
         EXPECT_FALSE(popup().IsShown());
         EXPECT_FALSE(button("button_Shop_Pet[3]").interactable());
       }},
      {"noads_pack", [&] { shop().Click_Buy_Package(0); },
       [&] {
         EXPECT_TRUE(keys().get(core::keys::NoAds));
         EXPECT_TRUE(keys().get(core::keys::Package(0)));
         EXPECT_EQ(gm().goldSkullCount(), gold += 300);
         EXPECT_EQ(gm().skullCount(), skulls += 1500);
         EXPECT_EQ(label("text_SkullGet").text(), "+1500");
         EXPECT_FALSE(button("button_Shop_Package[0]").interactable()) << "off at once";
         EXPECT_TRUE(shown("arrObj_Package1OnOff[1]"));
       }},
      {"key_pack",
       [&] {
         shop().Click_KeyPackage();
         EXPECT_TRUE(shown("obj_Popup_KeyPackage"));
         // The key pack is bought from a popup of its own, so the purchase takes two steps: the
         // shelf click opens it and this button buys.
         button("button_KeyPackage_Buy").onClick().invoke();
       },
       [&] {
         EXPECT_TRUE(keys().get(core::keys::key_pack));
         EXPECT_TRUE(keys().get(core::keys::Package(3)));
         EXPECT_EQ(gm().key(), keyCount += 3);
         EXPECT_EQ(gm().goldSkullCount(), gold += 200);
         EXPECT_FALSE(shown("obj_Popup_KeyPackage"));
         EXPECT_TRUE(pets[5]->activeSelf()) << "the key pack's pet appears";
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    // Empties the list so that the comparison after the check sees the reports of this row alone.
    listener->got.clear();
    r.buy();
    r.check();
    EXPECT_EQ(listener->got, std::vector<std::string>{r.id}) << "one report";
  }
  // One tracker on the shop's object served them all.
  EXPECT_EQ(shop().gameObject().getComponents<Quorvex::QuorvexTracker>().size(), 1u);
}

TEST_F(Shop, ASecondBuyOfAOneOffDoesNothing) {
  openAt0();
  wallet(0, 0);
  // The starting souls are read, not assumed, so the checks compare gains: 500 after the first buy
  // and still 500 after the second.
  const int souls = gm().soulCount();
  shop().Click_Buy_Package(1);
  EXPECT_EQ(gm().goldSkullCount(), 500);
  EXPECT_EQ(gm().soulCount(), souls + 500);
  listener->got.clear();
  // The first buy left its gain text here. Clearing it means any text found after the second buy
  // was written by the second buy.
  label("text_GoldSkullGet").setText("");
  shop().Click_Buy_Package(1);
  EXPECT_EQ(gm().goldSkullCount(), 500);
  EXPECT_EQ(gm().soulCount(), souls + 500);
  EXPECT_TRUE(listener->got.empty()) << "no report for goods not given";
  EXPECT_EQ(label("text_GoldSkullGet").text(), "") << "no gain shown";
  // The same for a pet bought once.
  shop().Click_Buy_Pet(0);
  button("button_PopupPet_BuyCash").onClick().invoke();
  listener->got.clear();
  // Chooses the owned pet directly, without its shelf button and popup, so that the callback's own
  // ownership check is what gets tested.
  shop().buyPetNum = 0;
  shop().Callback_Buy_Pet_Cash();
  EXPECT_TRUE(listener->got.empty());
}

TEST_F(Shop, WithoutAnInstallIdentifierNothingIsReported) {
  openAt0();
  prefs().deleteKey("quorvexUUID");
  shop().Click_Buy_Gold_Skull(1);
  // No wallet() call comes first, so this total also includes whatever gold the game started with.
  EXPECT_EQ(gm().goldSkullCount(), 650) << "the goods are still given";
  EXPECT_TRUE(listener->got.empty());
}

// --- Tap-only shelf buttons -----------------------------------------------------------------

TEST_F(Shop, ShelfButtonsFireOnATapOnly) {
  openAt0();
  wallet(0, 0);
  // Taken once and reused for all four rows, which works only because the view returns to the same
  // height: at most 10 pixels of drag move it 0.05 units, and it snaps back to the first shelf.
  const eng::Vec2 at = centreOf("button_Shop_GoldSkull[0]");
  // A release 9 pixels off still counts as a tap and one 10 pixels off does not, on either axis.
  // The expected gold therefore runs 250, 500, 500, 500.
  const struct {
    eng::Vec2 release;
    int gained;
  } rows[] = {{{at.x + 9, at.y}, 250},
              {{at.x, at.y - 9}, 250},
              {{at.x + 10, at.y}, 0},
              {{at.x, at.y + 10}, 0}};
  int expected = 0;
  for (const auto& r : rows) {
    press(at);
    engine.step();
    move(r.release);
    engine.step();
    release(r.release);
    engine.step();
    engine.stepSeconds(0.6);  // any snap settles
    expected += r.gained;
    EXPECT_EQ(gm().goldSkullCount(), expected) << r.release.x - at.x << "," << r.release.y - at.y;
    EXPECT_FALSE(
        testutil::live(shelf("button_Shop_GoldSkull[0]").getComponent<ui::UI_Shop_Button>())
            .isClicked)
        << "every release disarms";
  }
}

TEST_F(Shop, ADragThenAReleaseElsewhereFiresNothingLater) {
  openAt0();
  wallet(0, 0);
  const eng::Vec2 at = centreOf("button_Shop_GoldSkull[1]");
  press(at);
  engine.step();
  // 300 pixels move the view 1.5 units, less than half the 4.11 between the first two shelves, so
  // it snaps back and the shelf buttons are in place for the next tap.
  move({at.x, at.y + 300});
  engine.step();
  release({at.x, at.y + 300});
  engine.step();
  engine.stepSeconds(0.6);
  // A later tap elsewhere fires nothing of that button.
  const eng::Vec2 other = centreOf("button_Shop_GoldSkull[2]");
  // Press and release are queued with no step between them, so the whole tap falls into a single
  // frame and must still fire.
  press(other);
  release(other);
  engine.step();
  EXPECT_EQ(gm().goldSkullCount(), 1400) << "only the button tapped";
}

TEST_F(Shop, AButtonSwitchedOffBeforeTheReleaseFiresNothing) {
  openAt0();
  wallet(0, 0);
  auto& tap = testutil::live(shelf("button_Shop_GoldSkull[0]").getComponent<ui::UI_Shop_Button>());
  const eng::Vec2 at = centreOf("button_Shop_GoldSkull[0]");
  {
    // Makes sure the point really hits this button and nothing lies over it. Otherwise the press
    // would miss and the checks for no purchase would pass for the wrong reason.
    eng::GameObject* hit = ui_->raycast(at);
    EXPECT_EQ(hit ? hit->name() : "none", "button_Shop_GoldSkull[0]") << at.x << "," << at.y;
  }
  press(at);
  engine.step();
  EXPECT_TRUE(tap.isClicked);
  // The press has already armed the button, so the release handler must look at the button's state
  // again and not rely on the arming alone.
  button("button_Shop_GoldSkull[0]").setInteractable(false);
  release(at);
  engine.step();
  EXPECT_EQ(gm().goldSkullCount(), 0);
  EXPECT_FALSE(tap.isClicked);
  // Pressed while off, it never arms.
  press(at);
  engine.step();
  EXPECT_FALSE(tap.isClicked);
  // Switched back on before the release, so the only thing left to stop the purchase is that the
  // press never armed it.
  button("button_Shop_GoldSkull[0]").setInteractable(true);
  release(at);
  engine.step();
  EXPECT_EQ(gm().goldSkullCount(), 0);
}

// --- The view -------------------------------------------------------------------------------

TEST_F(Shop, TheGlideReachesTheShelfAtOneAndAHalfSeconds) {
  ui().Click_Shop();
  EXPECT_FALSE(shown("panel_Menu"));
  EXPECT_TRUE(shown("panel_Shop"));
  // Half of the glide: the view must be strictly between the lobby at 0 and the first shelf, and
  // the shop does not yet count as open.
  engine.stepSeconds(0.75);
  EXPECT_LT(cam(), 0);
  EXPECT_GT(cam(), kShopHeight[0]);
  EXPECT_FALSE(ui().isShopping);
  EXPECT_FALSE(shown("button_Shop_Back"));
  // 0.75 + 0.8 = 1.55 seconds, just past the end of the glide, when the flag and the back button
  // change together.
  engine.stepSeconds(0.8);
  EXPECT_FLOAT_EQ(cam(), kShopHeight[0]);
  EXPECT_TRUE(ui().isShopping);
  EXPECT_TRUE(shown("button_Shop_Back"));
  engine.stepSeconds(0.6);
  EXPECT_FLOAT_EQ(hero().y, kShopHeight[0]) << "walked in at the shelf";
  // The last step falls just before half a second: a little short of 90 % of the way.
  EXPECT_NEAR(hero().x, 76 + 1.5f * 0.9f, 0.06f);
  EXPECT_GT(hero().x, 77.25f);
  // Back: the glide up, then the lobby.
  button("button_Shop_Back").onClick().invoke();
  // The flag drops at the click itself, while the panels change over only once the view is back at
  // the top.
  EXPECT_FALSE(ui().isShopping);
  engine.stepSeconds(1.6);
  EXPECT_FLOAT_EQ(cam(), 0);
  EXPECT_FALSE(shown("panel_Shop"));
  EXPECT_TRUE(shown("panel_Menu"));
  EXPECT_FALSE(shown("button_Shop_Back"));
}

TEST_F(Shop, FromTheInventoryTheViewOpensAtPetsOrBoxes) {
  auto& inventory = testutil::live(engine.world().findComponent<ui::UI_Inventory>(true));
  // The state is set directly, without opening the inventory, because it alone decides the shelf:
  // pets lead to shelf 1 and weapons to shelf 2.
  inventory.state = ui::INVENTORY_STATE::PET;
  ui().Click_Shop_In_Inventory();
  engine.stepSeconds(1.6);
  EXPECT_FLOAT_EQ(cam(), kShopHeight[1]);
  ui().Click_Shop_Back();
  // Lets the glide back finish, so that the second opening starts from the lobby as the first did.
  engine.stepSeconds(1.6);
  inventory.state = ui::INVENTORY_STATE::WEAPON;
  ui().Click_Shop_In_Inventory();
  engine.stepSeconds(1.6);
  EXPECT_FLOAT_EQ(cam(), kShopHeight[2]);
}

TEST_F(Shop, DragsSnapToShelves) {
  openAt0();
  // A mouse resting over the window does not hide the finger that drags.
  pointer_.next.push_back([](eng::Input& in) { in.move(eng::Input::kMouse, {10, 10}); });
  engine.step();
  // Confirms that the mouse really is a known pointer beside the finger; without it the drags
  // below would not test the two together.
  ASSERT_NE(input_->state().pointer(eng::Input::kMouse), nullptr);
  const eng::Vec2 start{360, 300};
  // Finger up by d pixels: the view d × 0.005 units down from h0.
  const struct {
    float pixels, snapped;
  } rows[] = {
      {322, kShopHeight[0]},   // to -41.5
      {422, kShopHeight[1]},   // to -42.0
      {822, kShopHeight[1]},   // to -44.0
      {-400, kShopHeight[0]},  // past the top: held at h0
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.pixels);
    press(start);
    engine.step();
    // The move is split over two frames, so the result must depend on the total distance and not
    // on how many steps it took. 422 pixels give 2.11 units, past the midpoint at 2.055, so the
    // view goes on to shelf 1; 322 give 1.61 and it goes back.
    move({start.x, start.y + r.pixels / 2});
    engine.step();
    move({start.x, start.y + r.pixels});
    engine.step();
    release({start.x, start.y + r.pixels});
    engine.step();
    engine.stepSeconds(0.8);
    EXPECT_NEAR(cam(), r.snapped, 0.01f);
    EXPECT_NEAR(hero().y, r.snapped, 0.01f) << "the hero walked in beside the shelf";
    // Back to h0 for the next row.
    ui().ts_Background_Camera->transform().setPosition({77, kShopHeight[0], -10});
  }
  // A long drag down stops at h4.
  press(start);
  engine.step();
  move({start.x, start.y + 4000});
  engine.step();
  // Checked with the finger still down, so it is the drag itself that stops and not the snap: 4000
  // pixels would mean 20 units, to -59.89, well below the last shelf at -56.26.
  EXPECT_FLOAT_EQ(cam(), kShopHeight[4]);
  release({start.x, start.y + 4000});
  engine.step();
  engine.stepSeconds(0.8);
  EXPECT_NEAR(cam(), kShopHeight[4], 0.01f);
}

TEST_F(Shop, AShortDragMakesTheHeroNeitherLeaveNorReturn) {
  openAt0();
  // Waits for the walk-in to end, so the position stored next is a resting place and a later
  // difference can only come from the drag.
  engine.stepSeconds(0.6);
  const eng::Vec3 before = hero();
  press({360, 300});
  engine.step();
  // Four pixels, one below the five from which the hero walks out.
  move({360, 304});
  engine.step();
  EXPECT_FALSE(ui().isOut);
  release({360, 304});
  engine.step();
  engine.stepSeconds(0.6);
  EXPECT_NEAR(hero().x, before.x, 1e-4f);
  EXPECT_FALSE(testutil::live(ui().ani_Character).getBool("Move"));
}

TEST_F(Shop, ThePurchasePopupBlocksDrags) {
  openAt0();
  shop().Click_Buy_White_Skull(0);
  press({360, 300});
  engine.step();
  // 600 pixels would carry an unblocked view 3 units down, so an unchanged height shows that the
  // popup held it.
  move({360, 900});
  engine.step();
  EXPECT_FALSE(ui().isScrolling);
  EXPECT_FLOAT_EQ(cam(), kShopHeight[0]);
  release({360, 900});
  engine.step();
}

TEST_F(Shop, BackOutsideTheViewClosesTheCollection) {
  int hidden = 0;
  // Replaces the hook with a counter, so the test can tell which of its two jobs the back handler
  // did.
  ui().hideCollection = [&hidden] { ++hidden; };
  ui().Click_Shop_Back();
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(shown("button_Shop_Back"));
  openAt0();
  ui().Click_Shop_Back();
  // The count stays at 1 from the first call, so with the shop open the hook was not run again.
  EXPECT_EQ(hidden, 1) << "in the view it closes the view";
}

}  // namespace

namespace {

// --- Layout ---------------------------------------------------------------------------------

TEST_F(Shop, TheShelvesAndPopupsSuitAThumb) {
  openAt0();
  std::string error;
  for (const char* name : {"shop", "shop_shelves"}) {
    SCOPED_TRACE(name);
    const std::optional<ui::LayoutDef> def = ui::LoadLayout(name, error);
    ASSERT_TRUE(def) << error;
    const ui::Screen* screen = nullptr;
    // Finds the live screen built from this definition by looking for the definition's first
    // widget, since the label check needs both the definition and the laid-out screen.
    for (const ui::Screen* s : engine.world().findComponents<ui::Screen>(true))
      if (s->layout().object(def->widgets.front().name)) screen = s;
    ASSERT_NE(screen, nullptr);
    testutil::ExpectLabelsFit(*def, screen->layout());
  }
  // The shelves and the popups hang under different objects, so each tree is checked separately.
  eng::GameObject& shelves = testutil::live(ui().obj_Background_Shop);
  testutil::ExpectTapTargetsSound(shelves);
  testutil::ExpectTapTargetsSound(shop().gameObject());
  // Plenty of both currencies, so the buy buttons of the popups opened below are enabled when
  // their tap targets are checked.
  wallet(100000, 100000);
  shop().Click_Buy_Pet(0);
  testutil::ExpectTapTargetsSound(shop().gameObject());
  shop().Click_Buy_Box(1);
  testutil::ExpectTapTargetsSound(shop().gameObject());
  shop().Click_Buy_White_Skull(2);
  testutil::ExpectTapTargetsSound(shop().gameObject());
  // The key pack uses a popup of its own, so the purchase popup is closed first and the two are
  // not checked on top of each other.
  popup().Close();
  shop().Click_KeyPackage();
  testutil::ExpectTapTargetsSound(shop().gameObject());
}

}  // namespace
