/*
 * Runs the talent panel: its slots, the info area, two pages on a sliding strip and the draw that
 * spends a key. Switching the panel on calls Initialize, which refreshes the slots from
 * TalentManager and shows the selected talent again through Click_TalentButton. A draw goes from
 * Click_Gotcha, which picks the result, to the Draw sequence, which books it, plays the roulette
 * towards it, refreshes the panel and opens the popup. getNum holds the talent on display and is
 * negative while there is none; obj_BlockInput holds off swipes while a draw is shown.
 */
#include "ui/talent/UI_Talent.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/SoundManager.h"
#include "core/Talent.h"
#include "core/talents/TalentManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"

namespace ui {
namespace {

// The strip's resting height: Initialize sets it outright, PageMove eases back to it.
constexpr float kStripY = -12.25f;
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};

core::TALENT asTalent(int n) {
  return static_cast<core::TALENT>(n);
}

// Refreshes the panel whenever its object is switched on.
class TalentPanelSwitch : public eng::Component {
 public:
  explicit TalentPanelSwitch(UI_Talent& owner) : owner_(&owner) {}

 protected:
  // The refresh hangs on activation, so levels and keys changed elsewhere show up when the panel
  // opens again.
  void onEnable() override {
    if (UI_Talent* t = owner_.get()) t->Initialize();
  }

 private:
  eng::Handle<UI_Talent> owner_;
};

}  // namespace

// --- Slot ---------------------------------------------------------------------------------------

void UI_Talent_Slot::Initialize() {
  UI_Talent* panel = panel_.get();
  const core::TalentManager* tm = core::TalentManager::instance();
  if (!panel || !tm) return;
  const BuiltLayout& l = panel->layout();
  const int level = tm->GetLevel(asTalent(talent));
  const bool max = tm->IsMaxLevel(asTalent(talent));
  eng::ui::Button* button = l.button(eng::format("slot_Talent_{0}", talent));
  eng::ui::Image* icon = l.image(eng::format("image_SlotIcon_{0}", talent));
  eng::ui::Label* text = l.label(eng::format("text_SlotLevel_{0}", talent));
  // The button and icon get their learned look first and the level 0 branch below overrides it, so
  // a slot that has just gained its first level loses the question mark and becomes clickable.
  if (button) button->setInteractable(true);
  if (icon) {
    icon->setSprite(eng::Sprite(tm->GetIcon(asTalent(talent))));
    icon->setColor(eng::Color::white());
  }
  eng::GameObject* maxFrame = l.object(eng::format("image_SlotMax_{0}", talent));
  if (level <= 0) {
    if (text) text->setText("");
    if (icon) icon->setSprite(eng::Sprite(sprite_Question));
    if (button) button->setInteractable(false);
    if (maxFrame) maxFrame->setActive(false);
  } else if (max) {
    if (maxFrame) maxFrame->setActive(true);
    if (text) text->setText("Lv.MAX");
  } else {
    if (maxFrame) maxFrame->setActive(false);
    if (text) text->setText(eng::format("Lv.{0}", level));
  }
}

void UI_Talent_Slot::Select() {
  // The flag changes at once while the frame fades over several frames; selectOnly and Draw test
  // the flag and need not wait for the fade.
  selected_ = true;
  // An unfinished fade out has to stop first, or it would go on writing the alpha and switch the
  // frame off at its end.
  stopSequence(crt_SelectFrame);
  crt_SelectFrame = startSequence(Fade(true));
}

void UI_Talent_Slot::Deselect() {
  selected_ = false;
  stopSequence(crt_SelectFrame);
  crt_SelectFrame = startSequence(Fade(false));
}

eng::Sequence UI_Talent_Slot::Fade(bool in) {
  UI_Talent* panel = panel_.get();
  if (!panel) co_return;
  eng::GameObject* frame = panel->layout().object(eng::format("image_SlotSelect_{0}", talent));
  if (!frame) co_return;
  auto* image = frame->getComponent<eng::ui::Image>();
  if (in) frame->setActive(true);
  float elapsed = 0;
  while (elapsed < kFade) {
    const float t = std::clamp(elapsed / kFade, 0.0f, 1.0f);
    if (image) image->setColor(image->color().withAlpha(in ? t : 1 - t));
    co_await eng::wait::nextFrame();
    elapsed += world().time().deltaTime;
  }
  // The last alpha written in the loop falls short of the end value, so it is set here; a frame
  // fading out is switched off only after that.
  if (image) image->setColor(image->color().withAlpha(in ? 1.0f : 0.0f));
  if (!in) frame->setActive(false);
}

// --- Panel --------------------------------------------------------------------------------------

