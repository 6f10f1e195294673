/*
 * Runs the privacy window from the text request to the stored agreement. Opening it prepares the
 * object once and asks the TextLoader for the policy; parseData takes the reply and either fills
 * in the text or closes, and onReceieveText then shows the window. Agreeing polls the advertising
 * identifier, checks tracking and ends in hideSelf, which stores the agreement and starts the
 * session. Every other ending goes through closeWithoutAgreement. Both closes share closing_, so
 * the first one wins until showWindow clears it.
 */
#include "Privacy/PrivacyPopup.h"

#include <algorithm>
#include <string>

#include "Platform/GetAdvertisingId.h"
#include "Privacy/ScrollToTop.h"
#include "Privacy/TextLoader.h"
#include "Privacy/TurnOnOffWindow.h"
#include "Privacy/Unescape.h"
#include "Promotion/CrossPromotion.h"
#include "Session/SessionLifeCycle.h"
#include "Session/UUIDLoader.h"
#include "Tween/Tweens.h"
#include "Utilities/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Quorvex::Privacy {

void PrivacyPopup::showPrivacyWindow(eng::World& world, bool isFirstScreen) {
  if (!CrossPromotion::instance) {
    Logger::error("CrossPromotion Null Reference: the privacy popup cannot open");
    return;
  }
  const auto popups = world.findComponents<PrivacyPopup>(true);
  if (popups.empty()) {
    Logger::error("No privacy popup in the scene");
    return;
  }
  popups.front()->open(isFirstScreen);
}

void PrivacyPopup::onStart() {
  prepare();
}

// Runs once, from open() or onStart(), whichever comes first. It must precede the text request,
// because extractDescription compares the reply with the version loaded here and needs textTool_
// for the cache.
void PrivacyPopup::prepare() {
  if (prepared_) return;
  prepared_ = true;
  // Ours answers at once; the values are there before any request needs them.
  auto& platform = Platform::GetAdvertisingId::getInstance();
  platform.initialize();
  if (platform.hasFinished) {
    UUIDLoader::advertisingId = platform.strAdid;
    UUIDLoader::isTrackingEnabled = platform.isTrackingEnabled;
  }
  eng::PrefStore* prefs = world().prefs();
  if (prefs && prefs->hasKey(PRIVACY_POLICY_VERSION))
    privacyPolicyVersion = prefs->getInt(PRIVACY_POLICY_VERSION);
  textTool_.emplace();
  if (TextLoader* loader = textLoader.get()) replaceDescription(loader->readDeafultDescription());
  // The guide is shrunk to nothing rather than switched off, so its object stays active but
  // unseen.
  if (TurnOnOffWindow* guide = turnOnOffWindow.get())
    guide->gameObject().transform().setLocalScale({0, 0, 0});
  hideSelfWithoutThirdparties();
}

void PrivacyPopup::open(bool isFirstScreen) {
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  prepare();  // an object activated just now has not started yet
  eng::PrefStore* prefs = world().prefs();
  // The presence of the key counts, not its value. hideSelf still runs, since it also activates
  // the third parties and starts the session; sendTracking stays false until inactivateSelf
  // restores it.
  if (isFirstScreen && prefs && prefs->hasKey(CrossPromotion::PREF_AGREEMENT)) {
    sendTracking = false;
    hideSelf();
    return;
  }
  showWindow();
}

void PrivacyPopup::showWindow() {
  // A flag left over from an earlier close would keep onReceieveText from showing the window and
  // make both close paths return early.
  closing_ = false;
  TextLoader* loader = textLoader.get();
  if (!loader) {
    Logger::error("Privacy popup without a text loader; closed without agreement");
    closeWithoutAgreement();
    return;
  }
  loader->request([this](bool success) { onReceieveText(success); });
}

// Missing flags count as true here, so an empty object leads to the text being shown. With
// "success" true and "accepted" false the popup closes as agreed; with "success" false it closes
// without agreement.
void PrivacyPopup::parseData(const eng::Json& json) {
  const auto flag = [&json](const char* key) -> std::optional<bool> {
    const auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    return it->is_boolean() && it->get<bool>();  // a flag of another type counts as false
  };
  const std::optional<bool> success = flag("success");
  const std::optional<bool> accepted = flag("accepted");
  CrossPromotion::isEURegion = success.value_or(true) && accepted.value_or(true);
  if (CrossPromotion::isEURegion) {
    extractDescription(json);
    return;
  }
  // Only a reply that succeeded and says no acceptance is needed lets the popup close as agreed;
  // anything else is no answer, and nobody agreed to anything.
  const auto a = json.find("accepted");
  // Read again from the JSON because the flag helper turns a wrong type into false: "accepted"
  // given as a string must not pass for a real false.
  const bool acceptanceNotNeeded = a != json.end() && a->is_boolean() && !a->get<bool>();
  // Here a missing "success" counts as false, the opposite of the default above, so "accepted"
  // false on its own stores no agreement.
  if (success.value_or(false) && acceptanceNotNeeded)
    hideSelf();
  else
    closeWithoutAgreement();
}

