/*
 * Drives the consent popup from its opening to its close against a scripted HTTP backend and
 * checks what it leaves behind: shown text, stored agreement and version, cached text, and whether
 * the SDK start-up ran. The fixture's build() wires the popup's objects by hand, after which a
 * test calls open() and runOut() and reads the preferences and the backend's request log. Replies
 * and preferences must be in place before open(). Agreement flags and recorded settings requests
 * are static, so the fixture resets them for its tests. The last tests cover the text loader and
 * the unescaping on their own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Cache/TextTool.h"
#include "Privacy/PrivacyPopup.h"
#include "Privacy/RedirectToSettings.h"
#include "Privacy/ScrollToTop.h"
#include "Privacy/TextLoader.h"
#include "Privacy/TurnOnOffWindow.h"
#include "Privacy/Unescape.h"
#include "Promotion/CrossPromotion.h"
#include "Promotion/PromotionData.h"
#include "Session/SessionObjects.h"
#include "Settings/SdkSettings.h"
#include "Tween/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "quorvex/helpers/SdkFixture.h"

namespace {

using Quorvex::CrossPromotion;
using Quorvex::Privacy::PrivacyPopup;
using Quorvex::Privacy::TurnOnOffWindow;
namespace Tw = Quorvex::Tween;

// Does nothing with the load result; it exists because buildSessionObjects needs a receiver, and
// it is a component so that the world can create it. build() therefore makes no CrossPromotion
// controller, which WithoutAControllerNothingIsAsked relies on.
class PromotionProbe : public eng::Component, public Quorvex::PromotionDataReceiver {
 public:
  void onPromotionDataLoad(bool) override {}
};

class PrivacyPopupTest : public fttest::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    // These flags are static and outlive a test, so they get known values before and after each
    // one.
    CrossPromotion::isEURegion = false;
    CrossPromotion::hasAgreed = true;
    Quorvex::Privacy::RedirectToSettings::requests.clear();
  }
  void TearDown() override {
    CrossPromotion::isEURegion = false;
    CrossPromotion::hasAgreed = true;
    SdkFixture::TearDown();
  }

  // The privacy route answers `privacy`; everything else as the publisher backend.
  void privacyReplies(fttest::CannedReply privacy) {
    // The canned reply is captured by value because the handler answers requests after this call
    // has returned.
    backend_.respond([privacy](const httplib::Request& req) {
      if (req.path.find("/privacyPolicy") != std::string::npos) return privacy;
      return fttest::ScriptedBackend::standard(req);
    });
  }

  // The popup's objects: backdrop, frame with "InnerTextBox/Scrollbar", wait window, guide,
  // an inactive "ThirdParties", plus the start-up so that a close can be seen to start it.
  PrivacyPopup& build() {
    auto& promotion = world().createObject("CrossPromotion").addComponent<PromotionProbe>();
    Quorvex::buildSessionObjects(world(), &promotion);
    eng::GameObject& root = world().createObject("PrivacyPopup");
    auto& popup = root.addComponent<PrivacyPopup>();
    auto& loader = root.addComponent<Quorvex::Privacy::TextLoader>();
    // Holds a backslash followed by n, two characters; the popup shows them as a line break, hence
    // "Default\nnotice" in the expected texts.
    loader.quorvexDescription = "Default\\nnotice";
    loader.privacyPopup = &popup;
    popup.textLoader = &loader;

    auto& backdrop = world().createObject("Backdrop", &root).addComponent<Tw::ColorTween>();
    backdrop.duration = 0.2f;
    popup.showBackgroundColorTweener = &backdrop;

    eng::GameObject& frameObject = world().createObject("Frame", &root);
    auto& frame = frameObject.addComponent<Tw::ScaleTween>();
    frame.fromScale = {0, 0, 0};
    frame.duration = 0.2f;
    popup.showFrameScaleTweener = &frame;
    eng::GameObject& box = world().createObject("InnerTextBox", &frameObject);
    bar_ = &world().createObject("Scrollbar", &box).addComponent<Quorvex::Privacy::ScrollToTop>();
    eng::GameObject& text = world().createObject("Text", &box);
    label_ = &text.addComponent<eng::ui::Label>();
    popup.descriptionText = label_;
    content_ = &text.addComponent<eng::ui::RectTransform>();
    content_->setSizeDelta({800, 10});
    popup.scrollMe = content_;

    eng::GameObject& wait = world().createObject("Wait", &root);
    auto& waitScale = wait.addComponent<Tw::ScaleTween>();
    waitScale.fromScale = {0, 0, 0};
    waitScale.duration = 0.2f;
    wait.setActive(false);
    popup.waitPopupGO = &wait;
    popup.showWaitFrameScaleTweener = &waitScale;

    eng::GameObject& guideObject = world().createObject("TurnOnOff", &root);
    auto& guideScale = guideObject.addComponent<Tw::ScaleTween>();
    guideScale.fromScale = {0, 0, 0};
    guideScale.duration = 0.2f;
    guide_ = &guideObject.addComponent<TurnOnOffWindow>();
    guideTitle_ = &world().createObject("Title", &guideObject).addComponent<eng::ui::Label>();
    guide_->title = guideTitle_;
    guide_->privatyPopup = &popup;
    guide_->butWaitScaleTweener = &waitScale;
    popup.turnOnOffWindow = guide_;

    third_ = &world().createObject("ThirdParties");
    third_->setActive(false);
    popup.thirdParties = third_;
    te().step();  // every start step runs
    return popup;
  }

  bool privacyAsked() const { return count("/privacyPolicy") > 0; }
  bool startUpRan() const { return count("/i/android/") > 0; }
  std::size_t count(const std::string& piece) const {
    std::size_t n = 0;
    for (const auto& t : backend_.targets())
      if (t.find(piece) != std::string::npos) ++n;
    return n;
  }
  // Lets the popup's tweens and its half-second close run out.
  void runOut() {
    // The first settle() lets pending requests finish, one second of engine time covers the 0.2 s
    // tweens and the half-second close, and the second settle() is for requests which that close
    // started.
    settle();
    te().stepSeconds(1.0);
    settle();
  }

  // Filled in by build() and null before it, so a test must call build() before touching them.
  Quorvex::Privacy::ScrollToTop* bar_ = nullptr;
  eng::ui::Label* label_ = nullptr;
  eng::ui::Label* guideTitle_ = nullptr;
  eng::ui::RectTransform* content_ = nullptr;
  TurnOnOffWindow* guide_ = nullptr;
  eng::GameObject* third_ = nullptr;
};

}  // namespace

namespace {

struct ReplyCase {
  const char* name;
  int storedVersion;       // -1: none stored
  const char* cachedText;  // empty: no cache
  bool agreedBefore;
  bool firstScreen;
  int status;  // of the privacy reply
  const char* reply;
  // expected
  bool asked;
  bool shown;
  const char* text;  // what the popup shows
  int agreement;     // -1: not stored
  int version;       // stored "PrivacyPolicyVersion", -1: none
  bool startUp;
  const char* cacheAfter;  // the cached text afterwards
};

const ReplyCase kReplyCases[] = {
    {"NoAcceptanceNeededClosesAsAgreed", -1, "", false, false, 200,
     R"({"success":true,"accepted":false})", true, false, "Default\nnotice", 1, -1, true, ""},
    {"NewerTextIsShownCachedAndVersioned", 2, "", false, false, 200,
     R"({"success":true,"accepted":true,"version":3,"privacyPolicy":"New\\ntext \u00e9"})", true,
     true, "New\ntext \xC3\xA9", -1, 3, false, "New\\ntext \xC3\xA9"},
    {"SameVersionShowsTheCachedText", 3, "Cached", false, false, 200,
     R"({"success":true,"accepted":true,"version":3,"privacyPolicy":"New"})", true, true, "Cached",
     -1, 3, false, "Cached"},
    {"SameVersionWithoutCacheShowsAndCachesTheReply", 3, "", false, false, 200,
     R"({"success":true,"accepted":true,"version":3,"privacyPolicy":"Again"})", true, true, "Again",
     -1, 3, false, "Again"},
    {"EarlierAgreementOnTheFirstScreenClosesWithoutAsking", -1, "", true, true, 200, "{}", false,
     false, "Default\nnotice", 1, -1, true, ""},
    {"UnsuccessfulReplyStoresAndStartsNothing", -1, "", false, false, 200,
     R"({"success":false,"accepted":false})", true, false, "Default\nnotice", -1, -1, false, ""},
    {"FailedRequestStoresAndStartsNothing", -1, "", false, false, 500, "{}", true, false,
     "Default\nnotice", -1, -1, false, ""},
    {"AcceptedFalseWithoutSuccessIsNoAnswer", -1, "", false, false, 200, R"({"accepted":false})",
     true, false, "Default\nnotice", -1, -1, false, ""},
    {"EmptyPolicyStoresVersionZero", 2, "", false, false, 200,
     R"({"success":true,"accepted":true,"version":4,"privacyPolicy":""})", true, true,
     "Default\nnotice", -1, 0, false, ""},
};

class PrivacyReplyTest : public PrivacyPopupTest,
                         public ::testing::WithParamInterface<ReplyCase> {};

// Each row takes the same path: stored state and reply first, then build(), open() and runOut().
// Only a successful reply with accepted false, or an earlier agreement on the first screen, ends
// in a stored agreement and a start-up; a failed or unsuccessful reply closes the popup but stores
// nothing.
TEST_P(PrivacyReplyTest, ClosesOrShowsAsTheReplySays) {
  const ReplyCase& c = GetParam();
  if (c.storedVersion >= 0) prefs().setInt(PrivacyPopup::PRIVACY_POLICY_VERSION, c.storedVersion);
  if (*c.cachedText) Quorvex::TextTool().saveText(PrivacyPopup::PRIVACY_POLICY, c.cachedText);
  if (c.agreedBefore) prefs().setInt(CrossPromotion::PREF_AGREEMENT, 1);
  privacyReplies(fttest::statusReply(c.status, std::to_string(c.status), c.reply));
  PrivacyPopup& popup = build();
  // Set away from 1 so that the later check for 1 proves that the popup moved it.
  bar_->value = 0;

  popup.open(c.firstScreen);
  runOut();

  EXPECT_EQ(privacyAsked(), c.asked);
  EXPECT_EQ(popup.isShown(), c.shown);
  EXPECT_EQ(popup.gameObject().activeSelf(), c.shown);
  EXPECT_EQ(label_->text(), c.text);
  // Mixing the constant with the literal pins the stored key: if PREF_AGREEMENT were renamed,
  // hasKey would still find it, but the literal would not read 1.
  EXPECT_EQ(prefs().hasKey(CrossPromotion::PREF_AGREEMENT) ? prefs().getInt("GDPRAgreement") : -1,
            c.agreement);
  // The reply's version counts only with a text: for an empty policy the stored 2 becomes 0,
  // although the reply says 4.
  EXPECT_EQ(prefs().hasKey("PrivacyPolicyVersion") ? prefs().getInt("PrivacyPolicyVersion") : -1,
            c.version);
  EXPECT_EQ(startUpRan(), c.startUp);
  EXPECT_EQ(third_->activeSelf(), c.startUp);  // the third parties follow only an agreement
  if (c.shown) {
    EXPECT_EQ(bar_->value, 1);  // a shown text starts at its top
  }
  EXPECT_EQ(Quorvex::TextTool().loadTextFromCache(PrivacyPopup::PRIVACY_POLICY), c.cacheAfter);
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Replies, PrivacyReplyTest, ::testing::ValuesIn(kReplyCases),
                         [](const auto& p) { return std::string(p.param.name); });

// With no version stored, version 1 counts as new, so this reply opens the popup with its text.
constexpr const char* kEuReply =
    R"({"success":true,"accepted":true,"version":1,"privacyPolicy":"Policy"})";

TEST_F(PrivacyPopupTest, AgreementWithTrackingOnClosesAndStarts) {
  Quorvex::SdkSettings::instance().adTrackingEnabled = true;
  privacyReplies(fttest::jsonReply(kEuReply));
  PrivacyPopup& popup = build();
  popup.open(false);
  runOut();
  ASSERT_TRUE(popup.isShown());
  popup.hideWindowWithAgreement();
  runOut();
  EXPECT_TRUE(CrossPromotion::hasAgreed);
  EXPECT_EQ(prefs().getInt(CrossPromotion::PREF_AGREEMENT, -1), 1);
  EXPECT_TRUE(startUpRan());
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_FALSE(guide_->shown());
}

TEST_F(PrivacyPopupTest, AgreementWithTrackingOffWaitsInTheGuideUntilTheSettingFlips) {
  privacyReplies(fttest::jsonReply(kEuReply));
  PrivacyPopup& popup = build();
  popup.open(false);
  runOut();
  // With tracking off, agreeing only opens the guide; nothing is stored or started while it
  // stands.
  popup.hideWindowWithAgreement();
  runOut();
  EXPECT_TRUE(guide_->shown());
  EXPECT_EQ(guideTitle_->text(), "TURN ON");
  EXPECT_FALSE(prefs().hasKey(CrossPromotion::PREF_AGREEMENT));
  EXPECT_FALSE(startUpRan());
  EXPECT_TRUE(popup.gameObject().activeSelf());

  Quorvex::SdkSettings::instance().adTrackingEnabled = true;
  // One second gives the guide time to notice the changed setting by itself, since no call tells
  // it. runOut() then covers the closing and the start-up requests.
  te().stepSeconds(1.0);
  runOut();
  EXPECT_FALSE(guide_->shown());
  EXPECT_EQ(prefs().getInt(CrossPromotion::PREF_AGREEMENT, -1), 1);
  EXPECT_TRUE(startUpRan());
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(PrivacyPopupTest, GuideBackLeadsToTheTextAndTheWaitWindowClosesWithoutAgreement) {
  privacyReplies(fttest::jsonReply(kEuReply));
  PrivacyPopup& popup = build();
  popup.open(false);
  runOut();
  popup.hideWindowWithAgreement();
  runOut();
  guide_->backToPreviousWindow();
  EXPECT_FALSE(guide_->shown());
  popup.showWaitWindow();
  // SetUp left this flag true, so false here comes from the path without agreement. It is already
  // set while the wait window is open, before closeWaitWindow().
  EXPECT_FALSE(CrossPromotion::hasAgreed);
  popup.closeWaitWindow();
  runOut();
  EXPECT_FALSE(prefs().hasKey(CrossPromotion::PREF_AGREEMENT));
  EXPECT_FALSE(startUpRan());
  EXPECT_FALSE(third_->activeSelf());
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(PrivacyPopupTest, WithoutAControllerNothingIsAsked) {
  PrivacyPopup& popup = build();
  ASSERT_EQ(CrossPromotion::instance, nullptr);
  PrivacyPopup::showPrivacyWindow(world(), false);
  runOut();
  EXPECT_FALSE(privacyAsked());
  EXPECT_FALSE(popup.isShown());
}

TEST_F(PrivacyPopupTest, TheTextGrowsTheScrollContent) {
  PrivacyPopup& popup = build();
  label_->setFontSize(20);
  popup.replaceDescription("a\\nb\\nc");
  EXPECT_EQ(label_->text(), "a\nb\nc");
  EXPECT_FLOAT_EQ(content_->sizeDelta().x, 800);
  // Three lines at font size 20 give 60, plus the padding; the width of 800 from build() stays as
  // it was.
  EXPECT_FLOAT_EQ(content_->sizeDelta().y, 3 * 20 + PrivacyPopup::kScrollPadding);
}

TEST_F(PrivacyPopupTest, SettingsPageRequestIsRecorded) {
  auto& redirect =
      world().createObject("Settings").addComponent<Quorvex::Privacy::RedirectToSettings>();
  redirect.openSettingsPage();
  EXPECT_EQ(Quorvex::Privacy::RedirectToSettings::requests,
            std::vector<std::string>{"com.google.android.gms.settings.ADS_PRIVACY"});
}

TEST_F(PrivacyPopupTest, DefaultTextsComeFromTheirFile) {
  auto& loader = world().createObject("Loader").addComponent<Quorvex::Privacy::TextLoader>();
  const auto good = dataDir_ / "texts.json";
  std::ofstream(good) << R"({"quorvex":"Ours","drux":"Theirs"})";
  ASSERT_TRUE(loader.loadDefaultDescriptions(good));
  EXPECT_EQ(loader.readDeafultDescription(), "Ours");
  EXPECT_EQ(loader.druxDescription, "Theirs");
  const auto broken = dataDir_ / "broken.json";
  std::ofstream(broken) << "{not json";
  // Broken JSON and a missing file both return false and leave the texts loaded earlier in place,
  // as the last check shows.
  EXPECT_FALSE(loader.loadDefaultDescriptions(broken));
  EXPECT_FALSE(loader.loadDefaultDescriptions(dataDir_ / "missing.json"));
  EXPECT_EQ(loader.quorvexDescription, "Ours");
}

TEST(UnescapeText, ResolvesSequencesAndKeepsMalformedOnes) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\\nb", "a\nb"},
      {"tab\\t\\\"q\\\" \\\\ \\/", "tab\t\"q\" \\ /"},
      {"\\u0041\\u00e9", "A\xC3\xA9"},
      {"\\u20ac", "\xE2\x82\xAC"},
      {"\\u12", "\\u12"},
      {"\\u12zz", "\\u12zz"},
      {"end\\", "end\\"},
      {"\\x", "\\x"},
      {"\\ud800", "\\ud800"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(Quorvex::Privacy::unescapeText(in), out) << in;
}

}  // namespace
