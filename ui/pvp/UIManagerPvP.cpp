// UIManager's PvP operations: the match start from the PvP panel (fee, reachability, the
// matchmaking cover), the one scoring of a match and the result panel.
//
// Fixes over the behaviour as first described: a match is scored, shown and paid once, however
// many deaths, exits or quits report its end; a second tap on the play button while the start
// sequence runs is ignored, so the fee is paid once.

#include <algorithm>

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "ui/UIManager.h"
#include "ui/pvp/UI_PvP_Result.h"

namespace ui {
namespace {

core::Prefs prefsOf(const eng::World& world) {
  core::ManagerPrefs access("UIManager");
  return access.prefs(world);
}

bool reachable(const eng::World& world) {
  if (const auto* r = world.service<eng::Reachability>()) return r->InternetReachable();
  return eng::NetworkReachability().InternetReachable();
}

}  // namespace

int UIManager::storedPvPScore() const {
  return prefsOf(world()).get(core::keys::PvPScore);
}

int UIManager::PvPPrice() const {
  const int tries = prefsOf(world()).get(core::keys::PvP_TRY_COUNT);
  const long long fee = static_cast<long long>(ui_PvP.fee_GrowUp) * tries;
  return static_cast<int>(std::clamp<long long>(fee, 0, ui_PvP.fee_Max));
}

// --- Match start ---------------------------------------------------------------------------------

void UIManager::Click_PvP() {
  if (isRunning(pvpStart_)) return;
  ui_PvP.price = PvPPrice();
  StartPvP();
}

void UIManager::StartPvP() {
  if (isRunning(pvpStart_)) return;
  pvpStart_ = startSequence(StartPvPCoroutine());
}

eng::Sequence UIManager::StartPvPCoroutine() {
  // The cover takes every tap while the match is being found.
  show("obj_PvP_Loading", true);
  co_await eng::wait::seconds(random().range(2, 5));
  if (!reachable(world())) {
    show("obj_PvP_Loading", false);
    core::JsonManager* texts = core::JsonManager::instance();
    ShowPopupMessage(texts ? texts->GetLanguageText("INTERNET_NOT_CONNECTED")
                           : std::string("INTERNET_NOT_CONNECTED"));
    co_return;
  }
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) {
    show("obj_PvP_Loading", false);
    eng::log::debug("UIManager: no GameManager to start the match");
    co_return;
  }
  gm->setSkullCount(gm->skullCount() - ui_PvP.price);
  show("obj_PvP_Loading", false);
  show("panel_PvP", false);
  const core::Prefs prefs = prefsOf(world());
  prefs.set(core::keys::PvP_TRY_COUNT, prefs.get(core::keys::PvP_TRY_COUNT) + 1);
  gm->PvPGameStart();
}

// --- Scoring -----------------------------------------------------------------------------------

int UIManager::SetPvPScore(int beforeScore, bool isComplete) {
  if (isPvPScoreSaved) return 0;
  isPvPScoreSaved = true;
  const core::Prefs prefs = prefsOf(world());
  const int r = isComplete ? random().rangeInt(10, 15) : -random().rangeInt(10, 12);
  const int sum = beforeScore + r;
  core::GameManager* gm = core::GameManager::instance();
  if (sum <= 0) {
    prefs.set(core::keys::PvPScore, 0);
    if (gm) gm->ReportScore(sum);
    return r;
  }
  const int w = prefs.get(core::keys::PvPWinning);
  const int cap = ui_PvP.maxScore + 600;
  int bonus = 0;
  if (isComplete) {
    if (w >= 2) bonus = 5 * (w - 1);
    prefs.set(core::keys::PvPWinning, w + 1);
  } else {
    prefs.set(core::keys::PvPWinning, 0);
  }
  const int now = std::min(beforeScore + r + bonus, cap);
  prefs.set(core::keys::PvPScore, now);
  const int change = now - beforeScore;
  if (change >= 1 && now >= 51) {
    // The multiple of 50 the new score has reached.
    const int mark = now / 50 * 50;
    if (mark > prefs.get(core::keys::SendPvPPoint)) prefs.set(core::keys::SendPvPPoint, mark);
  }
  if (gm) gm->ReportScore(now);
  return change;
}

void UIManager::ShowPvPResult(bool isComplete) {
  // One panel and one pay-out per match, whichever end reports first.
  if (pvpResultShown_) return;
  pvpResultShown_ = true;
  const int before = storedPvPScore();
  const int change = SetPvPScore(before, isComplete);
  startSequence(PvPResultCoroutine(before, change));
}

eng::Sequence UIManager::PvPResultCoroutine(int before, int change) {
  co_await eng::wait::seconds(1);
  show("pvp_Result", true);
  if (auto* panel = world().findComponent<UI_PvP_Result>(true))
    panel->ShowResult(before, change);
  else
    eng::log::debug("UIManager: no PvP result panel; {} and {}", before, change);
}

}  // namespace ui