void UI_Talent::onBuilt(const LayoutDef& def) {
  (void)def;
  for (int i = 0; i < kTalentSlots; ++i) {
    eng::GameObject* slot = layout().object(eng::format("slot_Talent_{0}", i));
    // A layout without this slot is tolerated: the code that walks or indexes the array tests the
    // entry first.
    if (!slot) continue;
    arrUI_Talent_Slot[static_cast<std::size_t>(i)] = &slot->addComponent<UI_Talent_Slot>(*this, i);
    if (eng::ui::Button* b = slot->getComponent<eng::ui::Button>())
      b->onClick().addListener(*this, [this, i] { Click_TalentButton(i); });
  }
  auto wire = [this](const char* name, void (UI_Talent::*action)()) {
    if (eng::ui::Button* b = layout().button(name))
      b->onClick().addListener(*this, [this, action] { (this->*action)(); });
  };
  wire("button_Talent_Left", &UI_Talent::Click_LeftButton);
  wire("button_Talent_Right", &UI_Talent::Click_RightButton);
  wire("button_Get", &UI_Talent::Click_Gotcha);
  if (eng::ui::Button* b = layout().button("button_Popup_Close"))
    b->onClick().addListener(*this, [this] {
      if (eng::GameObject* p = layout().object("obj_Popup")) p->setActive(false);
    });
  if (eng::GameObject* panel = layout().object("panel_Talent"))
    panel->addComponent<TalentPanelSwitch>(*this);
}

eng::ui::Label* UI_Talent::label(const std::string& name) const {
  return layout().label(name);
}

std::string UI_Talent::text(const char* key) const {
  core::JsonManager* json = core::JsonManager::instance();
  // Without the manager the key itself stands in for the text.
  return json ? json->GetLanguageText(core::lang::DataKey{key}) : std::string(key);
}

void UI_Talent::play(const char* clip) {
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play(clip);
}

std::string UI_Talent::levelText(int n) const {
  const core::TalentManager* tm = core::TalentManager::instance();
  if (!tm) return {};
  if (tm->IsMaxLevel(asTalent(n))) return "Lv.MAX";
  return eng::format("Lv.{0}", tm->GetLevel(asTalent(n)));
}

TalentStates UI_Talent::states() const {
  TalentStates s{};
  const core::TalentManager* tm = core::TalentManager::instance();
  // Without the manager every entry stays at level 0, which DrawTalent would take for the first
  // draw; Click_Gotcha therefore tests the manager before it asks.
  if (!tm) return s;
  for (int i = 0; i < kTalentSlots; ++i) {
    auto& t = s[static_cast<std::size_t>(i)];
    t.level = tm->GetLevel(asTalent(i));
    t.maxLevel = tm->GetMaxLevel(asTalent(i));
    t.weight = tm->ball(i);
  }
  return s;
}

float UI_Talent::stripX() const {
  eng::GameObject* strip = layout().object("rt_content");
  // A missing strip reads as 0, which Draw takes for the left page.
  return strip ? eng::ui::rectOf(*strip).anchoredPosition().x : 0;
}

void UI_Talent::Initialize() {
  for (UI_Talent_Slot* slot : arrUI_Talent_Slot)
    if (slot) slot->Initialize();
  const core::TalentManager* tm = core::TalentManager::instance();
  if (getNum < 0 && tm) {
    // Click_TalentButton sets getNum, which ends the loop, so the lowest-numbered talent with a
    // level is selected. With none learned getNum stays negative and obj_NoTalent shows below.
    for (int i = 0; i < kTalentSlots && getNum < 0; ++i)
      if (tm->GetLevel(asTalent(i)) > 0) Click_TalentButton(i);
  } else if (getNum >= 0) {
    // Selecting it again rereads its level and value, which a draw may have changed.
    Click_TalentButton(getNum);
  }
  if (eng::GameObject* o = layout().object("obj_Info")) o->setActive(getNum >= 0);
  if (eng::GameObject* o = layout().object("obj_NoTalent")) o->setActive(getNum < 0);
  core::GameManager* gm = core::GameManager::instance();
  const int keys = gm ? gm->key() : 0;
  if (eng::ui::Button* b = layout().button("button_Get")) b->setInteractable(keys > 0);
  if (eng::ui::Label* l = label("text_Get")) l->setText(std::to_string(keys));
  if (eng::GameObject* strip = layout().object("rt_content"))
    eng::ui::rectOf(*strip).setAnchoredPosition(
        {TalentPageX(world().device().screenWidth, false), kStripY});
}

