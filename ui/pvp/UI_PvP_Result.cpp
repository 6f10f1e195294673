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
#include "engine/core/World.h"
#include "engine/util/Format.h"
#include "engine/util/Numbers.h"
#include "ui/UIManager.h"

namespace ui {
namespace {

void play(std::string_view clip) {
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play(clip);
}

std::string text(core::lang::Key key) {
  core::JsonManager* texts = core::JsonManager::instance();
  return texts ? texts->GetLanguageText(key) : std::string(key.text());
}

int nearest(float v) {
  return static_cast<int>(eng::roundHalfEven(static_cast<double>(v)));
}

}  // namespace

int UI_PvP_Result::GoldFor(int addScore) {
  if (addScore < 0) return 5;
  if (addScore < 10) return 10;
  if (addScore < 15) return addScore;
  return 15;
}

std::string UI_PvP_Result::SignedChange(int addScore) {
  return addScore >= 0 ? eng::format("+{0}", addScore) : eng::format("{0}", addScore);
}

std::string UI_PvP_Result::ScoreTextAt(int score, int addScore, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const int v = nearest(static_cast<float>(score) + t * static_cast<float>(addScore));
  return eng::format("{0}", std::max(v, 0));
}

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
    if (w > 1) text_WinningStreaks.setText(eng::format(text("WINNING_STREAKS"), w));
    if (quests) quests->AddCount(core::QUEST_LIST::WIN_PVP, 1);
  }
  isWinPicture = addScore >= 0;
  isOrnamentShown = addScore > 0;
  text_Title.setText(text(addScore >= 0 ? core::lang::Key("WIN") : core::lang::Key("LOSE")));
  text_Score.setText(eng::format("{0}", score));
  text_GetScore.setText(SignedChange(addScore));
  text_GoldSkull.setText(eng::format("+{0}", GoldFor(addScore)));
  startSequence(Reveal(score, addScore));
}

eng::Sequence UI_PvP_Result::Reveal(int score, int addScore) {
  co_await eng::wait::seconds(0.2f);
  co_await eng::wait::seconds(0.2f);
  startSequence(Count(score, addScore));
  isGoldShown = true;
  const int g = GoldFor(addScore);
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
  text_GetScore.setText("");
  const int end = score + addScore;
  text_Score.setText(end <= 0 ? "0" : eng::format("{0}", end));
}

}  // namespace ui
