/*
 * Runs the chest panel. Enabling it starts a sequence that builds the row from the inventory's
 * codes; a click or a long press then opens the front chest until it has nothing more to give, and
 * the row moves up. ShowItem writes a reward into card_, the gauge sequences go on changing it,
 * and applyWidgets copies it to the widgets once a frame. listChestReward and listGrade run in
 * parallel and must change together. Disabling the panel clears the chests and restores the game
 * speed.
 */
#include "ui/chest/UI_Chest.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/JsonManager.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/Armor.h"
#include "core/items/Card.h"
#include "core/items/Shield.h"
#include "core/items/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "hero/FighterLooks.h"
#include "ui/UIManager.h"
#include "ui/chest/ChestLookView.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/SpotAxes.h"

namespace ui {

namespace {

// Indexed by grade, both for a card's text and for its frame, so the order must follow the grade
// values.
constexpr eng::Color kDefaultGradeColors[core::kItemGradeCount] = {
    {0.0f, 0.53f, 1.0f},  {0.65f, 0.0f, 1.0f},  {1.0f, 0.52f, 0.0f},
    {0.91f, 0.06f, 0.0f}, {0.09f, 0.74f, 0.0f}, {1.0f, 0.97f, 0.83f}};

// Tints of the chest looks: floor chests by tower, then the boxes.
constexpr eng::Color kTowerTints[] = {{0.80f, 0.62f, 0.42f},
                                      {0.62f, 0.78f, 0.95f},
                                      {0.70f, 0.95f, 0.62f},
                                      {0.95f, 0.60f, 0.60f},
                                      {0.85f, 0.70f, 1.00f}};
constexpr eng::Color kHighTint{1.0f, 0.85f, 0.35f};
constexpr eng::Color kBossTint{0.95f, 0.35f, 0.30f};
constexpr eng::Color kWeaponBoxTint{0.75f, 0.75f, 0.80f};
constexpr eng::Color kHighWeaponBoxTint{1.0f, 0.75f, 0.20f};
constexpr eng::Color kShieldBoxTint{0.40f, 0.60f, 1.0f};
constexpr eng::Color kArmorBoxTint{0.65f, 0.45f, 0.95f};

float sqr(float v) {
  return v * v;
}

}  // namespace

// The widgets of the panel, found by name when bound; every one is optional.
struct UI_Chest::Widgets {
  eng::Handle<eng::ui::Button> button_Open, button_Back;
  eng::Handle<eng::ui::Label> text_Error, text_Name, text_Level, text_Devilpower, text_GageStack;
  eng::Handle<eng::GameObject> obj_FastOpen, obj_Get, obj_Reward, obj_Gage, obj_New, obj_LevelUp;
  eng::Handle<eng::ui::Image> sr_Grade, sr_Icon, sr_GageStack;
  eng::Handle<eng::GameObject> ani_Character;
  // One frame picture tinted by the grade's colour.
  std::string sprite_GradeFrame = "panel_light";
};

// The templates stay empty here and are loaded when the first chest is made.
UI_Chest::UI_Chest() : widgets_(std::make_shared<Widgets>()) {}

UI_Chest::UI_Chest(core::ChestTemplates templates)
    : templates_(std::move(templates)), widgets_(std::make_shared<Widgets>()) {}

// Call this before the panel is first enabled. Otherwise openSpot makes a spot of its own, and a
// later bind to the layout's spot would leave the chests already built under the old one.
void UI_Chest::Bind(const BuiltLayout& layout) {
  Widgets& w = *widgets_;
  w.button_Open = layout.button("button_Open");
  w.button_Back = layout.button("button_Chest_Back");
  w.text_Error = layout.label("text_Chest_Error");
  w.text_Name = layout.label("text_Reward_Name");
  w.text_Level = layout.label("text_Reward_Level");
  w.text_Devilpower = layout.label("text_Reward_Devilpower");
  w.text_GageStack = layout.label("text_Reward_GageStack");
  w.obj_FastOpen = layout.object("obj_FastOpen");
  w.obj_Get = layout.object("obj_Chest_Get");
  w.obj_Reward = layout.object("obj_Reward");
  w.obj_Gage = layout.object("obj_Reward_Gage");
  w.obj_New = layout.object("obj_Reward_New");
  w.obj_LevelUp = layout.object("obj_Reward_LevelUp");
  w.sr_Grade = layout.image("image_Reward_Grade");
  w.sr_Icon = layout.image("image_Reward_Icon");
  w.sr_GageStack = layout.image("image_Reward_GageStack");
  w.ani_Character = layout.object("image_Chest_Hero");
  if (eng::GameObject* spot = layout.object("ts_Open")) {
    ts_Open_ = spot;
    // A spot without axes keeps the default directions, and an axis that is given replaces just
    // its own default.
    if (const auto* axes = spot->getComponent<SpotAxes>())
      if (axes->forward) spots.openForward = *axes->forward;
  }
  if (eng::GameObject* spot = layout.object("ts_Standby"))
    if (const auto* axes = spot->getComponent<SpotAxes>()) {
      if (axes->forward) spots.forward = *axes->forward;
      if (axes->right) spots.right = *axes->right;
    }
  if (eng::ui::Button* open = w.button_Open.get())
    open->onClick().addListener(*this, [this] { Click_OpenButton(); });
}

void UI_Chest::onCreate() {
  // Colours set before creation are kept. The tower tints must end up with at least one entry,
  // since makeChest indexes them even for tower 0.
  if (arrColor_Grade.empty())
    arrColor_Grade.assign(std::begin(kDefaultGradeColors), std::end(kDefaultGradeColors));
  if (towerTints.empty()) towerTints.assign(std::begin(kTowerTints), std::end(kTowerTints));
}

// Falls back to a spot made on the panel itself, and remembers it so that later calls and
// clearChests find the same one.
eng::GameObject& UI_Chest::openSpot() {
  if (eng::GameObject* o = ts_Open_.get()) return *o;
  eng::GameObject& o = world().createObject("ts_Open", &gameObject());
  eng::ui::rectOf(o).place({0.5f, 0.5f}, {0, 60}, {10, 10});
  ts_Open_ = &o;
  return o;
}

// --- Set-up --------------------------------------------------------------------------------------

void UI_Chest::onEnable() {
  // The card, the lock and the back button start afresh, so nothing from an earlier visit shows or
  // blocks while the row is built.
  card_ = RewardCard{};
  openTimerLock_ = 0;
  backLocked_ = false;
  setUpDone_ = false;
  stopSequence(setUp_);
  setUp_ = startSequence(SetUp());
}

void UI_Chest::onDisable() {
  // Sequences stop by themselves when the object goes inactive; the speed and the chests are
  // ours to put back.
  releaseSpeed();
  isPressed = false;
  pressTime = 0;
  // The row is not kept while the panel is hidden; onEnable builds it again from the inventory,
  // which is where the list of codes lives.
  clearChests();
  // A strike cut short leaves the figure where it stands between strikes.
  if (eng::GameObject* hero = widgets_->ani_Character.get(); hero && heroRest_) {
    eng::ui::rectOf(*hero).setAnchoredPosition(*heroRest_);
    hero->transform().setLocalRotation(0);
  }
}

eng::Sequence UI_Chest::SetUp() {
  if (UIManager::instance()) {
    if (eng::GameObject* fast = widgets_->obj_FastOpen.get()) fast->setActive(!tutorialRuns());
    if (eng::GameObject* get = widgets_->obj_Get.get()) get->setActive(false);
  }
  core::InventoryManager* inventory = core::InventoryManager::instance();
  // A local list, because the loop below waits between chests and the inventory's own list may
  // change meanwhile.
  const std::vector<int> codes = inventory ? inventory->GetChestList() : std::vector<int>{};
  clearChests();
  SetOpenButton();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // The first chest stands at once and the others follow 0.05 s apart, so four chests take 0.15
    // s.
    if (i > 0) co_await eng::wait::seconds(chest::kSetUpStep);
    // The place comes from the number of chests made so far, not from i, so a skipped code leaves
    // no gap in the row.
    makeChest(codes[i], static_cast<int>(listChestReward.size()));
  }
  setUpDone_ = true;
}