// The chosen slot restarts its fade even if it is already selected. The others fade out only if
// selected, since a fade out starts from full alpha.
void UI_Talent::selectOnly(int n) {
  for (UI_Talent_Slot* slot : arrUI_Talent_Slot) {
    if (!slot) continue;
    if (slot->talent == n)
      slot->Select();
    else if (slot->isSelected())
      slot->Deselect();
  }
}

void UI_Talent::Click_TalentButton(int slotNum) {
  const core::TalentManager* tm = core::TalentManager::instance();
  // A rejected number returns before getNum changes, so the panel keeps its last valid talent.
  if (!tm || slotNum < 0 || slotNum >= kTalentSlots) return;
  getNum = slotNum;
  if (eng::ui::Image* icon = layout().image("image_Icon"))
    icon->setSprite(eng::Sprite(tm->GetIcon(asTalent(slotNum))));
  if (eng::ui::Label* l = label("text_InfoName")) l->setText(tm->GetName(slotNum));
  if (eng::ui::Label* l = label("text_InfoLevel")) l->setText(levelText(slotNum));
  if (eng::ui::Label* l = label("text_InfoValue"))
    l->setText(eng::format("{0}%", TalentPercent(tm->GetValue(asTalent(slotNum)))));
  if (eng::ui::Label* l = label("text_InfoType"))
    l->setText(text(slotNum <= 8 ? "TALENT_TYPE_ATTACK" : "TALENT_TYPE_UTILITY"));
  if (eng::ui::Label* l = label("text_InfoDiscription")) l->setText(tm->GetDiscription(slotNum));
  selectOnly(slotNum);
}

void UI_Talent::Click_LeftButton() {
  movePage(false);
}
void UI_Talent::Click_RightButton() {
  movePage(true);
}

void UI_Talent::movePage(bool right) {
  // Only one move may drive the strip; the new one starts from wherever the old one left it.
  stopSequence(move_);
  // Dot 0 belongs to the left page and dot 1 to the right: with right true, i = 0 gives false ==
  // true, so dot 0 turns grey and dot 1 white.
  for (int i = 0; i < 2; ++i)
    if (eng::ui::Image* dot = layout().image(eng::format("arrImage_Page[{0}]", i)))
      dot->setColor((i == 1) == right ? eng::Color::white() : kGrey);
  move_ = startSequence(PageMove(TalentPageX(world().device().screenWidth, right)));
}

eng::Sequence UI_Talent::PageMove(float targetX) {
  eng::GameObject* strip = layout().object("rt_content");
  if (!strip) co_return;
  float elapsed = 0;
  // At 60 frames a second, one second leaves about 0.02% of the way, less than a pixel.
  while (elapsed < 1.0f) {
    auto& rect = eng::ui::rectOf(*strip);
    const eng::Vec2 p = rect.anchoredPosition();
    // Each frame covers deltaTime x 8 of the distance left, about 0.13 at 1/60 s, so the strip
    // slows as it nears the target. The clamp keeps a frame longer than 0.125 s from overshooting.
    const float k = std::clamp(world().time().deltaTime * 8, 0.0f, 1.0f);
    rect.setAnchoredPosition({p.x + (targetX - p.x) * k, p.y + (kStripY - p.y) * k});
    co_await eng::wait::nextFrame();
    elapsed += world().time().deltaTime;
  }
}

void UI_Talent::onUpdate() {
  const eng::GameObject* panel = layout().object("panel_Talent");
  const eng::GameObject* block = layout().object("obj_BlockInput");
  if (!panel || !panel->activeInHierarchy() || (block && block->activeInHierarchy())) return;
  const eng::Input* input = world().service<eng::Input>();
  if (!input) return;
  if (const std::optional<bool> right =
          swipe.Update(input->pointerDown(), input->pointerUp(), input->pointerPosition()))
    movePage(*right);
}

void UI_Talent::Click_Gotcha() {
  // onUpdate skips the swipe while obj_BlockInput is up, so a release during the show would go
  // unseen; ending the swipe here keeps an old press from turning pages afterwards.
  swipe.End();
  // A press that arrives while a draw runs, or without a key, draws nothing.
  core::GameManager* gm = core::GameManager::instance();
  core::TalentManager* tm = core::TalentManager::instance();
  if (!gm || !tm || gm->key() <= 0 || isRunning(draw_)) return;
  eng::Random& random = world().random();
  const float v = random.value();
  const std::optional<int> n = DrawTalent(states(), tm->totalBall(), v, random);
  if (!n) return;  // the walk ended without a pick: the key stays
  stopSequence(draw_);
  draw_ = startSequence(Draw(*n));
}

