// The terms-and-consent popup, pressed through the pointer input and the UI system.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Permission/PermissionButton.h"
#include "Permission/PermissionItem.h"
#include "Permission/PermissionManager.h"
#include "Permission/PermissionPopup.h"
#include "Permission/PermissionToast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/util/helpers/ScopedTimeZone.h"
#include "quorvex/helpers/ConsentFixture.h"

namespace Quorvex {
namespace {

// Drives the consent popup from the first start to the stored answer by tapping objects and
// reading labels, toggles and preferences back. firstStart sets the region and asks the manager
// for permission; the popup then shows a row per clause, and Start works once the compulsory ones
// are ticked. Ending it writes "page;answer;" pairs to PermissionSaveData, passes the consent to
// the ad network and calls back into the fixture. Toasts and the agree-all delay run on engine
// time, so their tests step the clock.
constexpr std::int64_t kMarch5At140709 = 1709647629;  // 2024-03-05 14:07:09 UTC

class PermissionPopupTest : public testutil::ConsentFixture {
 protected:
  // A first start in `code`: the popup shows; the end state lands in `ended`.
  void firstStart(const std::string& code) {
    region(code);
    // The callback writes into this fixture. endings counts the calls, so a test can tell one
    // ending from two; another firstStart resets neither field.
    manager().OnPermission([this](PermissionState s) {
      ended = s;
      ++endings;
    });
    t.step();
  }
  // Looks the popup up anew on each call, because reopening replaces the object. The manager must
  // have one at that moment, or this dereferences null.
  PermissionPopup& popup() { return *manager().permissionPopup; }
  // The default text tells a missing key apart from a stored answer.
  std::string stored() { return t.prefs().getString("PermissionSaveData", "(none)"); }
  // Returns a marker text when the object or its label is missing, so a wrong path shows up as a
  // readable mismatch and not as a crash.
  std::string labelText(const std::string& path) {
    eng::GameObject* o = t.world().find(path);
    if (!o) return "(no object)";
    const eng::ui::Label* l = o->getComponent<eng::ui::Label>();
    return l ? l->text() : "(no label)";
  }
  bool startWorks() { return popup().startButton->interactable(); }
  std::string toast() { return manager().permissionToast->text->text(); }
  bool toastShown() { return manager().permissionToast->gameObject().activeInHierarchy(); }