// With version 3 stored, a reply of version 3 shows the cached text and writes nothing, while
// version 4 with text shows it, caches it and stores 4. A reply without an integer version leaves
// the description as it is.
void PrivacyPopup::extractDescription(const eng::Json& json) {
  const auto v = json.find("version");
  if (v == json.end() || !v->is_number_integer()) return;
  const int version = v->get<int>();
  const auto p = json.find(PRIVACY_POLICY);
  const bool hasText = p != json.end() && p->is_string();
  if (version == privacyPolicyVersion) {
    const std::string cached = textTool_ ? textTool_->loadTextFromCache(PRIVACY_POLICY) : "";
    if (!cached.empty()) {
      replaceDescription(cached);
      return;
    }
    // The cache was lost: the reply's text stands in and fills it again.
    if (!hasText || p->get_ref<const std::string&>().empty()) return;
  }
  // Only the member changes at this point; the stored version changes further down, once it is
  // known whether there is text to go with it.
  privacyPolicyVersion = version;
  if (!hasText) return;
  const std::string& text = p->get_ref<const std::string&>();
  eng::PrefStore* prefs = world().prefs();
  // An empty text leaves the shown description alone and stores version 0, so the next start does
  // not compare against an outdated version.
  if (text.empty()) {
    if (prefs) prefs->setInt(PRIVACY_POLICY_VERSION, 0);
    return;
  }
  replaceDescription(text);
  // The text is saved before its version, so the stored version is not written ahead of the text
  // it stands for.
  if (textTool_) textTool_->saveText(PRIVACY_POLICY, text);
  if (prefs) prefs->setInt(PRIVACY_POLICY_VERSION, version);
}

// The height counts line breaks only, not lines wrapped by the label; the padding takes up that
// difference. Two breaks make 3 lines, so font size 20 with spacing 1 gives 60, plus 500 of
// padding: 560.
void PrivacyPopup::replaceDescription(std::string_view text) {
  const std::string shown = unescapeText(text);
  eng::ui::Label* label = descriptionText.get();
  if (!label) return;
  label->setText(shown);
  eng::ui::RectTransform* content = scrollMe.get();
  if (!content) return;
  // The label wraps by itself; its height is estimated from its lines.
  const auto lines = 1 + std::count(shown.begin(), shown.end(), '\n');
  const float height = static_cast<float>(lines) * static_cast<float>(label->effectiveFontSize()) *
                       label->lineSpacing();
  content->setSizeDelta({content->sizeDelta().x, height + kScrollPadding});
}

void PrivacyPopup::onReceieveText(bool success) {
  if (!success) {
    closeWithoutAgreement();
    return;
  }
  // The request can succeed although parseData has already closed the popup; both checks keep the
  // window from opening over that close.
  if (CrossPromotion::isEURegion && !closing_) playShowWindow();
}

void PrivacyPopup::playShowWindow() {
  // Drops an inactivateSelf still pending from an earlier close, which would otherwise switch the
  // reopened window off within half a second.
  cancelAllInvokes();
  shown_ = true;
  Tween::ScaleTween* frame = showFrameScaleTweener.get();
  // A frame kept off until the text shows comes on now.
  if (frame && !frame->gameObject().activeSelf()) frame->gameObject().setActive(true);
  // The scrollbar is searched for by path only when none has been assigned.
  if (!scrollBar && frame)
    if (eng::GameObject* bar = frame->gameObject().find("InnerTextBox/Scrollbar"))
      scrollBar = bar->getComponent<ScrollToTop>();
  if (frame) {
    // The scrollbar is repositioned only after the frame has finished scaling.
    frame->onEnd = [this] {
      if (ScrollToTop* bar = scrollBar.get()) bar->repositionScrollbar();
    };
    frame->play();
  }
  if (Tween::ColorTween* backdrop = showBackgroundColorTweener.get()) backdrop->play();
}

// Polls every 0.1 seconds. The first step only marks the component as loaded, so the answer comes
// from the second step at the earliest; the repeat is cancelled before going on, so the check runs
// once.
void PrivacyPopup::hideWindowWithAgreement() {
  poll_.reset();
  invokeRepeating("GetAndroidAdvertisingId", 0, 0.1f, [this] {
    if (!poll_.step()) return;
    cancelInvoke("GetAndroidAdvertisingId");
    checkTrackability();
  });
}