// Picks a look and a tint for the code, creates the object under the opening spot and adds it to
// the end of both lists. A code without a template adds nothing to either.
void UI_Chest::makeChest(int code, int index) {
  const std::optional<chest::TemplateChoice> choice = chest::ChooseTemplate(code);
  if (!choice) {
    eng::log::warning("UI_Chest: chest code {} has no template; it is skipped", code);
    return;
  }
  if (!templates_) templates_ = core::LoadChestTemplates();
  // The pictures and the tints are bounded separately: there are five pictures, while the list of
  // tints may have another length.
  const int tier = chest::BoundedTower(choice->tower, 5);
  // Floor, high and boss chests take their tower's colour, the high and boss ones mixed with
  // their own; the boxes have one look each.
  const eng::Color towerTint = towerTints[static_cast<std::size_t>(
      chest::BoundedTower(choice->tower, static_cast<int>(towerTints.size())))];
  eng::Color tint{1, 1, 1, 1};
  // Stays true for floor, high and boss chests; the box kinds clear it so that their tower doesn't
  // choose the picture.
  bool byTower = true;
  switch (choice->kind) {
    case core::ChestKind::FLOOR:
      tint = towerTint;
      break;
    case core::ChestKind::HIGH:
      tint = towerTint * kHighTint;
      break;
    case core::ChestKind::BOSS:
      tint = towerTint * kBossTint;
      break;
    case core::ChestKind::WEAPON_BOX:
      tint = kWeaponBoxTint;
      byTower = false;
      break;
    case core::ChestKind::HIGH_WEAPON_BOX:
      tint = kHighWeaponBoxTint;
      byTower = false;
      break;
    case core::ChestKind::SHIELD_BOX:
      tint = kShieldBoxTint;
      byTower = false;
      break;
    case core::ChestKind::ARMOR_BOX:
      tint = kArmorBoxTint;
      byTower = false;
      break;
  }
  eng::GameObject& o = world().createObject(eng::format("Chest{0}", index), &openSpot());
  // Picture names count from 1, so tower 2 takes chest_box_T3 and chest_lid_T3. Boxes take T1 and
  // differ by tint alone.
  const int look = byTower ? tier + 1 : 1;
  o.addComponent<chest::ChestLookView>(eng::format("chest_box_T{0}", look),
                                       eng::format("chest_lid_T{0}", look), tint);
  core::ChestReward& reward = o.addComponent<core::ChestReward>(templates_->Of(choice->kind));
  reward.SetChest(code);
  o.transform().setLocalPosition(chest::SpotPosition(spots, index));
  listChestReward.emplace_back(&reward);
  // Pushed right after the chest, so index i means the same chest in both lists.
  listGrade.push_back(code);
  // The front chest draws over the row: farther chests go first.
  for (std::size_t i = listChestReward.size(); i-- > 0;)
    if (core::ChestReward* c = listChestReward[i].get())
      c->gameObject().setParent(&openSpot(), false);
}

