/*
 * Fires purchase, watched-ad, click and exposure events and compares the request targets that
 * reach the backend. An event needs two things, a valid identifier, which is loaded from the
 * preference store on first use, and a TrackingEventBridge in the world; the tests take each away
 * in turn and expect silence. The session start-up is not run here, so storeId() writes the
 * identifier straight into the store.
 */
#include <gtest/gtest.h>

#include "Promotion/PromotionData.h"
#include "Session/UUIDLoader.h"
#include "Tracking/InHouseTracker.h"
#include "Tracking/QuorvexTracker.h"
#include "Tracking/TrackingEventBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "quorvex/helpers/SdkFixture.h"

namespace {

using namespace Quorvex;

class TrackingTest : public fttest::SdkFixture {
 protected:
  void SetUp() override {
    // The base has to go first: the world used in the next line comes from it.
    SdkFixture::SetUp();
    world().createObject("TrackingEventBridge").addComponent<TrackingEventBridge>();
  }
  // Makes a new object with its own tracker at each call, so no two events in these tests share a
  // tracker.
  QuorvexTracker& tracker() { return world().createObject("shop").addComponent<QuorvexTracker>(); }
  void storeId(const char* id = "u-7") { prefs().setString(UUIDLoader::PREF_UUID, id); }
};

TEST_F(TrackingTest, PurchaseAndWatchedAds) {
  storeId();
  tracker().triggerInAppPurchase("gold_pack_1");
  tracker().triggerSeeAdsInterstitial();
  tracker().triggerSeeAdsReward();
  ASSERT_TRUE(pumpRequests(3));
  auto t = backend_.targets();
  // The three requests are under way together and may arrive in any order, so both lists are
  // compared sorted.
  std::sort(t.begin(), t.end());
  EXPECT_EQ(t, (std::vector<std::string>{"/v3/l/5/u-7/ad/i", "/v3/l/5/u-7/ad/r",
                                         "/v3/l/5/u-7/p/gold_pack_1"}));
}

TEST_F(TrackingTest, StoredIdentifierIsLoadedOnFirstUse) {
  // An identifier from an earlier run, before this run's start-up loaded it.
  storeId("u-old");
  // Proves that the identifier in the path below can only have come from the store.
  ASSERT_TRUE(UUIDLoader::uuid.empty());
  tracker().triggerInAppPurchase("p1");
  ASSERT_TRUE(pumpRequests(1));
  EXPECT_EQ(backend_.targets(), std::vector<std::string>{"/v3/l/5/u-old/p/p1"});
}

TEST_F(TrackingTest, NothingIsSentWithoutAnIdentifier) {
  tracker().triggerInAppPurchase("p1");
  EXPECT_TRUE(te().logs().contains("[QUORVEX] W : Can NOT trigger Event. UUID is NOT exist",
                                   eng::LogLevel::Warning));
  auto& click = world().createObject("c").addComponent<ClickTracker>();
  click.trigger(PromotionType::IMAGE, 42);
  EXPECT_TRUE(te().logs().contains("Can NOT send click event. UUID is NOT exist."));
  auto& expose = world().createObject("e").addComponent<ExposeTracker>();
  expose.trigger(PromotionType::IMAGE, 42);
  EXPECT_TRUE(te().logs().contains("Can NOT send expose event. UUID is NOT exist."));
  // A stored identifier that is not valid counts as none.
  storeId("bad/id");
  tracker().triggerInAppPurchase("p1");
  settle();
  EXPECT_TRUE(backend_.targets().empty());
}

TEST_F(TrackingTest, ClicksAndExposuresCarryTheRidExceptForBadges) {
  storeId();
  PromotionData::crossPromotionData.rId = 7;
  auto& click = world().createObject("c").addComponent<ClickTracker>();
  auto& expose = world().createObject("e").addComponent<ExposeTracker>();
  click.trigger(PromotionType::IMAGE, 42);
  // Waiting after each event fixes the order of arrival, so the list below needs no sorting. The
  // count is the total since the start of the test, hence 1, 2, 3.
  ASSERT_TRUE(pumpRequests(1));
  click.trigger(PromotionType::BADGE, 42);
  ASSERT_TRUE(pumpRequests(2));
  expose.trigger(PromotionType::SLIDE, 43);
  ASSERT_TRUE(pumpRequests(3));
  EXPECT_EQ(backend_.targets(),
            (std::vector<std::string>{"/v3/l/5/u-7/c/i/42?rid=7", "/v3/l/5/u-7/c/b/42",
                                      "/v3/l/5/u-7/e/s/43?rid=7"}));
}

TEST_F(TrackingTest, HostileProductCodeIsEncoded) {
  storeId();
  tracker().triggerInAppPurchase("../x?y#z");
  // A piece made of two dots alone would mean the parent path, so the dots themselves are encoded.
  // In "../x?y#z" the encoded slash already keeps the piece whole and the dots stay.
  tracker().triggerInAppPurchase("..");
  ASSERT_TRUE(pumpRequests(2));
  auto t = backend_.targets();
  std::sort(t.begin(), t.end());
  EXPECT_EQ(t, (std::vector<std::string>{"/v3/l/5/u-7/p/%2E%2E", "/v3/l/5/u-7/p/..%2Fx%3Fy%23z"}));
}

TEST_F(TrackingTest, WithoutABridgeNothingIsSent) {
  for (auto* b : world().findComponents<TrackingEventBridge>())
    world().destroy(b->gameObject());
  // The bridge from SetUp() has to be gone before the event is fired.
  te().step();
  // With an identifier stored, the missing bridge is the only reason left for sending nothing.
  storeId();
  tracker().triggerInAppPurchase("p1");
  settle();
  EXPECT_TRUE(backend_.targets().empty());
}

}  // namespace
