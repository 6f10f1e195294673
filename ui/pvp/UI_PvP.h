#pragma once
// The lobby's PvP panel: the rating and its tier, the long gauge of 100-point rewards (one
// UI_PvP_Reward_Icon each, a trophy every 600), the entry fee with the play button, and the
// claim of a reward. The track, the fee steps and the track's pictures are data
// (data/ui/pvp_track.json); the widgets are those of panel_PvP (data/ui/popup.json).
//
// Fix over the behaviour as first described: a claim checks the icon's own rule again (not
// yet claimed, rating reached) before it grants, so a stale button cannot pay twice.

#include <memory>
#include <string>
#include <vector>

#include "core/TextLabel.h"
#include "core/items/RewardType.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace ui {

class BuiltLayout;

struct PvPReward {
  core::REWARD_TYPE type = core::REWARD_TYPE::NONE;
  int count = 0;
};

// One reward icon of the track.
struct UI_PvP_Reward_Icon {
  enum class PVP_REWARD_ICON { SKULL, GOLDSKULL, SHIELD, ARMOR, SOUL, COSTUME };
  int iconIndex = -1;     // arrSprite_Icon index; -1 the template's picture
  int costumeIndex = -1;  // arrSprite_Icon_Costume index for a trophy
  float scale = 1;
  core::TextLabel text_Count, text_Score;
  bool isChecked = false;     // obj_Check
  int frameIndex = 1;         // arrSprite_Frame: 0 claimed, 1 not
  bool interactable = false;  // the icon's button
  int costumeCount = 5;       // trophy pictures

  void Set(int score, core::REWARD_TYPE type, int count, bool isGetted, int storedScore);
  // "x{0}k" from 1000 up, else "x{0}".
  static std::string CountText(int count);
};

class UI_PvP : public eng::Component {
 public:
  core::TextLabel text_Score, text_Price;
  int tier = 0;         // ani_Icon's "Tier"
  float gaugeFill = 0;  // image_Guage
  float guageX = 0;     // ts_Guage anchored x (ts_Arrow: the opposite)
  bool startUsable = false;
  std::vector<PvPReward> arrRewards;
  std::vector<UI_PvP_Reward_Icon> arrIcons;
  int score = 0;
  // The trophy popup.
  bool isRewardPopupShown = false;
  int rewardPopupTrophy = -1;
  std::string lastMessage;  // the last box popup's text
  int emblemActions = 0;    // "Action" triggers of the tier emblem

  // The track's pictures: arrSprite_Icon by kind, arrSprite_Icon_Costume (also the popup's
  // arrSprite_Costume) by trophy, arrSprite_Frame (0 claimed, 1 not).
  std::vector<std::string> arrSprite_Icon, arrSprite_Icon_Costume, arrSprite_Frame;
  // Each track widget holds this many of its own units per canvas unit over the whole strip.
  float trackScale = 0.4f;

  // Takes panel_PvP's widgets and wires its buttons (the play button is wired by the lobby).
  void Bind(const BuiltLayout& layout);
  // The emblem's "Action": a short bounce.
  void TriggerEmblemAction();

  // Reads the track; the stored rating; the icons; Initialize.
  void Show();
  void Initialize();
  void SetIcons();
  void SetStartButton();
  void Click_Reward(int num);
  // The games service's leaderboard; a player not signed in is signed in first and shown it
  // when that works (and asked to be shown it at once either way).
  void Click_ShowLeaderboard();
  // Every "1" of a box message becomes the count when more than one box is granted.
  static std::string BoxMessage(std::string text, int count);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  struct Widgets;
  void LoadTrack();
  // Moves what the fields say into the widgets: gauge, emblem, icons, popup.
  void ApplyWidgets();
  // Icons that left the track's window are switched off, so none is tapped unseen.
  void ClipIcons();
  eng::Sequence EmblemLoop();
  eng::Sequence EmblemBounce();

  std::shared_ptr<Widgets> widgets_;
  eng::SequenceHandle emblemLoop_, emblemBounce_;
};

}  // namespace ui