// With tracking on, the agreement goes ahead to hideSelf. With it off, the guide opens and nothing
// is recorded here; the frame scales out unless the guide has already closed the popup.
void PrivacyPopup::checkTrackability() {
  if (UUIDLoader::isTrackingEnabled) {
    CrossPromotion::hasAgreed = true;
    invokeHide();
    return;
  }
  if (TurnOnOffWindow* guide = turnOnOffWindow.get()) guide->showTurnOnWindow();
  // The guide may have closed everything at once.
  if (!closing_) scaleFrameOut();
}

// A tween already in motion is left to finish, so callers may ask twice without restarting it.
// Clearing the start delay makes the reverse begin at once.
void PrivacyPopup::reverseNow(Tween::QuorvexTween* tween) {
  if (!tween || tween->isCoroutineStart()) return;
  tween->startDelay = 0;
  tween->playReverse();
}

void PrivacyPopup::scaleFrameOut() {
  Tween::ScaleTween* frame = showFrameScaleTweener.get();
  if (!frame) return;
  // Cleared first, because a callback left from showing or hiding would otherwise fire at the end
  // of the reverse run.
  frame->onEnd = nullptr;
  reverseNow(frame);
}

void PrivacyPopup::invokeHide() {
  if (closing_) return;
  reverseNow(showBackgroundColorTweener.get());
  Tween::ScaleTween* frame = showFrameScaleTweener.get();
  // An inactive frame cannot be relied on to finish a tween and call onEnd, so the close happens
  // directly.
  if (!frame || !frame->isActiveAndEnabled()) {
    hideSelf();
    return;
  }
  // A frame already scaling out ends its run with the close; otherwise it scales out first.
  frame->onEnd = [this] { hideSelf(); };
  reverseNow(frame);
}

// The single place where the agreement is stored and the session started. The closing_ guard makes
// a second call, for instance from a tween's end after a direct close, do nothing. Regions that
// need no acceptance store it too, so their next first screen closes without a request.
void PrivacyPopup::hideSelf() {
  if (closing_) return;
  closing_ = true;
  shown_ = false;
  if (eng::PrefStore* prefs = world().prefs()) prefs->setInt(CrossPromotion::PREF_AGREEMENT, 1);
  hideSelfWithoutThirdparties();
  if (eng::GameObject* third = thirdParties.get(); third && !third->activeSelf()) {
    third->setActive(true);
    Logger::info("Thirdparties inactive");
  }
  SessionLifeCycle::initializeCrossPromotionSession();
  // The object stays active for another half second, since a tween on it still needs time to run
  // out.
  invoke("inactivateSelf", 0.5f, [this] { inactivateSelf(); });
}

// Only detaches the frame's end callback, so that a tween still running cannot trigger another
// step after the close.
void PrivacyPopup::hideSelfWithoutThirdparties() {
  if (Tween::ScaleTween* frame = showFrameScaleTweener.get()) frame->onEnd = nullptr;
}

void PrivacyPopup::closeWithoutAgreement() {
  if (closing_) return;
  closing_ = true;
  // Stops a poll in progress; a later answer would otherwise reach checkTrackability and set
  // hasAgreed after the player had closed the window.
  cancelInvoke("GetAndroidAdvertisingId");
  // A window that was never shown has nothing to animate back.
  if (shown_) {
    scaleFrameOut();
    reverseNow(showBackgroundColorTweener.get());
  }
  shown_ = false;
  invoke("inactivateSelf", 0.5f, [this] { inactivateSelf(); });
}

void PrivacyPopup::inactivateSelf() {
  gameObject().setActive(false);
  // Undoes the false set by open() on the first screen, ready for the next opening.
  sendTracking = true;
}

// Swaps the frame for the wait window without setting closing_, so the player can still go back
// through showFrameWindow or leave through closeWaitWindow.
void PrivacyPopup::showWaitWindow() {
  if (eng::GameObject* wait = waitPopupGO.get()) wait->setActive(true);
  if (Tween::ScaleTween* waitScale = showWaitFrameScaleTweener.get()) waitScale->play();
  scaleFrameOut();
  CrossPromotion::hasAgreed = false;
}

// Replays only the frame's scaling. scaleFrameOut has removed its end callback, so the scrollbar
// keeps its position on the way back.
void PrivacyPopup::showFrameWindow() {
  if (Tween::ScaleTween* frame = showFrameScaleTweener.get()) frame->play();
}

// The wait frame is reversed here because closeWithoutAgreement handles only the main frame and
// the backdrop.
void PrivacyPopup::closeWaitWindow() {
  reverseNow(showWaitFrameScaleTweener.get());
  closeWithoutAgreement();
}

}  // namespace Quorvex::Privacy
