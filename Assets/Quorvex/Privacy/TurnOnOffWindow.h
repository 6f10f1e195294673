#pragma once
// The settings guide: asks the player to turn ad personalisation on (index 0) or off (1) and
// watches the device setting, closing itself and the popup once it matches.

#include <array>
#include <string_view>

#include "Privacy/AdvertisingIdPoll.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng::ui {
class Label;
}
namespace Quorvex::Tween {
class RotateTween;
class ScaleTween;
}  // namespace Quorvex::Tween

namespace Quorvex::Privacy {

class PrivacyPopup;

class TurnOnOffWindow : public eng::Component {
 public:
  static constexpr std::array<std::string_view, 2> titleTexts{"TURN ON", "TURN OFF"};
  static constexpr std::array<std::string_view, 2> descriptionTexts{
      "You can agree or disagree on our privacy policy. You can change the status anytime if "
      "you need to change it.",
      "You can agree or disagree on our privacy policy. You can change the status anytime if "
      "you need to change it."};
  static constexpr std::array<std::string_view, 2> instructionTexts{
      "Google Setting > Ads > Disable opt out of interest based ads",
      "Google Setting > Ads > Enable opt out of interest based ads"};

  eng::Handle<eng::ui::Label> title;
  eng::Handle<eng::ui::Label> description;
  eng::Handle<eng::ui::Label> instruction;
  eng::Handle<Tween::RotateTween> loading;
  eng::Handle<PrivacyPopup> privatyPopup;
  eng::Handle<Tween::ScaleTween> scaleTweener;  // its own, taken at creation
  eng::Handle<Tween::ScaleTween> butWaitScaleTweener;
  int index = 0;

  void showTurnOnWindow();
  void showTurnOffWindow();
  void showWindow(bool isOn);
  // Closes the guide (and the popup) when the device setting matches; true then.
  bool hideOnMatch();
  void checkAdvertisingId();
  void hideWindow(bool hasFinished);
  void backToPreviousWindow();
  bool shown() const { return shown_; }

 protected:
  void onCreate() override;

 private:
  void showAndScale(bool isOn);
  AdvertisingIdPoll poll_;
  bool shown_ = false;
};

}  // namespace Quorvex::Privacy
