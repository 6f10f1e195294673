#pragma once
// The options screen: the music, effect, vibration and damage-number switches, the outside
// links, the consent settings, the credits and the cloud backup with the cool-down before the
// next restore. The lobby shows it with Show(false); Show(true) gives the pause form of a run.
//
// The cool-down is read only after a backup succeeded in the same visit; until then the restore
// button keeps the state it had.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Sequence.h"
#include "ui/Screen.h"

namespace ui {

class UI_Option : public Screen {
 public:
  // The outside pages and the application's store identifier (settings "settings/links").
  struct Links {
    std::string youtube, facebook, moreGames, applicationId;
    static Links load();
  };
  Links links = Links::load();

  void Show(bool isPause);
  void Close();
  void Click_BGM();
  void Click_SFX();
  void Click_Vibe();
  void Click_ShowDamage();
  void Click_Youtube();
  void Click_Facebook();
  void Click_MoreGames();
  void Click_Vote();
  void Click_Save();
  void Click_Load();
  void Click_Credits(bool isShow);

  // The backup's callbacks.
  void Save_Complate();
  void Save_Fail();
  void GetSaveTimeComplete(const std::optional<eng::Json>& data);
  void GetSaveTimeFail();
  void GetLoadTimeComplete(const std::optional<eng::Json>& data);
  void GetLoadTimeFail();
  void Load_Complate();
  void Load_Fail();

  // Starts the restore countdown from `seconds`.
  void StartCountdown(double seconds);
  // "{0:D2}:{1:D2}" of the minutes and seconds left; empty at 0 or below.
  static std::string CooltimeText(double remaining);

  static constexpr float kCloseDelay = 0.25f;

 protected:
  void onBuilt(const LayoutDef& def) override;

 private:
  eng::Sequence CloseLater();
  eng::Sequence Countdown(double remaining);
  void setMarker(const char* name, bool on);
  void setLabelText(const char* name, const std::string& value);
  void setLoadButton(bool enabled);
  void setCheckbox(bool on);
  void play(const char* clip);
  std::string text(const char* key) const;
  void openLink(const std::string& url);
  void wire(const char* button, void (UI_Option::*action)());

  // Labels whose text is a language key: the table is read after the screen is built, so they
  // take their texts when the screen is shown.
  std::vector<std::pair<std::string, std::string>> keyedLabels_;
  eng::SequenceHandle countdown_;
  eng::SequenceHandle closing_;
};

}  // namespace ui