  std::optional<PermissionState> ended;
  int endings = 0;
};

TEST_F(PermissionPopupTest, KoreanDevicesGetTheKoreanTextsAndBothCompulsoryClauses) {
  firstStart("KR");
  ASSERT_NE(manager().permissionPopup, nullptr);
  EXPECT_TRUE(popup().gameObject().activeInHierarchy());
  EXPECT_EQ(popup().textTitle->text(), "게임 이용 약관");
  EXPECT_EQ(popup().textAllAgree->text(), "모두 동의하고 시작");
  EXPECT_EQ(popup().textStart->text(), "시작");
  EXPECT_EQ(popup().textTitle->font(), "NotoSansCJKkr-Regular SDF");
  ASSERT_EQ(popup().liveItems().size(), 2u);
  // Rows and their toggles are named after the page number of the clause, here Clause175 and
  // Agree175, so these paths change with the document.
  EXPECT_EQ(
      labelText("PermissionManager/Permission/Base/Popup/Panel/Scroll/Content/Clause175/Text"),
      "(필수) 이용약관");
  EXPECT_EQ(
      labelText("PermissionManager/Permission/Base/Popup/Panel/Scroll/Content/Clause176/Text"),
      "(필수) 개인 정보 수집 및 이용 동의");
  // Toggles start unticked, so start waits for both.
  EXPECT_FALSE(startWorks());
  tap("Agree175");
  EXPECT_FALSE(startWorks());
  tap("Agree176");
  EXPECT_TRUE(startWorks());
  EXPECT_FALSE(toastShown()) << "compulsory clauses show no toast";
}

TEST_F(PermissionPopupTest, EuWithOnlyTheCompulsoryClauseTickedStartsAndDeclinesTheOptional) {
  firstStart("FR");
  EXPECT_FALSE(ended.has_value());
  EXPECT_FALSE(startWorks());
  tap("Start");
  EXPECT_EQ(endings, 0) << "start does nothing before the compulsory clause is ticked";
  tap("Agree175");
  EXPECT_TRUE(startWorks());
  // Drops the calls made while the popup opened, so that the list compared below holds just what
  // Start sent.
  net->clearCalls();
  tap("Start");
  EXPECT_EQ(ended, PermissionState::PermissionSuccessed);
  // The untouched optional clause is stored as False rather than left out, and CheckGDPR reads
  // that as a refusal.
  EXPECT_EQ(stored(), "175;True;192;False;");
  EXPECT_FALSE(manager().CheckGDPR());
  EXPECT_EQ(privacyCalls(), std::vector<std::string>{"setHasUserConsent(false)"});
  EXPECT_FALSE(popup().gameObject().activeInHierarchy());
  EXPECT_FALSE(manager().panelNotch->gameObject().activeInHierarchy());
  // A second tap, and a direct call, store nothing more.
  t.prefs().deleteKey("PermissionSaveData");
  // The key was deleted first, so a new write by either call would show in stored().
  popup().AgreeStart();
  popup().EndedAndReturnState();
  EXPECT_EQ(endings, 1);
  EXPECT_EQ(stored(), "(none)");
}

TEST_F(PermissionPopupTest, ADoubleTapOnStartStoresOnce) {
  firstStart("US");
  tap("Agree175");
  tap("Agree176");
  // The first tap ends the popup; a second click on the button, and a direct call, add nothing.
  tap("Start");
  // Invoking the click directly goes past the pointer input, which can't be relied on to reach a
  // hidden popup, so the handler itself has to ignore the repeat.
  popup().startButton->onClick().invoke();
  popup().AgreeStart();
  EXPECT_EQ(endings, 1);
  EXPECT_TRUE(popup().isEnded);
  EXPECT_EQ(stored(), "175;True;176;True;");
}

TEST_F(PermissionPopupTest, AgreeAllInTheEuLocksEveryRowAndAnswersAfterATenthOfASecond) {
  const eng::testing::ScopedTimeZone utc("UTC");
  // Time zone and wall time are fixed before the popup starts, because the toast prints the moment
  // of agreement.
  t.clock().setWall(kMarch5At140709);
  firstStart("DE");
  net->clearCalls();
  popup().AllAgree();
  for (PermissionItem* item : popup().liveItems()) {
    EXPECT_TRUE(item->endedState);
    EXPECT_TRUE(item->CheckState());
    EXPECT_FALSE(item->toggle->interactable());
  }
  // Only the optional clause is named, though both rows were ticked.
  EXPECT_EQ(toast(),
            "You have agreed to (Optionnel) Privacy Policy (EU).03/05/2024 14:07:09\n"
            "You may change the settings from the in-game settings.");
  EXPECT_TRUE(toastShown());
  // Locked rows ignore taps; nothing is answered before 0.1 s.
  tap("Agree192");
  EXPECT_TRUE(popup().liveItems()[1]->CheckState());
  // This is 0.1 - 0.05 - 0.02 = 0.03 s. With three frames at 60 per second allowed for the tap,
  // the popup is then 0.08 s past AllAgree, just short of the delay; the next 0.05 s brings it to
  // 0.13 s.
  t.stepSeconds(0.1 - 3.0 / 60 - 0.02);
  EXPECT_FALSE(ended.has_value());
  EXPECT_EQ(stored(), "(none)");
  t.stepSeconds(0.05);
  EXPECT_EQ(ended, PermissionState::PermissionSuccessed);
  EXPECT_EQ(stored(), "175;True;192;True;");
  EXPECT_EQ(privacyCalls(), std::vector<std::string>{"setHasUserConsent(true)"});
  // Pressing again changes nothing.
  popup().AllAgree();
  popup().AgreeStart();
  // Waits longer than the 0.1 s delay, so that a second answer scheduled by these calls would be
  // counted.
  t.stepSeconds(0.2);
  EXPECT_EQ(endings, 1);
}

struct ToastCase {
  const char* region;
  std::vector<std::string> texts;
  const char* expected;
};

TEST_F(PermissionPopupTest, AgreeToastsListTheClausesThenTheTimeAndTheClosingSentence) {
  const eng::testing::ScopedTimeZone utc("UTC");
  const std::string closingEn = "You may change the settings from the in-game settings.";
  // The region picks the date format and the closing sentence, while the names come from the list
  // passed in. Line breaks are part of the expectation: a single name is followed directly by the
  // time, two names take a line each.
  const ToastCase cases[] = {
      {"US", {}, "03/05/2024 14:07:09\nYou may change the settings from the in-game settings."},
      {"FR",
       {"(Optionnel) Privacy Policy (EU)"},
       "You have agreed to (Optionnel) Privacy Policy (EU).03/05/2024 14:07:09\n"
       "You may change the settings from the in-game settings."},
      {"US",
       {"Terms of Service", "Privacy Policy"},
       "You have agreed to Terms of Service.\nYou have agreed to Privacy Policy.\n"
       "03/05/2024 14:07:09\nYou may change the settings from the in-game settings."},
      {"KR", {}, "2024/03/05 14:07:09\n게임 내 설정에서 다시 변경 할 수 있습니다."},
  };
  for (const ToastCase& c : cases) {
    SCOPED_TRACE(c.region);
    // Set again for each case, so that frames stepped earlier can't shift the printed time.
    t.clock().setWall(kMarch5At140709);
    firstStart(c.region);
    manager().OnToastAgree(c.texts);
    EXPECT_EQ(toast(), c.expected);
  }
  // Through the popup: agree-all in the US has no optional clause to name.
  t.clock().setWall(kMarch5At140709);
  firstStart("US");
  // Both US clauses are compulsory, so the toast holds just the time and the closing sentence.
  tap("AllAgree");
  EXPECT_EQ(toast(), "03/05/2024 14:07:09\n" + closingEn);
}

TEST_F(PermissionPopupTest, TheOptionalClauseToastsEachChangeAndHidesAfterTheLastOne) {
  firstStart("FR");
  tap("Agree192");
  EXPECT_TRUE(toastShown());
  // rfind from position 0 is a prefix test. The rest of the toast contains the current time, which
  // this test doesn't fix.
  EXPECT_EQ(toast().rfind("You have agreed to (Optionnel) Privacy Policy (EU).", 0), 0u);
  t.stepSeconds(2.0);
  tap("Agree192");
  EXPECT_EQ(toast(), "You have disagreed to (Optionnel) Privacy Policy (EU).");
  // The timer restarted with the second change.
  t.stepSeconds(PermissionToast::kHideAfter - 0.15);
  EXPECT_TRUE(toastShown());
  t.stepSeconds(0.2);
  EXPECT_FALSE(toastShown());
  EXPECT_FALSE(ended.has_value());
}

TEST_F(PermissionPopupTest, ClausePagesOpenOnlyOverHttps) {
  firstStart("US");
  tap("Detail175");
  ASSERT_EQ(links.opened().size(), 1u);
  EXPECT_EQ(links.opened()[0], SdkSettings{}.permissionUrls.at("US")[0]);
  PermissionItem& item = *popup().liveItems()[1];
  for (const char* refused :
       {"http://example.invalid/privacy", "javascript:alert(1)", "", "https://"}) {
    item.permissionData.pageUrl = refused;
    item.OnMoveDetail();
  }
  EXPECT_EQ(links.opened().size(), 1u);
}

struct NotchCase {
  int width, height;
  bool moved;
};

TEST_F(PermissionPopupTest, TallScreensKeepThePopupClearOfTheNotch) {
  // The shape of the screen decides, not its size: 2160 / 1080 = 2 moves the popup, while 1920 /
  // 1080 and 1280 / 720 are both about 1.78 and don't.
  const NotchCase cases[] = {{1080, 2160, true}, {1080, 1920, false}, {720, 1280, false}};
  for (const NotchCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The size has to be set before the start, which is when the popup is laid out.
    screen(c.width, c.height);
    firstStart("US");
    const eng::ui::RectTransform& base = *manager().panelBase;
    const eng::ui::RectTransform& notch = *manager().panelNotch;
    const eng::ui::Canvas* canvas = manager().canvas->gameObject().getComponent<eng::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const float canvasHeight = canvas->size().y;
    EXPECT_EQ(base.offsetMax().y, c.moved ? -200.0f : 0.0f);
    // The notch panel fills what the base gave up: the base ends 200 canvas units below the top,
    // and the panel begins at canvasHeight - 200. Unmoved, it begins at the top edge itself and
    // covers nothing. The values are in canvas units, hence canvas->size() and not the screen
    // height.
    EXPECT_EQ(notch.offsetMin().y, c.moved ? canvasHeight - 200 : canvasHeight);
    EXPECT_TRUE(notch.gameObject().activeInHierarchy());
  }
}

TEST_F(PermissionPopupTest, ThePermissionButtonReopensAFreshPopupAndPassesTheNewAnswersOn) {
  firstStart("FR");
  tap("Agree175");
  tap("Start");
  ASSERT_EQ(stored(), "175;True;192;False;");
  eng::GameObject* oldPopup = t.world().find("PermissionManager/Permission");
  ASSERT_NE(oldPopup, nullptr);
  // The handle turns false once its object is destroyed, whereas oldPopup would be left dangling.
  const eng::Handle<eng::GameObject> old = oldPopup;

  eng::GameObject& canvas = t.world().createObject("Options");
  canvas.addComponent<eng::ui::Canvas>();
  eng::ui::rectOf(canvas);
  eng::GameObject& button = t.world().createObject("PermissionButton", &canvas);
  // Gives the button a 100 by 100 area in the middle of the canvas, so that the tap has something
  // to hit.
  eng::ui::rectOf(button).place({0.5f, 0.5f}, {0, 0}, {100, 100});
  button.addComponent<eng::ui::Image>();
  button.addComponent<eng::ui::Button>();
  button.addComponent<PermissionButton>();
  t.step();
  tap("PermissionButton");
  EXPECT_FALSE(old) << "the old popup is gone";
  ASSERT_NE(manager().permissionPopup, nullptr);
  EXPECT_TRUE(popup().gameObject().activeInHierarchy());
  EXPECT_FALSE(popup().isEnded);
  // While the fresh popup is waiting, the manager no longer reports the answers of the first
  // round.
  EXPECT_FALSE(manager().GetPermissionResultData().has_value());
  EXPECT_EQ(t.world().findComponents<PermissionPopup>(true).size(), 1u);
  net->clearCalls();
  tap("AllAgree");
  // Agree-all answers 0.1 s after the press, so 0.2 s is enough for the new answers to be stored
  // and passed on.
  t.stepSeconds(0.2);
  EXPECT_EQ(stored(), "175;True;192;True;");
  EXPECT_TRUE(manager().CheckGDPR());
  EXPECT_EQ(privacyCalls(), std::vector<std::string>{"setHasUserConsent(true)"});
}

}  // namespace
}  // namespace Quorvex