eng::Sequence UI_Talent::Draw(int n) {
  eng::GameObject* block = layout().object("obj_BlockInput");
  if (block) block->setActive(true);
  for (UI_Talent_Slot* slot : arrUI_Talent_Slot)
    if (slot && slot->isSelected()) slot->Deselect();
  float delay = 0.05f;
  const bool rightPage = n > 8;
  // Taken before the level-up, so n still counts as open when this very draw brings it to its
  // maximum.
  const TalentStates before = states();
  int open = 0;
  for (const int i : PageOf(n))
    if (!before[static_cast<std::size_t>(i)].isMax()) ++open;
  // With n alone open there is nothing to alternate with, so the roulette and its feint are left
  // out.
  const bool roulette = open > 1;
  // The key and the level go first: closing the game during the show loses neither.
  core::GameManager* gm = core::GameManager::instance();
  core::TalentManager* tm = core::TalentManager::instance();
  if (gm) gm->setKey(gm->key() - 1);
  if (tm) tm->TalentLevelUp(n);
  // The strip rests between 0 and 200 for the left page and between -1042 and -1242 for the right,
  // so -500 tells them apart. The test holds when n is on the other page: x = 0 with n = 12 gives
  // true == true and turns, with n = 3 true == false and stays.
  if ((stripX() > -500) == rightPage) {
    movePage(rightPage);
    co_await eng::wait::seconds(0.5f);
  }
  eng::Random& random = world().random();
  int previous = -1;
  // Moves the light from slot to slot; previous is -1 until the first pick, and the picks read it
  // to avoid lighting the same slot twice running.
  auto light = [this, &previous](int pick) {
    if (previous >= 0 && arrUI_Talent_Slot[static_cast<std::size_t>(previous)])
      arrUI_Talent_Slot[static_cast<std::size_t>(previous)]->Deselect();
    if (UI_Talent_Slot* s = arrUI_Talent_Slot[static_cast<std::size_t>(pick)]) s->Select();
    play("named_artillery_timer");
    previous = pick;
  };
  if (roulette) {
    for (int count = 0; count < kRouletteSteps; ++count) {
      // These states already include the level-up; RoulettePick lets n through even at its
      // maximum.
      light(RoulettePick(states(), n, previous, random));
      // The first 20 waits are 0.05 s. From then on the increments add up, 0.075 s at count 20,
      // 0.11 s at 21 and 0.155 s at 22, so the light slows down.
      if (count >= 20) delay += 0.025f + 0.1f * std::clamp((count - 20) / 10.0f, 0.0f, 1.0f);
      co_await eng::wait::seconds(delay);
    }
    // By chance the light rests for a second on a talent other than n, as if that were the result.
    if (random.value() < kFeintChance)
      if (const std::optional<int> feint = FeintPick(states(), n, previous, random)) {
        light(*feint);
        co_await eng::wait::seconds(1);
      }
  }
  // The result was fixed before the show, so the light ends on n wherever the roulette stopped. If
  // it is there already, it is deselected and selected again, which restarts the fade.
  light(n);
  // Set before Initialize, which then selects n and fills the info area with its new level.
  getNum = n;
  co_await eng::wait::seconds(1);
  Initialize();
  if (block) block->setActive(false);
  showPopup(n);
}

void UI_Talent::showPopup(int n) {
  const core::TalentManager* tm = core::TalentManager::instance();
  if (!tm) return;
  const bool utility = n > 8;
  if (eng::ui::Image* i = layout().image("image_Popup_Category"))
    i->setSprite(eng::Sprite(arrSprite_Category[utility ? 1 : 0]));
  if (eng::ui::Label* l = label("text_CategoryName"))
    l->setText(text(utility ? "TALENT_TYPE_UTILITY" : "TALENT_TYPE_ATTACK"));
  if (eng::ui::Image* i = layout().image("sr_Popup_Icon"))
    i->setSprite(eng::Sprite(tm->GetIcon(asTalent(n))));
  if (eng::ui::Label* l = label("text_TalentName")) l->setText(tm->GetName(n));
  if (eng::ui::Label* l = label("text_TalentLevel")) l->setText(levelText(n));
  if (eng::ui::Label* l = label("text_TalentDiscription")) l->setText(tm->GetDiscription(n));
  // The last three talents of each page, 6 to 8 and 15 to 17, get the second glow colour and a
  // sound of their own; the first draw ever lands on one of 6 to 8.
  const bool rare = (n >= 6 && n <= 8) || n >= 15;
  if (eng::ui::Image* glow = layout().image("obj_Particle"))
    glow->setColor(arrColor_ParticleColor[rare ? 1 : 0].withAlpha(0.5f));
  if (eng::GameObject* popup = layout().object("obj_Popup")) popup->setActive(true);
  play(rare ? "ui_reward_legendary_hell_item" : "ui_inventory_dice_bighit");
}

}  // namespace ui
