#pragma once
// A lobby button that plays a rewarded video for one reward: ten minutes of auto attack, a
// weapon box, or gold skulls in a growing series of three. After a reward the button rests for
// its cool-down (shortened by the AD_COOLTIME_DOWN talent), shown as a count-down on its label;
// the cool-down lives in the stored date of the last reward, so it survives restarts. With
// "NoAds" owned the reward comes without a video.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/util/DateTime.h"
#include "ui/ingame/ResultAds.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
}  // namespace eng::ui

namespace ui {

enum class AD_REWARD { AUTO_ATTACK = 0, WEAPON_BOX = 1, GOLD_SKULL = 2 };

class UI_AdsButton : public eng::Component {
 public:
  // Sits on the button's object; `text` is its count-down label.
  eng::Handle<eng::ui::Button> button;
  eng::Handle<eng::ui::Label> text;
  AD_REWARD reward = AD_REWARD::GOLD_SKULL;
  float cooltime = 180;  // minutes
  // The gold-skull popup, its two pictures and its label.
  eng::Handle<eng::GameObject> obj_popup;
  std::array<eng::Handle<eng::GameObject>, 2> arrObj_GoldSkullImage;
  eng::Handle<eng::ui::Label> text_message;
  eng::DateTime lastDateTime;
  int goldSkullGetCount = 0;
  std::vector<int> goldReward{5, 10, 20};

  // The remaining time as the label shows it: "H:MM:SS" with hours, else "MM:SS".
  static std::string CooltimeText(eng::TimeSpan span);
  // The advertisements; the ad facade unless a test puts its own.
  void SetAds(std::unique_ptr<ResultAds> ads) { ads_ = std::move(ads); }

  void GameStart();
  void Initialize();
  void Click();
  void Callback();
  bool isCoolingDown() const { return isRunning(cooltime_); }

 protected:
  void onStart() override;
  void onEnable() override;

 private:
  eng::Sequence CooltimeCoroutine();
  void startCooltime();
  void setLabel(const std::string& s);
  void setUsable(bool usable);
  std::string language(const char* key) const;
  ResultAds* ads();

  std::unique_ptr<ResultAds> ads_;
  eng::SequenceHandle cooltime_;
};

}  // namespace ui
