#pragma once
// The cross promotion's own privacy gate. It asks the backend for the policy text of the
// device's region; where acceptance is required it shows the text with an agree button, checks
// after agreeing that ad personalisation is on (guiding the player to the setting if not), and
// only then records the agreement and starts the SDK's start-up. A failed request, a reply that
// reports no success, or closing the wait window closes the popup storing and starting nothing,
// so the next run asks again.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Cache/TextTool.h"
#include "Privacy/AdvertisingIdPoll.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Json.h"

namespace eng {
class GameObject;
class World;
namespace ui {
class Label;
class RectTransform;
}  // namespace ui
}  // namespace eng
namespace Quorvex::Tween {
class ColorTween;
class QuorvexTween;
class ScaleTween;
}  // namespace Quorvex::Tween

namespace Quorvex::Privacy {

class TextLoader;
class TurnOnOffWindow;
class ScrollToTop;

class PrivacyPopup : public eng::Component {
 public:
  static constexpr std::string_view PRIVACY_POLICY_VERSION = "PrivacyPolicyVersion";
  static constexpr std::string_view PRIVACY_POLICY = "privacyPolicy";
  // Extra height of the scroll content below the text.
  static constexpr float kScrollPadding = 500;

  eng::Handle<Tween::ColorTween> showBackgroundColorTweener;
  eng::Handle<Tween::ScaleTween> showFrameScaleTweener;
  eng::Handle<Tween::ScaleTween> showWaitFrameScaleTweener;
  eng::Handle<eng::GameObject> waitPopupGO;
  eng::Handle<TurnOnOffWindow> turnOnOffWindow;
  eng::Handle<eng::ui::Label> descriptionText;
  eng::Handle<eng::ui::RectTransform> scrollMe;
  eng::Handle<TextLoader> textLoader;
  eng::Handle<eng::GameObject> thirdParties;
  eng::Handle<ScrollToTop> scrollBar;
  int privacyPolicyVersion = 0;
  bool sendTracking = true;

  // Opens the popup of `world` for the cross promotion: without a controller, or without a
  // popup, an error line and nothing else.
  static void showPrivacyWindow(eng::World& world, bool isFirstScreen);
  // Activates the popup; on the first screen after an earlier agreement it closes at once.
  void open(bool isFirstScreen);
  void showWindow();
  void parseData(const eng::Json& json);
  void onReceieveText(bool success);
  void playShowWindow();
  void replaceDescription(std::string_view text);

  // Buttons.
  void hideWindowWithAgreement();
  void showWaitWindow();
  void showFrameWindow();
  // The wait window's close: no agreement stored, no start-up.
  void closeWaitWindow();

  void checkTrackability();
  void invokeHide();
  void hideSelf();
  void hideSelfWithoutThirdparties();
  // Closes without recording anything.
  void closeWithoutAgreement();

  // The state a test can read.
  bool isShown() const { return shown_; }
  bool isClosing() const { return closing_; }

 protected:
  void onStart() override;

 private:
  void prepare();
  void extractDescription(const eng::Json& json);
  void scaleFrameOut();
  // Plays a tween backwards now, unless it is missing or already running.
  static void reverseNow(Tween::QuorvexTween* tween);
  void inactivateSelf();

  std::optional<TextTool> textTool_;
  AdvertisingIdPoll poll_;
  bool prepared_ = false;
  bool shown_ = false;
  bool closing_ = false;
};

}  // namespace Quorvex::Privacy