// Finds the chests as children of the opening spot, not through the list. With no spot there are
// no objects to destroy and just the lists are emptied.
void UI_Chest::clearChests() {
  if (eng::GameObject* spot = ts_Open_.get())
    for (std::size_t i = 0; i < spot->childCount(); ++i)
      if (eng::GameObject* c = spot->child(i)) world().destroy(*c);
  listChestReward.clear();
  listGrade.clear();
}

eng::GameObject* UI_Chest::chestObject(std::size_t i) const {
  // Null both for an index past the row and for a chest whose object has gone while its handle is
  // still listed.
  if (i >= listChestReward.size()) return nullptr;
  core::ChestReward* c = listChestReward[i].get();
  return c ? &c->gameObject() : nullptr;
}

// --- Open button -------------------------------------------------------------------------------

int UI_Chest::GetChestCount() {
  core::InventoryManager* inventory = core::InventoryManager::instance();
  return inventory ? inventory->GetChestCount() : 0;
}

// Asks the inventory, not the row on screen, so the state can change before the objects do. Call
// it again after chests are used up or the weapon list changes.
void UI_Chest::SetOpenButton() {
  core::InventoryManager* inventory = core::InventoryManager::instance();
  const chest::OpenButtonState state =
      chest::OpenButtonFor(GetChestCount(), inventory && inventory->IsFull());
  openEnabled_ = state.enabled;
  errorText_ = state.errorKey.empty() ? std::string() : text(state.errorKey);
}

