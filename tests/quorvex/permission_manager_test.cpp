// The consent manager at boot: stored answers, the region key and what the ad layer hears.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Permission/PermissionManager.h"
#include "Permission/PermissionPopup.h"
#include "quorvex/helpers/ConsentFixture.h"

namespace Quorvex {
namespace {

// Starts the consent manager over prepared preferences and checks the consent it works out, the
// region key it picks and the privacy calls that reach the ad network. The stored string is a run
// of "page;answer;" pairs, and the region key decides how they are read. The last test checks that
// one manager object survives a scene change.
class PermissionManagerTest : public testutil::ConsentFixture {};

struct ConsentCase {
  const char* region;
  const char* stored;  // nullptr: nothing stored
  bool consent;
  const char* adCall;  // the last consent call the network received
};

// A returning player ("Opening" set): no popup; the stored answers decide, by region key.
TEST_F(PermissionManagerTest, ReturningPlayersConsentComesFromTheStoredAnswers) {
  // Outside the EU key, stored data counts as consent whatever its answers, so
  // "175;False;176;False;" gives true. Under the EU key the answer for page 192 decides, and a
  // missing one is a refusal. setDoNotSell carries the opposite of the consent, setHasUserConsent
  // the consent itself.
  const ConsentCase cases[] = {
      {"US", nullptr, false, "setDoNotSell(true)"},
      {"US", "175;False;176;False;", true, "setDoNotSell(false)"},
      {"JP", "175;False;176;False;", true, nullptr},  // neither US nor EU: no flag to set
      {"FR", "175;True;192;True;", true, "setHasUserConsent(true)"},
      {"FR", "175;True;192;False;", false, "setHasUserConsent(false)"},
      {"FR", "175;True;", false, "setHasUserConsent(false)"},
      {"fr", "175;True;192;True;", true, "setHasUserConsent(true)"},
      {"NO", "175;True;192;False;", false, "setHasUserConsent(false)"},
  };
  for (const ConsentCase& c : cases) {
    SCOPED_TRACE(std::string(c.region) + " " + (c.stored ? c.stored : "(none)"));
    region(c.region);
    t.prefs().deleteAll();
    // deleteAll has just removed this flag as well, so each case sets it again.
    t.prefs().setBool("Opening", true);
    if (c.stored) t.prefs().setString("PermissionSaveData", c.stored);
    // Without this the JP case, which expects no call, would see those of the US cases before it.
    net->clearCalls();
    std::optional<PermissionState> ended;
    manager().OnPermission([&](PermissionState s) { ended = s; });
    // No step comes in between: the callback has to run before OnPermission returns.
    EXPECT_EQ(ended, PermissionState::PermissionEnded);
    EXPECT_EQ(manager().CheckGDPR(), c.consent);
    EXPECT_EQ(manager().GetPermissionResultData().has_value(), c.stored != nullptr);
    EXPECT_EQ(manager().permissionPopup, nullptr) << "no popup for a returning player";
    const auto calls = privacyCalls();
    if (c.adCall) {
      ASSERT_FALSE(calls.empty());
      EXPECT_EQ(calls.back(), c.adCall);
    } else {
      EXPECT_TRUE(calls.empty());
    }
  }
}

TEST_F(PermissionManagerTest, RegionKeyAndGdprClauseFollowTheNormalisedRegion) {
  // Case and surrounding spaces don't matter, so " de " becomes EU; an empty region and the
  // three-letter "USA" end up at US.
  const std::pair<const char*, const char*> cases[] = {
      {"KR", "KR"},   {"FR", "EU"}, {"GB", "EU"}, {"NO", "EU"},  {"fr", "EU"},
      {" de ", "EU"}, {"JP", "US"}, {"", "US"},   {"USA", "US"},
  };
  for (const auto& [device, key] : cases) {
    SCOPED_TRACE(device);
    region(device);
    manager().LoadLocalData();
    EXPECT_EQ(manager().regionKey, key);
    EXPECT_EQ(manager().GDPRIndex, 192);
  }
  EXPECT_EQ(PermissionManager::EU_CODES.size(), 31u);
}

TEST_F(PermissionManagerTest, TheManagerIsOneObjectKeptAcrossScenes) {
  t.addScene(0, "A", [](eng::World&) {});
  t.addScene(1, "B", [](eng::World&) {});
  t.loadSceneNow(0);
  PermissionManager& first = manager();
  EXPECT_EQ(first.gameObject().name(), "PermissionManager");
  t.loadSceneNow(1);
  t.step();
  EXPECT_EQ(&manager(), &first);
  // The equal address alone wouldn't reveal a second manager, so they are counted too.
  EXPECT_EQ(t.world().findComponents<PermissionManager>(true).size(), 1u);
}

}  // namespace
}  // namespace Quorvex
