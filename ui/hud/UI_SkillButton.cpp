/*
 * Shows the charge of one skill slot and passes clicks on it to the player. Build creates the
 * child pictures, hooks the click and the game start events, then calls Initialize, which sets the
 * empty state from the equipped item's grade. After that SetBubbleAndGage brings in new charge
 * values, and bubbleCount keeps the last count so that SetEnable can refuse to enable an empty
 * slot. The pictures are held by handle and checked before use.
 */
#include "ui/hud/UI_SkillButton.h"

#include "core/GameManager.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/Armor.h"
#include "core/items/Shield.h"
#include "core/items/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "hero/PlayerController.h"

namespace ui {
namespace {

// Gauge rings inside each other, the first outermost, each its own colour.
constexpr eng::Color kGageColors[3] = {
    {0.44f, 0.89f, 1, 1}, {1, 0.79f, 0.24f, 1}, {1, 0.29f, 0.43f, 1}};

// Gives 0 both for a missing inventory and for an empty slot, so Initialize treats them like an
// item of grade 0: no bubbles and the lock shown.
int gradeOf(UI_SkillButton::SKILLBUTTON type, const eng::World& world) {
  core::InventoryManager* inventory = world.findComponent<core::InventoryManager>();
  if (!inventory) return 0;
  const core::Item* item = nullptr;
  switch (type) {
    case UI_SkillButton::SKILLBUTTON::DASH:
      item = inventory->equipedArmor();
      break;
    case UI_SkillButton::SKILLBUTTON::DEFFENSE:
      item = inventory->equipedShield();
      break;
    case UI_SkillButton::SKILLBUTTON::ATTACK:
      item = inventory->equipedWeapon();
      break;
  }
  return item ? static_cast<int>(item->grade) : 0;
}

}  // namespace

void UI_SkillButton::Build() {
  // Filled gauges mark the button as built; a second pass would double the pictures, the click
  // listener and the event subscriptions.
  if (!gages_.empty()) return;
  eng::World& w = world();
  for (int i = 0; i < 3; ++i) {
    eng::GameObject& o = w.createObject(eng::format("arrImage_Gage[{0}]", i), &gameObject());
    // The insets are 6, 16 and 26, which puts each ring inside the one before.
    eng::ui::rectOf(o).stretch(static_cast<float>(6 + 10 * i));
    auto& image = o.addComponent<eng::ui::Image>(eng::Sprite("button_round"));
    image.setType(eng::ui::Image::Type::Filled);
    image.setFillMethod(eng::ui::Image::FillMethod::Radial360);
    image.setFillOrigin(2);
    image.setColor(kGageColors[i]);
    // The picture lies over the button, so it must not catch the pointer itself.
    image.setRaycastTarget(false);
    image.setFillAmount(0);
    gages_.push_back(&image);
  }
  for (int i = 0; i < kBubbles; ++i) {
    eng::GameObject& o = w.createObject(eng::format("arrImage_Bubble[{0}]", i), &gameObject());
    // Centres the row of five on the middle one: the x offsets are -48, -24, 0, 24 and 48.
    eng::ui::rectOf(o).place({0.5f, 0}, {static_cast<float>(i - 2) * 24, -4}, {22, 22});
    auto& image = o.addComponent<eng::ui::Image>(eng::Sprite("bubble_empty"));
    image.setRaycastTarget(false);
    bubbles_.push_back(&image);
  }
  eng::GameObject& lock = w.createObject("obj_Lock", &gameObject());
  eng::ui::rectOf(lock).place({0.5f, 0.5f}, {0, 0}, {56, 56});
  lock.addComponent<eng::ui::Image>(eng::Sprite("lock")).setRaycastTarget(false);
  lock_ = &lock;
  if (eng::ui::Button* b = button()) b->onClick().addListener(*this, [this] { cast(); });
  // Before any other component starts, so the reset comes first at every game start.
  if (core::GameManager* gm = core::GameManager::instance()) {
    gm->event_GameStart.add(*this, [this] { Initialize(); });
    gm->event_PvPGameStart.add(*this, [this] { Initialize(); });
  }
  // Needs the pictures made above, and gives the button a valid state even when there is no game
  // manager to send a start event.
  Initialize();
}

eng::ui::Button* UI_SkillButton::button() const {
  return gameObject().getComponent<eng::ui::Button>();
}

// Null for an index out of range. The cast holds because Build puts nothing but Image components
// into both lists; keep it so when adding to them.
eng::ui::Image* UI_SkillButton::image(const std::vector<eng::Handle<eng::Component>>& list,
                                      int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
  return static_cast<eng::ui::Image*>(list[static_cast<std::size_t>(i)].get());
}

void UI_SkillButton::Initialize() {
  bubbleCount = 0;
  if (eng::ui::Button* b = button()) b->setInteractable(false);
  for (int i = 0; i < 3; ++i)
    if (eng::ui::Image* g = image(gages_, i)) g->setFillAmount(0);
  const int grade = gradeOf(type, world());
  for (int i = 0; i < kBubbles; ++i) {
    eng::ui::Image* b = image(bubbles_, i);
    if (!b) continue;
    b->setSprite(eng::Sprite("bubble_empty"));
    // Grade 3 shows bubbles 0 to 2 and hides 3 and 4; a grade above kBubbles shows all five. Later
    // charge updates change only the sprites, so this choice lasts until the next Initialize.
    b->setEnabled(i < grade);
  }
  if (eng::GameObject* lock = lock_.get()) lock->setActive(grade == 0);
}

// Takes the number of full charges and the fill, 0 to 1, of the one in progress. It sets
// interactable from the count alone, so it overrides an earlier SetEnable(false); a caller that
// wants the button off must call SetEnable again afterwards.
void UI_SkillButton::SetBubbleAndGage(int count, float g) {
  bubbleCount = count;
  for (int i = 0; i < kBubbles; ++i)
    if (eng::ui::Image* b = image(bubbles_, i))
      b->setSprite(eng::Sprite(i < count ? "bubble_full" : "bubble_empty"));
  auto set = [this](int i, float v) {
    if (eng::ui::Image* img = image(gages_, i)) img->setFillAmount(v);
  };
  // For counts 0 to 2 the ring with that index takes g: count 1 with g 0.4 fills ring 0 and puts
  // ring 1 at 0.4. From 3 on g is ignored. A ring that a branch does not set keeps its former
  // fill.
  if (count <= 0) {
    set(0, g), set(1, 0), set(2, 0);
  } else if (count == 1) {
    set(0, 1), set(1, g);
  } else if (count == 2) {
    set(0, 0), set(1, 1), set(2, g);
  } else {
    set(2, 1);
  }
  if (eng::ui::Button* b = button()) b->setInteractable(count > 0);
}

void UI_SkillButton::SetEnable(bool enable) {
  if (eng::ui::Button* b = button()) b->setInteractable(enable && bubbleCount > 0);
}

void UI_SkillButton::Charge() {
  eng::log::debug("{}: ani_Charge trigger \"Charge\"", gameObject().name());
}

bool UI_SkillButton::interactable() const {
  const eng::ui::Button* b = button();
  return b && b->interactable();
}

float UI_SkillButton::gage(int index) const {
  const eng::ui::Image* g = image(gages_, index);
  return g ? g->fillAmount() : 0;
}

bool UI_SkillButton::bubbleShown(int index) const {
  const eng::ui::Image* b = image(bubbles_, index);
  return b && b->enabled();
}

// Judged by the sprite name that SetBubbleAndGage sets, whether or not the bubble is shown, so a
// hidden bubble can count as full.
bool UI_SkillButton::bubbleFull(int index) const {
  const eng::ui::Image* b = image(bubbles_, index);
  return b && b->sprite().name == "bubble_full";
}

bool UI_SkillButton::lockShown() const {
  const eng::GameObject* lock = lock_.get();
  return lock && lock->activeSelf();
}

// Spends no charge here: bubbleCount and the pictures stay as they are until SetBubbleAndGage or
// Initialize is called.
void UI_SkillButton::cast() {
  hero::PlayerController* hero = world().findComponent<hero::PlayerController>();
  if (!hero) return;
  switch (type) {
    case SKILLBUTTON::DASH:
      hero->Click_DashSkill();
      break;
    case SKILLBUTTON::DEFFENSE:
      hero->Click_DeffenseSkill();
      break;
    case SKILLBUTTON::ATTACK:
      hero->Click_AttackSkill();
      break;
  }
}

}  // namespace ui