// One step of opening, run by the button and, during a long press, by onUpdate in each frame. If
// the front chest's Open returns true, the chest stays and the strike, the lock and the shake
// start. If it returns false, the chest is destroyed and the row closes up.
void UI_Chest::Click_OpenButton() {
  if (!openButtonInteractable()) return;
  // A chest destroyed behind our back no longer counts.
  while (!listChestReward.empty() && !listChestReward.front().get()) {
    listChestReward.erase(listChestReward.begin());
    listGrade.erase(listGrade.begin());
  }
  if (listChestReward.empty()) return;
  // Set before the chest is touched and cleared when Open returns false, so the back button stays
  // locked from a chest's first reward until it is finished.
  backLocked_ = true;
  core::ChestReward& front = *listChestReward.front().get();
  if (front.Open()) {
    core::InventoryManager* inventory = core::InventoryManager::instance();
    const core::Weapon* weapon = inventory ? inventory->equipedWeapon() : nullptr;
    // With no weapon equipped, or no inventory, the figure strikes as with a sword.
    heroTrigger_ = hero::AttackTrigger(weapon ? weapon->weapon_type : core::WEAPON_TYPE::SWORD);
    stopSequence(strike_);
    strike_ = startSequence(Strike());
    // Read after Open, because ShowItem replaces this time with the one for the reward it shows;
    // read earlier, it would still be the previous reward's.
    openTimerLock_ = openButtonDisableTime;
    stopSequence(shake_);
    shake_ = startSequence(Shake());
    return;
  }
  // front refers to the object being destroyed, so it must not be used after this line.
  world().destroy(front.gameObject());
  listChestReward.erase(listChestReward.begin());
  listGrade.erase(listGrade.begin());
  // Runs after the erase, when the chest that had index 1 has become index 0 and so heads for the
  // opening spot.
  MoveBox();
  backLocked_ = false;
  SetOpenButton();
}

// Sends the chests to the spots of their present indexes. A dead handle is passed over but still
// takes up its place.
void UI_Chest::MoveBox() {
  for (std::size_t i = 0; i < listChestReward.size(); ++i)
    if (core::ChestReward* c = listChestReward[i].get())
      c->Move(chest::SpotPosition(spots, static_cast<int>(i)));
}

eng::Sequence UI_Chest::Strike() {
  eng::GameObject* hero = widgets_->ani_Character.get();
  if (!hero) co_return;
  eng::ui::RectTransform& rt = eng::ui::rectOf(*hero);
  // Taken once, at the first strike. A strike that replaces a running one starts with the figure
  // displaced, and reading the position again would make it creep toward the chest.
  if (!heroRest_) heroRest_ = rt.anchoredPosition();
  const eng::Vec2 rest = *heroRest_;
  // A lunge toward the chest and back, the figure leaning into the blow; spears thrust
  // straighter, claws lean further.
  const float lean = heroTrigger_ == "Attack_Spear"  ? -6.0f
                     : heroTrigger_ == "Attack_Claw" ? -24.0f
                                                     : -15.0f;
  for (float t = 0; t < chest::kStrikeSeconds; t += time().deltaTime) {
    // Goes 0, 1, 0 over the strike: at 0.15 s of 0.3 s the figure is 30 units forward and at its
    // full lean, which is -15 degrees for a sword.
    const float k = 1 - std::abs(2 * t / chest::kStrikeSeconds - 1);
    rt.setAnchoredPosition({rest.x + chest::kStrikeReach * k, rest.y});
    hero->transform().setLocalRotation(lean * k);
    co_await eng::wait::nextFrame();
  }
  // The last step rarely falls exactly on the end, so position and rotation are set back outright.
  rt.setAnchoredPosition(rest);
  hero->transform().setLocalRotation(0);
}

