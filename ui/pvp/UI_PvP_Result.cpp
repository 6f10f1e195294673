/*
 * Plays out the end of a PvP match. ShowResult fills the texts, hides the parts and starts Reveal,
 * which brings them back one after another, pays the gold skulls and starts Count for the running
 * numbers. These steps reach the panel's widgets only through the public fields, which
 * onLateUpdate copies over, so they also run when Bind was not called. The amounts and count texts
 * come from static functions that depend on their arguments alone. Each ShowResult starts its own
 * payout, so it must be called once per match.
 */
#include "ui/pvp/UI_PvP_Result.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/QuestCounters.h"
#include "core/quests/QuestManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/util/Format.h"
#include "engine/util/Numbers.h"
#include "ui/UIManager.h"
#include "ui/layout/LayoutBuilder.h"

namespace ui {
namespace {

void play(std::string_view clip) {
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play(clip);
}

std::string text(core::lang::Key key) {
  core::JsonManager* texts = core::JsonManager::instance();
  return texts ? texts->GetLanguageText(key) : std::string(key.text());
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int nearest(float v) {
  return static_cast<int>(eng::roundHalfEven(static_cast<double>(v)));
}

// Called every frame, so it touches the object only when the state differs; an empty handle is
// skipped.
void setActive(const eng::Handle<eng::GameObject>& h, bool on) {
  if (eng::GameObject* o = h.get(); o && o->activeSelf() != on) o->setActive(on);
}

void setText(const eng::Handle<eng::ui::Label>& h, const core::TextLabel& text) {
  if (eng::ui::Label* l = h.get(); l && l->text() != text.text()) l->setText(text.text());
}

}  // namespace

struct UI_PvP_Result::Widgets {
  eng::Handle<eng::GameObject> icon, ornament, score, gold, button;
  eng::Handle<eng::ui::Label> title, streaks, scoreText, getScore, goldText;
};

void UI_PvP_Result::Bind(const BuiltLayout& layout) {
  widgets_ = std::make_shared<Widgets>();
  Widgets& w = *widgets_;
  w.icon = layout.object("image_PvPResult_Icon");
  w.ornament = layout.object("image_PvPResult_Ornament");
  // The same name is taken twice: the object here is switched on and off, the label below receives
  // the text.
  w.score = layout.object("text_PvPResult_Score");
  w.gold = layout.object("obj_PvPResult_GoldSkull");
  w.button = layout.object("button_PvPResult_Leave");
  w.title = layout.label("text_PvPResult_Title");
  w.streaks = layout.label("text_PvPResult_WinningStreaks");
  w.scoreText = layout.label("text_PvPResult_Score");
  w.getScore = layout.label("text_PvPResult_GetScore");
  w.goldText = layout.label("text_PvPResult_GoldSkull");
  if (eng::ui::Button* b = layout.button("button_PvPResult_Leave"))
    b->onClick().addListener(*this, [this] { Click_Leave(); });
}

void UI_PvP_Result::onLateUpdate() {
  if (!widgets_) return;
  const Widgets& w = *widgets_;
  setActive(w.icon, isPictureShown);
  setActive(w.ornament, isOrnamentShown);
  if (eng::GameObject* icon = w.icon.get())
    if (auto* image = icon->getComponent<eng::ui::Image>())
      image->setSprite(eng::Sprite(arrSprite_Icon[isWinPicture ? 1 : 0]));
  setActive(w.score, isScoreShown);
  setActive(w.gold, isGoldShown);
  setActive(w.button, isButtonShown);
  setText(w.title, text_Title);
  setText(w.streaks, text_WinningStreaks);
  setText(w.scoreText, text_Score);
  setText(w.getScore, text_GetScore);
  setText(w.goldText, text_GoldSkull);
}

void UI_PvP_Result::Click_Leave() {
  play("ui_btn_click");
  // Quest counts are saved before the scene is loaded anew.
  if (core::QuestManager* quests = core::QuestManager::instance()) quests->Save();
  world().loadScene("Main");
}

// The tests run from low to high, so each sees only what the ones before let through. A change of
// -8 pays 5, 7 pays 10, 12 pays 12 and 30 pays 15.
int UI_PvP_Result::GoldFor(int addScore) {
  if (addScore < 0) return 5;
  if (addScore < 10) return 10;
  if (addScore < 15) return addScore;
  return 15;
}

// A negative number brings its own minus sign, so only zero and gains need a prefix.
std::string UI_PvP_Result::SignedChange(int addScore) {
  return addScore >= 0 ? eng::format("+{0}", addScore) : eng::format("{0}", addScore);
}

// Moves in a straight line from the old rating to the new one and never shows less than 0: 100
// with +12 reads "106" at t = 0.5, while 5 with -10 ends at "0".
std::string UI_PvP_Result::ScoreTextAt(int score, int addScore, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const int v = nearest(static_cast<float>(score) + t * static_cast<float>(addScore));
  return eng::format("{0}", std::max(v, 0));
}

// Runs the change down to zero while the rating moves the other way. The sign follows addScore,
// not the shrinking value: +12 at t = 0.75 reads "+3", -8 at t = 0.5 reads "-4".
std::string UI_PvP_Result::GetScoreTextAt(int addScore, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const int v = nearest(static_cast<float>(addScore) * (1 - t));
  return addScore >= 0 ? eng::format("+{0}", v) : eng::format("{0}", v);
}

void UI_PvP_Result::ShowResult(int score, int addScore) {
  if (UIManager* u = UIManager::instance())
    if (eng::GameObject* option = u->uiObject("panel_OptionMenu")) option->setActive(false);
  play(addScore <= 0 ? "ui_result_death" : "ui_result_conquest");
  core::ManagerPrefs access("UI_PvP_Result");
  const int w = access.prefs(world()).get(core::keys::PvPWinning);
  auto* quests = core::findInterface<core::QuestCounters>(world());
  text_WinningStreaks.setText("");
  if (addScore > 0) {
    // A streak is named from the second win on; the text was emptied above, so no old line stays
    // after a loss or a first win.
    if (w > 1) text_WinningStreaks.setText(eng::format(text("WINNING_STREAKS"), w));
    if (quests) quests->AddCount(core::QUEST_LIST::WIN_PVP, 1);
  }
  isWinPicture = addScore >= 0;
  isOrnamentShown = addScore > 0;
  text_Title.setText(text(addScore >= 0 ? core::lang::Key("WIN") : core::lang::Key("LOSE")));
  text_Score.setText(eng::format("{0}", score));
  text_GetScore.setText(SignedChange(addScore));
  text_GoldSkull.setText(eng::format("+{0}", GoldFor(addScore)));
  // All four must be off before Reveal starts, as it only ever switches them on.
  isPictureShown = isScoreShown = isGoldShown = isButtonShown = false;
  startSequence(Reveal(score, addScore));
}

eng::Sequence UI_PvP_Result::Reveal(int score, int addScore) {
  isPictureShown = true;
  co_await eng::wait::seconds(0.2f);
  isScoreShown = true;
  co_await eng::wait::seconds(0.2f);
  // Count is started, not awaited, so it runs beside this sequence. Its 1 second pause and 1
  // second count match the 2 second wait below, and the leave button appears about when the
  // numbers settle.
  startSequence(Count(score, addScore));
  isGoldShown = true;
  const int g = GoldFor(addScore);
  // Paid before the leave button is shown, so leaving by it cannot skip the reward.
  if (core::GameManager* gm = core::GameManager::instance()) gm->AddGoldSkull(g);
  paid += g;
  if (auto* quests = core::findInterface<core::QuestCounters>(world()))
    quests->AddCount(core::QUEST_LIST::GET_GOLDSKULL, g);
  co_await eng::wait::seconds(2);
  isButtonShown = true;
}

eng::Sequence UI_PvP_Result::Count(int score, int addScore) {
  co_await eng::wait::seconds(1);
  float t = 0;
  while (t < 1) {
    text_Score.setText(ScoreTextAt(score, addScore, t));
    text_GetScore.setText(GetScoreTextAt(addScore, t));
    co_await eng::wait::nextFrame();
    t += time().deltaTime;
  }
  // The loop's last drawn t lies below 1, so the final texts are written here from the exact sum
  // instead of an interpolated one.
  text_GetScore.setText("");
  const int end = score + addScore;
  text_Score.setText(end <= 0 ? "0" : eng::format("{0}", end));
}

}  // namespace ui
