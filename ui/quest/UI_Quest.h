#pragma once
// The quest panel of the lobby: the three daily quests with their progress and rewards, taking
// a finished quest's reward, exchanging an unfinished one once per slot and day (after a
// rewarded video unless ads were bought away), and the bonus for finishing all three. Every
// switch-on of the panel refreshes it.

#include <string>

#include "ui/Screen.h"

namespace ui {

class UI_Quest : public Screen {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kBonus = 3;
  static constexpr float kCloseDelay = 0.25f;

  const char* sprite_Skull = "skull";
  const char* sprite_GoldSkull = "skull_gold";
  const char* sprite_WeaponBox = "icon_chest";
  // The slot whose exchange waits for a video.
  int changeQuestNum = 0;

  void Initialize();
  void Click_Complete(int num);
  void Click_Change(int num);
  void QuestChangeCallback();
  void Close();

  // The quest line of a slot and the bonus line, as the panel shows them.
  static std::string QuestLine(const std::string& name, bool complete, int count, int need,
                               const std::string& clearText);
  static std::string BonusLine(const std::string& title, int completeCount,
                               const std::string& clearText);

 protected:
  void onBuilt(const LayoutDef& def) override;

 private:
  eng::Sequence CloseLater();
  // An exchange is allowed for an unfinished quest whose slot was not exchanged today.
  bool canChange(int num) const;
  void play(const char* clip);
  std::string text(const char* key) const;

  eng::SequenceHandle closing_;
};

}  // namespace ui