eng::Sequence UI_Chest::Shake() {
  eng::GameObject* spot = ts_Open_.get();
  if (!spot) co_return;
  const eng::Vec2 start = eng::ui::rectOf(*spot).anchoredPosition();
  for (float t = 0; t < chest::kShakeSeconds;) {
    // While the game is paused the spot holds still; t doesn't advance either, so the shake goes
    // on afterwards where it stopped.
    if (time().deltaTime > 0) {
      // A random point of the unit disc.
      eng::Vec2 d{1, 1};
      // The starting (1, 1) lies outside the disc, so at least one draw is made. Points in the
      // corners of the square are thrown away, which keeps the directions even.
      while (sqr(d.x) + sqr(d.y) > 1)
        d = {world().random().range(-1.0f, 1.0f), world().random().range(-1.0f, 1.0f)};
      // Fades in a straight line over the half second: up to 0.2 * 110 = 22 canvas units at the
      // start, 11 at 0.25 s and 0 at 0.5 s. A longer shake would need another factor than 2, or
      // the range would grow again.
      const float k = chest::kShakeRange * (1 - 2 * t) * chest::ChestLookView::kPixelsPerUnit;
      if (eng::GameObject* s = ts_Open_.get())
        eng::ui::rectOf(*s).setAnchoredPosition(start + d * k);
    }
    co_await eng::wait::nextFrame();
    t += time().deltaTime;
  }
  // Puts the whole row back, since the chests are children of the spot that was shaken.
  if (eng::GameObject* s = ts_Open_.get()) eng::ui::rectOf(*s).setAnchoredPosition(start);
}

// --- Long press ----------------------------------------------------------------------------------

void UI_Chest::onUpdate() {
  // Counts in game time, so a long press at double speed can work off a 0.5 s lock in 0.25 s of
  // real time.
  if (openTimerLock_ > 0) openTimerLock_ = std::max(0.0f, openTimerLock_ - time().deltaTime);
  const eng::Input* input = world().service<eng::Input>();
  const bool tutorial = tutorialRuns();
  // A new press starts from zero, so short taps don't add up to a long press.
  if (input && input->pointerDown()) pressTime = 0;
  if (input && input->pointerHeld()) {
    // Real time, so neither a pause nor a changed game speed shifts the half second a long press
    // needs.
    pressTime += time().unscaledDeltaTime;
    if (pressTime > chest::kLongPressSeconds && !tutorial) {
      isPressed = true;
      // Called again in each held frame; the guard keeps the base it found first, so the repeats
      // don't record the raised speed as the one to restore.
      speed_.hold(world().timeScales(), chest::kLongPressScale);
    }
  } else if (isPressed || speed_.held()) {
    // Reached when the pointer is up or there is no input service, so the speed can't stay raised
    // after the press is over.
    isPressed = false;
    releaseSpeed();
  }
  // Covers a tutorial that begins during a long press, when the pointer is still down and the
  // branch above doesn't run.
  if (isPressed && tutorial) {
    isPressed = false;
    releaseSpeed();
  }
  // Asks for an opening in each frame of the press; Click_OpenButton returns at once while the
  // button isn't interactable, so the lock sets the pace.
  if (isPressed) Click_OpenButton();
}

void UI_Chest::releaseSpeed() {
  speed_.release();
}

bool UI_Chest::tutorialRuns() const {
  const UIManager* manager = UIManager::instance();
  return manager && manager->isTutorial;
}

std::string UI_Chest::text(const std::string& key) const {
  core::JsonManager* json = core::JsonManager::instance();
  // Without a JsonManager the key itself is shown.
  return json ? json->GetLanguageText(core::lang::DataKey{key}) : key;
}

eng::Color UI_Chest::gradeColor(int grade) const {
  // White stands for "no grade", so looks with a colour grade of -1 need no case of their own.
  if (grade < 0 || grade >= static_cast<int>(arrColor_Grade.size())) return {1, 1, 1, 1};
  return arrColor_Grade[static_cast<std::size_t>(grade)];
}

// --- Reward card ---------------------------------------------------------------------------------

void UI_Chest::CloseItem() {
  // Just lowers the flag; applyWidgets hides the card object on its next run.
  card_.shown = false;
}

