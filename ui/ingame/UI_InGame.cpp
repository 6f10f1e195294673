/*
 * Counts up a finished run on a panel whose parts are revealed step by step by one coroutine,
 * while the button handlers act on what it has produced so far. They share isContinue, which the
 * interstitial's callback or the time limit sets to end the wait, and adWithSkullCount, which the
 * coroutine computes and the rewarded exit stores. Leaving loads the "Main" scene. Climbing on
 * hides the panel without stopping the coroutine, so its later steps look at the panel before
 * adding icons. Layout objects are found by name and skipped when absent.
 */
#include "ui/ingame/UI_InGame.h"

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/quests/QuestManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "hero/PlayerController.h"
#include "hero/PostProcessingController.h"
#include "ui/IconFit.h"
#include "ui/UIManager.h"
#include "ui/hud/HudScreen.h"

namespace ui {
namespace {

constexpr float kStep = 0.2f;              // game seconds between the result's steps
constexpr float kInterstitialWait = 2.0f;  // real seconds an interstitial may hold the result
constexpr float kLoadingShown = 1.5f;      // how long the video-loading sign shows
constexpr float kIconCell = 84;            // canvas units an icon fills (100 apart)

// The leave and video buttons of both groups: the end group's and the continue group's.
constexpr const char* kLeaveButtons[] = {"button_ResultOK", "button_ResultOK_Continue"};
constexpr const char* kVideoButtons[] = {"button_ResultAD", "button_ResultAD_Continue"};

void play(std::string_view clip) {
  if (core::SoundManager* sound = core::SoundManager::instance()) sound->Play(clip);
}

// Without a JsonManager the key's own text is shown, so a label is still filled.
std::string languageText(core::lang::Key key) {
  core::JsonManager* json = core::JsonManager::instance();
  return json ? json->GetLanguageText(key) : std::string(key.text());
}

}  // namespace

void UI_InGame::onBuilt(const LayoutDef& def) {
  (void)def;
  for (const char* name : kLeaveButtons)
    if (eng::ui::Button* b = layout().button(name))
      b->onClick().addListener(*this, [this] { Click_ResultButton(false); });
  for (const char* name : kVideoButtons)
    if (eng::ui::Button* b = layout().button(name))
      b->onClick().addListener(*this, [this] { Click_ResultButton(true); });
  if (eng::ui::Button* b = layout().button("button_ResultContinue"))
    b->onClick().addListener(*this, [this] { Click_ResultContinue(); });
  ResetPanel();
}

void UI_InGame::onEnable() {
  ResetPanel();
}

// Hides the title and all four buttons along with the panel, because the coroutine shows them one
// at a time and a reopened panel must not start with them visible.
void UI_InGame::ResetPanel() {
  show("obj_Result", false);
  show("text_ResultTitle", false);
  for (const char* name : kLeaveButtons)
    show(name, false);
  for (const char* name : kVideoButtons)
    show(name, false);
}

ResultAds& UI_InGame::ads() {
  // The facade is made on first use only, so a replacement passed to SetAds before that is the one
  // used.
  if (!ads_) ads_ = MakeFacadeResultAds();
  return *ads_;
}

bool UI_InGame::panelShown() const {
  const eng::GameObject* panel = layout().object("obj_Result");
  return panel && panel->activeSelf();
}

void UI_InGame::show(std::string_view name, bool isShow) {
  if (eng::GameObject* o = layout().object(name)) o->setActive(isShow);
}

void UI_InGame::setText(std::string_view name, const std::string& text) {
  if (eng::ui::Label* l = layout().label(name)) l->setText(text);
}

void UI_InGame::setInteractable(std::string_view name, bool on) {
  if (eng::ui::Button* b = layout().button(name)) b->setInteractable(on);
}

// --- The result -----------------------------------------------------------------------------

void UI_InGame::ShowResult(bool isComplete, int skullCount, int skullFactor,
                           std::span<const int> arrChestNum, int key) {
  // A count-up still running is stopped first, otherwise two of them would add icons to the same
  // grid. The chest numbers are copied into a vector because the coroutine reads them long after
  // the caller's span may have gone.
  stopSequence(result_);
  result_ =
      startSequence(ResultSequence(isComplete, skullCount, skullFactor,
                                   std::vector<int>(arrChestNum.begin(), arrChestNum.end()), key));
}

eng::Sequence UI_InGame::ResultSequence(bool isComplete, int skullCount, int skullFactor,
                                        std::vector<int> chests, int key) {
  UIManager* manager = UIManager::instance();
  // 1. The panel over a frozen run display.
  if (manager)
    if (eng::GameObject* pause = manager->uiObject("button_Pause"))
      if (auto* b = pause->getComponent<eng::ui::Button>()) b->setInteractable(false);
  if (auto* post = world().findComponent<hero::PostProcessingController>()) post->SetBlur(true);
  // Named and unnamed enemy icons are counted and hidden separately, hence the pass over both
  // flags.
  if (HudScreen* hud = manager ? manager->hud() : nullptr)
    for (bool named : {true, false})
      for (std::size_t i = 0; i < hud->EnemyIconCount(named); ++i)
        hud->HideEnemyIcon(named, i);
  show("obj_Result", true);
  bool climbOn = false;
  if (isComplete) {
    eng::log::debug("UI_InGame: ani_ResultBG trigger \"Complete\"");
    const core::GameManager* gm = core::GameManager::instance();
    // Without a game manager climbOn stays false and the end buttons show, as they do after a
    // death or above the top floor.
    climbOn = gm && gm->floorCount <= core::GameManager::kTopFloor;
  }
  show("obj_ContinueButtons", climbOn);
  show("obj_EndButtons", !climbOn);
  play(isComplete ? "ui_result_conquest" : "ui_result_death");
  // Cleared before the advertisement is asked for, so that a flag left set by an earlier result
  // cannot end this wait at once.
  isContinue = false;
  co_await eng::wait::seconds(kStep);

  // 2. An interstitial after a death, once the second tutorial is done.
  core::ManagerPrefs access("UI_InGame");
  const core::Prefs prefs = access.prefs(world());
  // All three must hold: the run ended in death, NoAds is unset and Tutorial2 is set. Otherwise
  // the count-up goes on with no advertisement.
  if (!isComplete && !prefs.get(core::keys::NoAds) && prefs.get(core::keys::Tutorial2)) {
    if (ads().CanShowInterstitial()) {
      // The dismissal may come after this screen is gone, so the callback holds a handle and does
      // nothing when it no longer resolves.
      eng::Handle<UI_InGame> self = this;
      ads().ShowInterstitial([self] {
        if (UI_InGame* s = self.get()) s->Continue(true);
      });
      float waited = 0;
      while (!isContinue) {
        // The result never hangs on an advertisement that does not report back. Unscaled frame
        // times are summed, so the limit is in real time even if the game clock is slowed or
        // stopped, and the loop ends on the first frame at or past 2 seconds.
        if (waited >= kInterstitialWait) {
          isContinue = true;
          break;
        }
        co_await eng::wait::nextFrame();
        waited += time().unscaledDeltaTime;
      }
    } else {
      // With nothing ready to show, one is only requested and the count-up does not wait for it.
      ads().LoadInterstitial();
    }
  }
  co_await eng::wait::seconds(kStep);

  // 3. The title.
  show("text_ResultTitle", true);
  setText("text_ResultTitle", isComplete ? languageText("COMPLETE") : languageText("YOU_DIED"));
  co_await eng::wait::seconds(kStep);

  // 4. The video offer: the multiplied skulls.
  adWithSkullCount = skullFactor * skullCount;
  const std::string factor = eng::format("x{0}", skullFactor);
  const std::string result = eng::format("{0}", adWithSkullCount);
  setText("text_ResultSkullFactor", factor);
  setText("text_ResultSkullFactor_Continue", factor);
  setText("text_ResultSkullFactorResult", result);
  setText("text_ResultSkullFactorResult_Continue", result);
  // With no skulls there is nothing to multiply, so the video buttons stay hidden and only the
  // plain exit is offered.
  for (const char* name : kVideoButtons)
    show(name, adWithSkullCount > 0);
  co_await eng::wait::seconds(kStep);

  // 5. The plain way out.
  for (const char* name : kLeaveButtons)
    show(name, true);
  // These two labels carry the exit text, not a skull count.
  const std::string exit = languageText("EXIT");
  setText("text_ResultSkull", exit);
  setText("text_ResultSkull_Continue", exit);
  co_await eng::wait::seconds(kStep);

  // 6. The chests, one by one (none once the player climbed on).
  int index = 0;
  for (int code : chests) {
    // The index and the pause advance even when the panel has been closed, so the coroutine still
    // reaches the key step at its usual time.
    if (panelShown()) AddIcon(index, ChestIconSprite(arrIcons, code));
    ++index;
    co_await eng::wait::seconds(kStep);
  }

  // 7. The key of a first boss kill or a save floor.
  if (isComplete && key > 0) {
    if (core::GameManager* gm = core::GameManager::instance()) gm->setKey(gm->key() + key);
    prefs.set(core::keys::RewardKeyByFloor, prefs.get(core::keys::RewardKeyByFloor) + 1);
    if (panelShown()) AddIcon(index, sprite_Key);
  }
}

// Makes one icon by cloning the layout's template under the grid. The clone is activated
// explicitly, so the template itself can stay inactive.
void UI_InGame::AddIcon(int index, std::string_view sprite) {
  eng::GameObject* grid = layout().object("ts_GridResultChest");
  const eng::GameObject* tmpl = layout().object("pref_ResultChest");
  if (!grid || !tmpl) {
    eng::log::warning("UI_InGame: no chest grid or icon template; icon {} not shown", index);
    return;
  }
  eng::GameObject& icon = world().clone(*tmpl, grid);
  icon.setName(eng::format("ResultChest[{0}]", index));
  icon.setActive(true);
  const eng::Vec3 at = ResultIconPosition(index);
  if (auto* rect = icon.getComponent<eng::ui::RectTransform>()) {
    // Both anchors go to the parent's centre, so that the offsets from ResultIconPosition are
    // measured from there.
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setAnchoredPosition({at.x, at.y});
  }
  // A code that matched no range comes with an empty sprite, and the icon then keeps the
  // template's picture.
  if (auto* image = icon.getComponent<eng::ui::Image>(); image && !sprite.empty()) {
    image->setSprite(eng::Sprite(std::string(sprite)));
    FitNativeSize(*image, kIconCell);
  }
}

std::vector<eng::GameObject*> UI_InGame::ChestIcons() const {
  std::vector<eng::GameObject*> icons;
  // Children already destroyed but still attached to the grid are left out, so the list is right
  // straight after DeleteChestIcons.
  if (eng::GameObject* grid = layout().object("ts_GridResultChest"))
    for (std::size_t i = 0; i < grid->childCount(); ++i)
      if (eng::GameObject* c = grid->child(i); c && !c->destroyed()) icons.push_back(c);
  return icons;
}

void UI_InGame::DeleteChestIcons() {
  if (eng::GameObject* grid = layout().object("ts_GridResultChest"))
    for (std::size_t i = 0; i < grid->childCount(); ++i)
      if (eng::GameObject* c = grid->child(i)) world().destroy(*c);
}

void UI_InGame::Continue(bool unused) {
  (void)unused;
  // Ends the wait loop in ResultSequence at its next check; the argument has no effect.
  isContinue = true;
}

// --- Buttons --------------------------------------------------------------------------------

void UI_InGame::Click_ResultButton(bool isWithAD) {
  play("ui_btn_click");
  // The plain exit saves the quests and stores no multiplied skulls.
  if (!isWithAD) {
    if (core::QuestManager* quests = core::QuestManager::instance()) quests->Save();
    world().loadScene("Main");
    return;
  }
  core::ManagerPrefs access("UI_InGame");
  const core::Prefs prefs = access.prefs(world());
  // With NoAds set, the multiplied skulls are granted at once without a video.
  if (prefs.get(core::keys::NoAds)) {
    Callback_AD_ResultButton();
    return;
  }
  // With no video ready, the press only shows the loading sign and requests one; the player has to
  // press again.
  if (!ads().CanShowRewardVideo()) {
    eng::log::debug("UI_InGame: ani_AD_Loading trigger \"Play\"");
    show("obj_AD_Loading", true);
    // A repeated press restarts the timer, so an earlier one cannot hide the sign too soon.
    stopSequence(loading_);
    // The screen is passed as a parameter, not captured: parameters are kept in the coroutine's
    // frame, while captures would die with the temporary lambda at the first suspension.
    loading_ = startSequence([](UI_InGame& self) -> eng::Sequence {
      co_await eng::wait::realSeconds(kLoadingShown);
      self.show("obj_AD_Loading", false);
    }(*this));
    ads().LoadRewardVideo();
    return;
  }
  const int count = prefs.get(core::keys::AD_Count);
  // The stored count stops at 3: a 2 becomes 3 and a 3 stays. It rises when the video is asked
  // for, whether or not the reward is earned.
  if (count <= 2) prefs.set(core::keys::AD_Count, count + 1);
  eng::Handle<UI_InGame> self = this;
  ads().ShowRewardVideo([self](bool rewarded) {
    // A video that earned nothing changes nothing here, so the buttons stay usable for another try
    // or the plain exit.
    if (UI_InGame* s = self.get(); s && rewarded) s->Callback_AD_ResultButton();
  });
}

void UI_InGame::Callback_AD_ResultButton() {
  // Both groups are locked so that a second press cannot grant or leave again before the scene
  // changes.
  for (const char* name : kVideoButtons)
    setInteractable(name, false);
  for (const char* name : kLeaveButtons)
    setInteractable(name, false);
  if (UIManager* manager = UIManager::instance())
    if (eng::GameObject* pause = manager->uiObject("button_Pause"))
      if (auto* b = pause->getComponent<eng::ui::Button>()) b->setInteractable(false);
  core::ManagerPrefs access("UI_InGame");
  eng::PrefStore& store = access.store(world());
  // The skulls are only parked under this key, not added to the balance here. The store is flushed
  // before the scene load, so the value does not depend on a later write.
  core::Prefs(store).set(core::keys::AD_Result_SkullCount, adWithSkullCount);
  store.flush();
  if (core::QuestManager* quests = core::QuestManager::instance()) quests->Save();
  world().loadScene("Main");
}

void UI_InGame::Click_ResultContinue() {
  play("ui_btn_click");
  // The panel is closed and the blur removed before the hero moves on; with no hero found, the
  // panel is closed all the same.
  CloseForContinue();
  if (auto* hero = world().findComponent<hero::PlayerController>())
    hero->Continue();
  else
    eng::log::debug("UI_InGame: no hero to climb on");
}

void UI_InGame::CloseForContinue() {
  // The count-up may still run: its key is still granted, its icons no longer made.
  show("obj_Result", false);
  // The next result numbers its icons from 0 again, so old ones left in the grid would lie under
  // them.
  DeleteChestIcons();
  if (UIManager* manager = UIManager::instance())
    if (eng::GameObject* pause = manager->uiObject("button_Pause"))
      if (auto* b = pause->getComponent<eng::ui::Button>()) b->setInteractable(true);
  if (auto* post = world().findComponent<hero::PostProcessingController>()) post->SetBlur(false);
}

}  // namespace ui
