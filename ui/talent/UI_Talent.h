#pragma once
// The talent panel: the eighteen talents on two pages of nine (attack left, utility right), the
// information area of the selected one, and the draw: for one key a weighted draw picks a talent
// that goes up one level at once, then a roulette of lit slots (with an occasional feint) ends
// on it before a result popup names it. Every switch-on of the panel refreshes it.

#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "ui/Screen.h"
#include "ui/talent/TalentDraw.h"
#include "ui/talent/TalentSwipe.h"

namespace ui {

class UI_Talent;

// One slot: its talent's icon, level and frames.
class UI_Talent_Slot : public eng::Component {
 public:
  UI_Talent_Slot(UI_Talent& panel, int talentNum) : panel_(&panel), talent(talentNum) {}
  const char* sprite_Question = "lock";

  void Initialize();
  void Select();
  void Deselect();
  bool isSelected() const { return selected_; }

  static constexpr float kFade = 0.15f;

 private:
  friend class UI_Talent;
  eng::Sequence Fade(bool in);
  eng::Handle<UI_Talent> panel_;
  eng::SequenceHandle crt_SelectFrame;
  bool selected_ = false;

 public:
  const int talent;
};

class UI_Talent : public Screen {
 public:
  std::array<const char*, 2> arrSprite_Category{"icon_sword", "icon_shop"};
  std::array<eng::Color, 2> arrColor_ParticleColor{eng::Color{1, 1, 1, 1},
                                                   eng::Color{1, 0.35f, 0.2f, 1}};
  std::array<UI_Talent_Slot*, kTalentSlots> arrUI_Talent_Slot{};
  int getNum = -1;
  // Swipe tracking (isPressed, pressedPos).
  TalentSwipe swipe;

  void Initialize();
  void Click_TalentButton(int slotNum);
  void Click_LeftButton();
  void Click_RightButton();
  void Click_Gotcha();

  // The talents as the draw sees them, from the talent manager.
  TalentStates states() const;
  float stripX() const;
  static constexpr int kRouletteSteps = 30;
  static constexpr float kFeintChance = 0.333f;

 protected:
  void onBuilt(const LayoutDef& def) override;
  // Swipes turn the page while no draw blocks the input.
  void onUpdate() override;

 private:
  friend class UI_Talent_Slot;
  void movePage(bool right);
  eng::Sequence PageMove(float targetX);
  eng::Sequence Draw(int n);
  void selectOnly(int n);
  void showPopup(int n);
  void play(const char* clip);
  std::string text(const char* key) const;
  std::string levelText(int n) const;
  eng::ui::Label* label(const std::string& name) const;

  eng::SequenceHandle move_;
  eng::SequenceHandle draw_;
};

}  // namespace ui