// Rebuilds card_ from scratch for one reward: first the general look, then the icon, name and
// level by type. Shield and armour cards also start a gauge sequence that goes on changing the
// card after this returns.
void UI_Chest::ShowItem(const core::RewardQueue& rq) {
  core::SoundManager* sound = core::SoundManager::instance();
  if (sound) sound->Play("ui_reward_result");
  // Must come before the card is reset, or the previous reward's gauge would go on writing into
  // the new card.
  stopSequence(gauge_);
  card_ = RewardCard{};
  card_.shown = true;
  // Currencies may come without an item and then pass the lowest-priority default; LookOf doesn't
  // use the grade for them.
  const core::ITEM_GRADE grade = rq.item ? rq.item->grade : core::ITEM_GRADE::NORMAL;
  const chest::RewardLook look = chest::LookOf(rq.type, grade);
  card_.trigger = look.trigger;
  card_.frame = look.frame;
  card_.iconTurned = look.iconTurned;
  card_.color = gradeColor(look.colorGrade);
  card_.levelUpShown = look.showLevelUp;
  // Kept in a member for Click_OpenButton, which starts the actual lock from it.
  openButtonDisableTime = look.lockSeconds;
  if (look.highSound && sound) sound->Play("ui_reward_legendary_hell_item");
  core::InventoryManager* inventory = core::InventoryManager::instance();
  const core::ItemSprites* sprites = inventory ? &inventory->sprites : nullptr;

  switch (rq.type) {
    case core::REWARD_TYPE::WEAPON:
    case core::REWARD_TYPE::EPIC_WEAPON:
      // An item that isn't a weapon leaves the icon, level and name empty, and the card still
      // shows.
      if (const auto* w = dynamic_cast<const core::Weapon*>(rq.item.get())) {
        if (sprites) card_.icon = w->icon(*sprites);
        card_.level = chest::RewardLevelText(rq.type, w->itemLevel);
        card_.name = text(w->name);
      }
      break;
    case core::REWARD_TYPE::NORMAL_SKULL:
      card_.icon = "skull";
      card_.name = eng::format("{0} x{1}", text("SKULL"), rq.count);
      if (UIManager* ui = UIManager::instance()) {
        ui->SetSkullText(true);
        ui->ShowGoldSkullEffect(core::MONEY::SKULL, rq.count);
      }
      break;
    case core::REWARD_TYPE::GOLD_SKULL:
      card_.icon = "skull_gold";
      card_.name = eng::format("{0} x{1}", text("GOLD_SKULL"), rq.count);
      if (UIManager* ui = UIManager::instance()) {
        ui->SetGoldSkullText(true);
        ui->ShowGoldSkullEffect(core::MONEY::GOLDSKULL, rq.count);
      }
      break;
    case core::REWARD_TYPE::KEY:
      card_.icon = "key";
      card_.name = eng::format("{0} x1", text("KEY"));
      break;
    case core::REWARD_TYPE::SHIELD:
    case core::REWARD_TYPE::ARMOR:
      if (const auto* c = dynamic_cast<const core::Card*>(rq.item.get())) {
        if (sprites) {
          if (const auto* s = dynamic_cast<const core::Shield*>(c)) card_.icon = s->icon(*sprites);
          if (const auto* a = dynamic_cast<const core::Armor*>(c)) card_.icon = a->icon(*sprites);
        }
        card_.level = chest::RewardLevelText(rq.type, c->level);
        card_.name = text(c->name);
        setCardDevilPower(*c, c->level);
        // Shows the count before this card is added; CardGauge adds it later, in view of the
        // player.
        card_.gaugeText = eng::format("{0}/{1}", c->count, c->needCount());
        card_.gaugeFill = static_cast<float>(c->count) / static_cast<float>(c->needCount());
        if (c->grade == core::ITEM_GRADE::HELL && inventory) {
          const int pieces = inventory->GetPieceCount(*c);
          // While a hell card is being put together its icon is the piece just gained (the first
          // piece is sprite 0) and its name gets the word for a piece. Outside this range the full
          // card's icon and name stay.
          if (pieces >= 1 && pieces <= core::Card::kHellPieces) {
            card_.icon = core::spriteAt(c->arrSprite_HellPiece, pieces - 1);
            card_.name += text("PIECE");
          }
        }
        // The sequence gets its own copy, because it raises the count and level as it runs and the
        // queue's item must not change with it. Shared ownership keeps the copy alive across the
        // waits.
        gauge_ = startSequence(CardGauge(std::shared_ptr<core::Item>(rq.item->Clone())));
      }
      break;
    default:
      break;
  }
}

