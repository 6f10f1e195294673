/*
 * Runs the reward track, where a reward's place in the list alone fixes the rating it needs. The
 * track is loaded at creation into two lists of equal length, rewards and icons. Show reads the
 * stored rating, then SetIcons and Initialize turn it into icon states, tier, gauge and play
 * button, and ApplyWidgets carries them to the screen. Click_Reward marks the claim in the
 * preferences, pays out and runs SetIcons again, which reads that mark back. The entry fee is
 * shared with the match start through UIManager's ui_PvP.
 */
#include "ui/pvp/UI_PvP.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/QuestCounters.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/util/Format.h"
#include "engine/util/JsonRead.h"
#include "ui/UIManager.h"

namespace ui {
namespace {

constexpr int kStep = 100;        // rating per reward icon
constexpr int kTrophyStep = 600;  // rating per trophy
// How far guageX moves to the left at a full gauge.
constexpr float kGuageLength = 10795;

core::Prefs prefsOf(const eng::World& world) {
  core::ManagerPrefs access("UI_PvP");
  return access.prefs(world);
}

core::REWARD_TYPE rewardType(const std::string& name) {
  static const std::pair<const char*, core::REWARD_TYPE> names[] = {
      {"NORMAL_SKULL", core::REWARD_TYPE::NORMAL_SKULL},
      {"GOLD_SKULL", core::REWARD_TYPE::GOLD_SKULL},
      {"SOUL", core::REWARD_TYPE::SOUL},
      {"SHIELD", core::REWARD_TYPE::SHIELD},
      {"ARMOR", core::REWARD_TYPE::ARMOR},
      {"COSTUME", core::REWARD_TYPE::COSTUME}};
  for (const auto& [n, t] : names)
    if (name == n) return t;
  // An unknown name still takes its place on the track, so the rewards after it keep their
  // ratings.
  return core::REWARD_TYPE::NONE;
}

}  // namespace

// --- Reward icon -------------------------------------------------------------------------------

std::string UI_PvP_Reward_Icon::CountText(int count) {
  // The division drops the remainder, so 1999 shows as "x1k".
  return count >= 1000 ? eng::format("x{0}k", count / 1000) : eng::format("x{0}", count);
}

void UI_PvP_Reward_Icon::Set(int score, core::REWARD_TYPE type, int count, bool isGetted,
                             int storedScore) {
  text_Count.setText(CountText(count));
  scale = 1;
  // Both indices are reset because an icon is set again after each claim; a type then fills just
  // one of them, and NONE leaves both at -1.
  iconIndex = costumeIndex = -1;
  // The picture numbers follow the order of PVP_REWARD_ICON, in which SOUL comes after ARMOR.
  switch (type) {
    case core::REWARD_TYPE::NORMAL_SKULL:
      iconIndex = 0;
      break;
    case core::REWARD_TYPE::GOLD_SKULL:
      iconIndex = 1;
      break;
    case core::REWARD_TYPE::SOUL:
      iconIndex = 4;
      break;
    case core::REWARD_TYPE::SHIELD:
      iconIndex = 2;
      scale = 0.5f;
      break;
    case core::REWARD_TYPE::ARMOR:
      iconIndex = 3;
      scale = 0.5f;
      break;
    case core::REWARD_TYPE::COSTUME:
      // The first trophy is at 600, so one is taken off: 600 gives 0 and 1800 gives 2. The cap
      // keeps ratings past the last picture on it: with 5 pictures, 3600 would give 5 and becomes
      // 4.
      costumeIndex = score < kTrophyStep ? 0 : std::min(score / kTrophyStep - 1, costumeCount - 1);
      scale = 1.8f;
      // A trophy shows no count, so the text set at the top is blanked again.
      text_Count.setText("");
      break;
    default:
      break;
  }
  text_Score.setText(eng::format("{0}", score));
  isChecked = isGetted;
  frameIndex = isGetted ? 0 : 1;
  interactable = !isGetted && storedScore >= score;
}

// --- Panel -------------------------------------------------------------------------------------

void UI_PvP::onCreate() {
  LoadTrack();
}

void UI_PvP::LoadTrack() {
  std::optional<eng::Json> doc = eng::resources::loadJson("ui/pvp_track");
  if (!doc || !doc->is_object()) {
    eng::log::warning("UI_PvP: no reward track in \"ui/pvp_track\"");
    return;
  }
  const eng::json::Reader r{"ui/pvp_track", &*doc};
  // A fault in the track leaves the panel without one, with a warning naming the field.
  try {
    if (UIManager* u = UIManager::instance()) {
      u->ui_PvP.fee_GrowUp = static_cast<int>(r.real(*doc, "fee_GrowUp", 50, 0, 1e6f));
      u->ui_PvP.fee_Max = static_cast<int>(r.real(*doc, "fee_Max", 500, 0, 1e7f));
    }
    const auto names = [&](std::string_view key) {
      std::vector<std::string> out;
      for (const eng::Json& e : r.array(*doc, key))
        out.push_back(r.text(e));
      return out;
    };
    arrSprite_Icon = names("iconSprites");
    arrSprite_Icon_Costume = names("costumeSprites");
    arrSprite_Frame = names("frameSprites");
    trackScale = r.real(*doc, "trackScale", trackScale, 0.05f, 4);
    // Cleared first, so that loading again replaces the track instead of adding to it.
    arrRewards.clear();
    for (const eng::Json& e : r.array(*doc, "rewards")) {
      PvPReward reward;
      reward.type = rewardType(r.text(e, "type", "NONE"));
      reward.count = static_cast<int>(r.real(e, "count", 0, 0, 1e7f));
      arrRewards.push_back(reward);
    }
  } catch (const eng::json::DataError& e) {
    eng::log::warning("UI_PvP: {}", e.what());
    // Drops the rewards read before the fault, so no partial track is shown. Fees and picture
    // names already stored by then stay.
    arrRewards.clear();
  }
  // Runs after a fault too, so the icons always match the rewards in number. The minimum of 1
  // keeps the costume index from falling to -1 when no costume pictures are listed.
  UI_PvP_Reward_Icon icon;
  icon.costumeCount = std::max(1, static_cast<int>(arrSprite_Icon_Costume.size()));
  arrIcons.assign(arrRewards.size(), icon);
}

void UI_PvP::Show() {
  // Must come before Initialize, which works from this field, whereas SetIcons reads the stored
  // rating itself.
  score = prefsOf(world()).get(core::keys::PvPScore);
  SetIcons();
  Initialize();
}

void UI_PvP::Initialize() {
  text_Score.setText(eng::format("{0}", score));
  // Whole trophies reached: a rating of 1250 gives tier 2.
  tier = score / kTrophyStep;
  const UIManager* u = UIManager::instance();
  const int maxScore = u ? u->ui_PvP.maxScore : core::GameManager::kPvPMaxScore;
  // The clamp matters at the top end, since SetPvPScore lets a rating run up to 600 past maxScore.
  gaugeFill = std::clamp(static_cast<float>(score) / static_cast<float>(maxScore), 0.0f, 1.0f);
  // Negative, so the strip slides left as the rating grows: a fill of 0.5 gives -5397.5.
  guageX = -kGuageLength * gaugeFill;
  SetStartButton();
  ApplyWidgets();
}

void UI_PvP::SetStartButton() {
  UIManager* u = UIManager::instance();
  const int price = u ? u->PvPPrice() : 0;
  // Stored as the amount the start sequence subtracts; Click_PvP works it out afresh before
  // starting.
  if (u) u->ui_PvP.price = price;
  core::GameManager* gm = core::GameManager::instance();
  // Without a GameManager there is no balance to compare, so the button stays unusable.
  startUsable = gm && gm->skullCount() >= price;
  text_Price.setText(eng::format("{0}", price));
  if (u) {
    if (eng::GameObject* o = u->uiObject("button_PvP_Start"))
      if (auto* button = o->getComponent<eng::ui::Button>()) button->setInteractable(startUsable);
    for (const auto& [name, label] :
         {std::pair<const char*, const core::TextLabel*>{"text_PvP_Price", &text_Price},
          {"text_PvP_Score", &text_Score}})
      if (eng::GameObject* o = u->uiObject(name))
        if (auto* widget = o->getComponent<eng::ui::Label>()) widget->setText(label->text());
  }
}

void UI_PvP::SetIcons() {
  const core::Prefs prefs = prefsOf(world());
  const int stored = prefs.get(core::keys::PvPScore);
  for (std::size_t i = 0; i < arrIcons.size() && i < arrRewards.size(); ++i) {
    // Icon 0 stands at 100 and icon 5 at 600. Click_Reward must use the same formula, because the
    // claim mark is stored under this rating.
    const int r = kStep * static_cast<int>(i + 1);
    arrIcons[i].Set(r, arrRewards[i].type, arrRewards[i].count,
                    prefs.get(core::keys::PvP_Reward(r)), stored);
  }
  ApplyWidgets();
}

void UI_PvP::Click_ShowLeaderboard() {
  core::GameManager* gm = core::GameManager::instance();
  core::GamesService* service = gm ? gm->gamesService() : nullptr;
  if (!service) {
    eng::log::debug("UI_PvP: no games service; no leaderboard");
    return;
  }
  const std::string board = gm->leaderboardId;
  if (!service->IsSignedIn()) {
    // The sign-in answer may come after the manager is gone, so the callback holds a handle and
    // looks up both manager and service again. The board id is captured by value for the same
    // reason.
    const eng::Handle<core::GameManager> owner = gm;
    service->Authenticate([owner, board](bool success) {
      if (!success) return;
      if (core::GameManager* g = owner.get())
        if (core::GamesService* s = g->gamesService()) s->ShowLeaderboardUI(board);
    });
  }
  service->ShowLeaderboardUI(board);
}

std::string UI_PvP::BoxMessage(std::string text, int count) {
  if (count <= 1) return text;
  std::string out;
  const std::string n = std::to_string(count);
  // Walks the original text, so digits just put in are not replaced again: a count of 11 turns "1
  // box" into "11 box".
  for (const char c : text)
    out += c == '1' ? n : std::string(1, c);
  return out;
}

void UI_PvP::Click_Reward(int num) {
  // Also covers an empty track, where no index is valid.
  if (num < 0 || static_cast<std::size_t>(num) >= arrRewards.size()) return;
  const core::Prefs prefs = prefsOf(world());
  const int r = kStep * num + kStep;
  // The icon's own rule, checked again: a stale button pays nothing.
  if (prefs.get(core::keys::PvP_Reward(r)) || prefs.get(core::keys::PvPScore) < r) return;
  // Set before anything is granted, so a repeated click during the pay-out stops at the check
  // above.
  prefs.set(core::keys::PvP_Reward(r), true);
  const PvPReward reward = arrRewards[static_cast<std::size_t>(num)];
  core::GameManager* gm = core::GameManager::instance();
  UIManager* u = UIManager::instance();
  auto* quests = core::findInterface<core::QuestCounters>(world());
  core::JsonManager* texts = core::JsonManager::instance();
  const auto count = [&](core::QUEST_LIST deed, int n) {
    if (quests) quests->AddCount(deed, n);
  };
  switch (reward.type) {
    case core::REWARD_TYPE::NORMAL_SKULL:
      if (gm) gm->AddSkull(reward.count);
      if (u) u->ShowGoldSkullEffect(core::MONEY::SKULL, reward.count);
      // Has to follow AddSkull: the entry fee is paid in these skulls, so the larger balance can
      // make the play button usable.
      SetStartButton();
      count(core::QUEST_LIST::COLLECT_SKULL, reward.count);
      break;
    case core::REWARD_TYPE::GOLD_SKULL:
      if (gm) gm->AddGoldSkull(reward.count);
      if (u) u->ShowGoldSkullEffect(core::MONEY::GOLDSKULL, reward.count);
      count(core::QUEST_LIST::GET_GOLDSKULL, reward.count);
      break;
    case core::REWARD_TYPE::SOUL:
      if (gm) gm->AddSoul(reward.count);
      if (u) u->ShowGoldSkullEffect(core::MONEY::SOUL, reward.count);
      break;
    case core::REWARD_TYPE::SHIELD:
    case core::REWARD_TYPE::ARMOR: {
      const bool shieldBox = reward.type == core::REWARD_TYPE::SHIELD;
      // Chests are added one call at a time, so a count of 3 makes three calls, while the message
      // and the quest count below cover them together.
      if (core::InventoryManager* inventory = core::InventoryManager::instance())
        for (int i = 0; i < reward.count; ++i)
          inventory->AddChest(shieldBox ? -1 : -2, true);
      const std::string text =
          texts ? texts->GetLanguageText(shieldBox ? core::lang::Key("FLOOR_REWARD_SHIELD_MESSAGE")
                                                   : core::lang::Key("FLOOR_REWARD_ARMOR_MESSAGE"))
                : std::string();
      lastMessage = BoxMessage(text, reward.count);
      if (u) u->ShowPopupMessage(lastMessage);
      count(shieldBox ? core::QUEST_LIST::GET_SHIELD : core::QUEST_LIST::GET_ARMOR, reward.count);
      break;
    }
    case core::REWARD_TYPE::COSTUME:
      isRewardPopupShown = true;
      // Six icons lead up to each trophy: num 5 (600) gives 0 and num 11 (1200) gives 1, the same
      // numbers Set uses for the costume picture.
      rewardPopupTrophy = num / 6;
      if (core::SoundManager* s = core::SoundManager::instance())
        s->Play("ui_reward_legendary_hell_item");
      break;
    default:
      break;
  }
  // Reads the new claim mark back, so the icon turns checked and stops being tappable. It also
  // ends in ApplyWidgets, which brings the trophy popup's state to the screen.
  SetIcons();
}

}  // namespace ui
