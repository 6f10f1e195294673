/*
 * Checks the tracking permission code on a platform without such a permission: the status stays
 * NOT_DETERMINED, there is no identifier, and a request is answered at once. The pre-prompt popup
 * and the demonstration component are driven by calling their handlers directly, and the outcome
 * is read from the object's active state, a replaced URL opener and the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "quorvex.platform.advertisement/Runtime/IDFA/AppTrackingTransparency.h"
#include "quorvex.platform.advertisement/Runtime/IDFA/IDFAManager.h"
#include "quorvex.platform.advertisement/Runtime/IDFA/IDFATestCode.h"
#include "quorvex.platform.advertisement/Runtime/IDFA/IDFA_Popup.h"

namespace {

using Quorvex::AppTrackingTransparency;
using Quorvex::IDFAManager;
using Status = AppTrackingTransparency::AuthorizationStatus;

TEST(TrackingPermission, StubsAnswerNotDeterminedAndNoIdentifier) {
  eng::testing::LogCapture logs;
  EXPECT_EQ(AppTrackingTransparency::TrackingAuthorizationStatus(), Status::NOT_DETERMINED);
  EXPECT_EQ(IDFAManager::GetNowIDFAStatus(), Status::NOT_DETERMINED);
  AppTrackingTransparency::RequestTrackingAuthorization();
  EXPECT_FALSE(AppTrackingTransparency::IdentifierForAdvertising());
  AppTrackingTransparency::UpdateConversionValue(3);
  AppTrackingTransparency::RegisterAppForAdNetworkAttribution();
  // Counts over all the calls above, so a stub that starts or stops logging this line changes the
  // result.
  EXPECT_EQ(logs.count("Platform 'Linux' not supported"), 2);
  EXPECT_EQ(static_cast<int>(Status::AUTHORIZED), 3);
}

TEST(TrackingPermission, ShowIDFACallsBackAtOnceWithNotDetermined) {
  std::vector<Status> answers;
  IDFAManager::ShowIDFA([&](Status s) { answers.push_back(s); });
  // Checked without stepping a frame: the callback has to run before ShowIDFA returns.
  EXPECT_EQ(answers, std::vector<Status>{Status::NOT_DETERMINED});
  IDFAManager::ShowIDFA(nullptr);  // no callback: nothing to call
}

TEST(TrackingPermission, PrePromptNeverShowsAndHidesItselfWhenAnswered) {
  eng::testing::TestEngine t;
  auto& obj = t.world().createObject("IDFA_1");
  auto& popup = obj.addComponent<Quorvex::IDFA_Popup>();
  EXPECT_TRUE(popup.nativePopup);
  EXPECT_FALSE(popup.OnActivePopup(0));
  EXPECT_FALSE(popup.OnActivePopup(1));
  EXPECT_FALSE(popup.NeedConsent());
  popup.OnClose();
  EXPECT_FALSE(obj.activeSelf());

  // Shown again by hand, so that the hiding done by OnAllow can be told from the one done by
  // OnClose.
  obj.setActive(true);
  std::vector<std::string> opened;
  popup.nativePopup = false;
  // Replaces the opener so that the settings address is recorded and nothing is opened on the
  // machine.
  popup.openUrl = [&](std::string_view url) { opened.emplace_back(url); };
  popup.OnAllow();
  EXPECT_EQ(opened, std::vector<std::string>{"app-settings:"});
  EXPECT_FALSE(obj.activeSelf());
}

TEST(TrackingPermission, DemonstrationLogsTheAnswerAndTheIdentifier) {
  eng::testing::TestEngine t;
  auto& demo = t.world().createObject("demo").addComponent<Quorvex::IDFATestCode>();
  demo.OnButton();
  EXPECT_TRUE(t.logs().contains("AuthorizationStatus: NOT_DETERMINED"));
  EXPECT_TRUE(t.logs().contains("IDFA: "));
  // The stubs do not produce these answers, so they are handed straight to the handler to cover
  // its other status names.
  for (Status s : {Status::RESTRICTED, Status::DENIED, Status::AUTHORIZED})
    demo.OnAuthorizationRequestDone(s);
  EXPECT_TRUE(t.logs().contains("AuthorizationStatus: RESTRICTED"));
  EXPECT_TRUE(t.logs().contains("AuthorizationStatus: DENIED"));
  EXPECT_TRUE(t.logs().contains("AuthorizationStatus: AUTHORIZED"));
}

}  // namespace