void UI_Chest::setCardDevilPower(const core::Item& item, int level) {
  const auto* c = dynamic_cast<const core::Card*>(&item);
  if (!c) return;
  // Works on a copy so that the power can be shown for a level the card itself doesn't have, such
  // as level 1 for a new card. A power of 0.25 prints as 25%.
  std::unique_ptr<core::Item> copy = c->Clone();
  auto* at = static_cast<core::Card*>(copy.get());
  at->level = level;
  card_.devilPower = eng::format("{0:F0}%", at->devilPower() * 100);
}

eng::Sequence UI_Chest::MoveGauge(float from, float to) {
  card_.gaugeShown = true;
  card_.gaugeFill = from;
  // Holds the old fill for a moment so that the player can see where the rise starts.
  co_await eng::wait::seconds(0.3f);
  constexpr float kTime = 0.5f;
  for (float t = 0; t < kTime; t += time().deltaTime) {
    // t ends at 0.5 s, so 2 * t runs from 0 to 1. A card going from 2 to 3 of 5 starts at 0.4,
    // passes 0.5 at 0.25 s and ends at 0.6.
    card_.gaugeFill = from + (to - from) * std::min(1.0f, 2 * t);
    co_await eng::wait::nextFrame();
  }
  card_.gaugeFill = to;
}

// Plays what one more shield or armour card does. A card with a level gains one count and may
// level up; one at level 0 is either new or, for the hell grade, a piece of a set. The changes go
// to the copy and to card_, not to the inventory's card.
eng::Sequence UI_Chest::CardGauge(std::shared_ptr<core::Item> item) {
  auto* c = static_cast<core::Card*>(item.get());
  core::InventoryManager* inventory = core::InventoryManager::instance();
  const bool hell = c->grade == core::ITEM_GRADE::HELL;
  // Read before the wait, so the pieces shown belong to this reward even if the inventory changes
  // during the pause.
  const int pieces = hell && inventory ? inventory->GetPieceCount(*c) : 0;
  co_await eng::wait::seconds(1.5f);
  core::SoundManager* sound = core::SoundManager::instance();
  auto levelUp = [this, sound] {
    if (sound) sound->Play("ui_inventory_dice_bighit");
    card_.levelUpShown = true;
    card_.trigger = "LevelUp_ShieldAndArmor";
  };
  if (c->level > 0) {
    const float need = static_cast<float>(c->needCount());
    co_await MoveGauge(static_cast<float>(c->count) / need,
                       static_cast<float>(c->count + 1) / need);
    c->count += 1;
    // With 4 of 5, the gauge runs from 0.8 to 1, the count becomes 5, the level rises by one and
    // the count starts again at 0. The fill and text below then ask needCount again, after the
    // level has changed.
    if (c->count >= c->needCount()) {
      levelUp();
      c->level += 1;
      c->count = 0;
      card_.level = eng::format("Lv.{0}", c->level);
      setCardDevilPower(*c, c->level);
    }
    card_.gaugeFill = static_cast<float>(c->count) / static_cast<float>(c->needCount());
    card_.gaugeText = eng::format("{0}/{1}", c->count, c->needCount());
  } else {
    // A first card has no earlier progress to show, so the gauge is hidden; the hell pieces
    // further down bring it back through MoveGauge.
    card_.gaugeShown = false;
    card_.levelUpShown = true;
    if (sound) sound->Play("ui_inventory_dice_bighit");
    // Other grades are complete with their first card, so it is marked as new and shown at level 1
    // with the power of that level.
    if (!hell) {
      card_.isNew = true;
      card_.level = eng::format("Lv.{0}", 1);
      card_.gaugeText = eng::format("{0}/{1}", c->count, c->needCount());
      setCardDevilPower(*c, 1);
      card_.trigger = "LevelUp_ShieldAndArmor";
    } else if (pieces == core::Card::kHellPieces + 1) {
      // One piece more than a set needs: the card shows level 1 straight away, without running the
      // piece gauge.
      card_.level = eng::format("Lv.{0}", 1);
      setCardDevilPower(*c, 1);
    } else {
      // The count already includes this piece, so the gauge starts one lower: with 2 pieces it
      // reads 1/3, moves from a third to two thirds and ends at 2/3.
      const int p = std::max(0, pieces - 1);
      card_.gaugeText = eng::format("{0}/3", p);
      co_await MoveGauge(static_cast<float>(p) / 3, static_cast<float>(p + 1) / 3);
      card_.gaugeText = eng::format("{0}/3", p + 1);
      // The third piece completes the card. The piece's icon and name give way to the full card's,
      // and the gauge starts again at 0, now counting cards and not pieces.
      if (p == 2) {
        card_.level = eng::format("Lv.{0}", 1);
        setCardDevilPower(*c, 1);
        levelUp();
        card_.gaugeFill = 0;
        card_.gaugeText = eng::format("{0}/{1}", 0, c->needCount());
        card_.name = text(c->name);
        if (inventory) {
          if (const auto* s = dynamic_cast<const core::Shield*>(c))
            card_.icon = s->icon(inventory->sprites);
          if (const auto* a = dynamic_cast<const core::Armor*>(c))
            card_.icon = a->icon(inventory->sprites);
        }
      }
    }
  }
  if (inventory) inventory->Save();
}

