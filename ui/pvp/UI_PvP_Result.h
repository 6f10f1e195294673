#pragma once
// The PvP result panel: reveals the rating change, counts the rating over to its new value and
// pays gold skulls (more for a bigger change; 5 for a loss). Shown once per match by
// UIManager.ShowPvPResult. Its widgets are pvp_Result of data/ui/pvp.json.

#include <memory>
#include <string>

#include "core/TextLabel.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace ui {

class BuiltLayout;

class UI_PvP_Result : public eng::Component {
 public:
  core::TextLabel text_Title, text_WinningStreaks, text_Score, text_GetScore, text_GoldSkull;
  bool isWinPicture = false;     // arrSprite_Icon[1] (else [0])
  bool isPictureShown = false;   // image_Icon
  bool isScoreShown = false;     // text_Score
  bool isOrnamentShown = false;  // the win ornament
  bool isGoldShown = false;      // text_GoldSkull's parent
  bool isButtonShown = false;    // the leave button
  int paid = 0;                  // gold skulls paid by this panel

  // arrSprite_Icon: the loss and the win pictures.
  std::string arrSprite_Icon[2] = {"skull", "trophy"};

  // Takes the panel's widgets and wires its leave button.
  void Bind(const BuiltLayout& layout);
  // score: the rating before the match; addScore: its change.
  void ShowResult(int score, int addScore);
  // The leave button: back to the lobby (the scene is loaded again).
  void Click_Leave();

  // --- Rules, for the panel and its tests ------------------------------------------------------
  static int GoldFor(int addScore);
  // The two count texts t seconds into the one-second count (t clamped to 0..1).
  static std::string ScoreTextAt(int score, int addScore, float t);
  static std::string GetScoreTextAt(int addScore, float t);
  static std::string SignedChange(int addScore);

 protected:
  void onLateUpdate() override;

 private:
  struct Widgets;
  eng::Sequence Reveal(int score, int addScore);
  eng::Sequence Count(int score, int addScore);

  std::shared_ptr<Widgets> widgets_;
};

}  // namespace ui