// --- Widgets -------------------------------------------------------------------------------------

void UI_Chest::onLateUpdate() {
  // Sequences and clicks just write fields; copying them in this one place keeps the widgets in
  // step with the state, whichever of them changed it.
  applyWidgets();
}

void UI_Chest::applyWidgets() {
  Widgets& w = *widgets_;
  if (eng::ui::Button* b = w.button_Open.get()) b->setInteractable(openButtonInteractable());
  if (eng::ui::Button* b = w.button_Back.get()) b->setInteractable(backButtonInteractable());
  if (eng::ui::Label* l = w.text_Error.get()) l->setText(errorText_);
  if (eng::GameObject* o = w.obj_Reward.get()) o->setActive(card_.shown);
  // With the card hidden its widgets are left as they are; they are all written again on the next
  // pass that shows it.
  if (!card_.shown) return;
  if (eng::ui::Label* l = w.text_Name.get()) {
    l->setText(card_.name);
    l->setColor(card_.color);
  }
  if (eng::ui::Label* l = w.text_Level.get()) l->setText(card_.level);
  if (eng::ui::Label* l = w.text_Devilpower.get()) l->setText(card_.devilPower);
  if (eng::ui::Label* l = w.text_GageStack.get()) l->setText(card_.gaugeText);
  if (eng::GameObject* o = w.obj_Gage.get()) o->setActive(card_.gaugeShown);
  if (eng::GameObject* o = w.obj_New.get()) o->setActive(card_.isNew);
  if (eng::GameObject* o = w.obj_LevelUp.get()) o->setActive(card_.levelUpShown);
  if (eng::ui::Image* i = w.sr_GageStack.get()) {
    i->setFillAmount(card_.gaugeFill);
    i->setColor(card_.color);
  }
  if (eng::ui::Image* i = w.sr_Grade.get()) {
    // A look without a frame gets alpha 0, so the image stays active but can't be seen.
    const bool has = card_.frame >= 0 && card_.frame < core::kItemGradeCount;
    i->setSprite(eng::Sprite(w.sprite_GradeFrame));
    i->setColor(has ? gradeColor(card_.frame) : eng::Color{1, 1, 1, 0});
  }
  if (eng::ui::Image* i = w.sr_Icon.get()) {
    i->setSprite(eng::Sprite(card_.icon));
    // The same image serves all rewards, so the turn made for a weapon is set back to 0 for the
    // others.
    i->transform().setLocalRotation(card_.iconTurned ? 45.0f : 0.0f);
  }
}

}  // namespace ui
