/*
 * Runs the world map panel: choosing a tower, claiming its floor rewards, and starting a climb
 * from one of its floor buttons. onBuilt wires the widgets and builds the boss previews, which a
 * separate camera draws into a texture shown inside the panel. ShowTower sets selectedTowerNum,
 * and the countdown, the reward track and the climb's start floor are all worked out from it.
 * Progress and claimed rewards are read from the preferences at each refresh. The boss cooldown is
 * passed on through the game manager's isBossEnable, which decides whether a floor button starts
 * the climb directly or goes through a popup first.
 */
#include "ui/worldmap/UI_WorldMap.h"

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "core/QuestList.h"
#include "core/SoundManager.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/QuestCounters.h"
#include "core/interfaces/WeaponBoxes.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/ChestCode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/util/Format.h"
#include "hero/CameraController.h"
#include "hero/PostProcessingController.h"
#include "ui/IconFit.h"
#include "ui/PanelHook.h"
#include "ui/UIManager.h"

namespace ui {
namespace {

// Where the previews stand: far from the towers, seen only by their own camera.
constexpr eng::Vec3 kPreviewSpot{300, 0, 0};
// Both sets of positions are local to the preview spot. The middle one shares its x of 0.5 with
// the preview camera, so it stands in the centre of the picture.
constexpr eng::Vec3 kBossAt{0.5f, 2, 0};
constexpr eng::Vec3 kNamedAt[] = {{-0.25f, 2, 1}, {0.5f, 2, 0}, {1.25f, 2, -1}};
constexpr int kPreviewWidth = 300, kPreviewHeight = 360;
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
// The cell size handed to FitNativeSize for the reward icons, whose sprites change with the reward
// type.
constexpr float kRewardIconCell = 60;

void play(std::string_view clip) {
  if (core::SoundManager* sound = core::SoundManager::instance()) sound->Play(clip);
}

core::Prefs prefsOf(const eng::World& world) {
  static core::ManagerPrefs access("UI_WorldMap");
  return access.prefs(world);
}

// Without a JsonManager the key itself is returned, so a label shows the key and not an empty
// text.
std::string languageText(const std::string& key) {
  core::JsonManager* json = core::JsonManager::instance();
  return json ? json->GetLanguageText(core::lang::DataKey{key}) : key;
}

std::string indexed(std::string_view name, int i) {
  return eng::format("{0}[{1}]", name, i);
}

eng::Color tinted(float t) {
  return {t, t, t, 1};
}

// A free weapon box (case 0) or high weapon box (case 2): the inventory screen's, or, until a
// scene has one, the box of the reached level added to the chest list.
void addWeaponBox(eng::World& world, int caseNum) {
  // The inventory screen has priority. The code below runs only when no object in the world offers
  // WeaponBoxes, so a box is added by one way or the other and not by both.
  if (core::WeaponBoxes* boxes = core::findInterface<core::WeaponBoxes>(world)) {
    boxes->AddWeaponBox(caseNum, false);
    return;
  }
  core::InventoryManager* inventory = core::InventoryManager::instance();
  const core::GameManager* gm = core::GameManager::instance();
  if (!inventory || !gm) {
    eng::log::warning("UI_WorldMap: no inventory for a weapon box reward");
    return;
  }
  eng::log::debug("UI_Inventory.AddWeaponBox({}, false): no inventory screen; box added", caseNum);
  // The box level comes from the highest floor stored in the preferences, together with the tower
  // limit, and not from the tower whose reward is being claimed.
  const int level =
      core::chest::ReachedLevel(prefsOf(world).get(core::keys::LastFloorCount), gm->maxTowerCount);
  inventory->AddChest(
      caseNum == 2 ? core::chest::HighWeaponBox(level) : core::chest::WeaponBox(level), true);
}

}  // namespace

void UI_WorldMap::onBuilt(const LayoutDef& def) {
  (void)def;
  // Widgets are looked up by indexed name, and a missing one is skipped, so a layout with fewer
  // buttons still works. Each listener captures its index by value, because the loop variable is
  // gone when the click comes.
  for (int i = 0; i < kRewardTowers; ++i) {
    if (eng::GameObject* tower = layout().object(indexed("arrButton_Tower", i))) {
      // Taps on the clear pixels around a tower's picture fall through.
      if (eng::GameObject* picture = tower->childCount() ? tower->child(0) : nullptr)
        if (auto* image = picture->getComponent<eng::ui::Image>()) {
          image->setAlphaHitTestMinimumThreshold(0.5f);
          image->setRaycastTarget(true);
        }
      if (auto* b = tower->getComponent<eng::ui::Button>())
        b->onClick().addListener(*this, [this, i] { ShowTower(i); });
    }
  }
  for (int k = 0; k < kFloorButtons; ++k)
    if (eng::ui::Button* b = layout().button(indexed("arrButton_Floor", k)))
      b->onClick().addListener(*this, [this, k] { Click_SelectFloorButton(k); });
  for (int i = 0; i < kRewardSlots; ++i)
    if (eng::ui::Button* b = layout().button(indexed("arrButton_Reward", i)))
      b->onClick().addListener(*this, [this, i] { Click_TowerReward(i); });
  if (eng::ui::Button* b = layout().button("button_Worldmap_Back"))
    b->onClick().addListener(*this, [this] { Close(); });
  if (eng::ui::Button* b = layout().button("button_TowerClose"))
    b->onClick().addListener(*this, [this] { CloseTower(); });
  if (eng::GameObject* preview = layout().object("image_BossPreview")) ShowPreviewIn(*preview);
  if (eng::GameObject* panel = layout().object("panel_Worldmap")) {
    // The hook ties the refresh to the panel's own visibility, so Open and Close only switch the
    // panel and do not call OnShown or OnHidden themselves.
    auto& hook = panel->addComponent<PanelHook>();
    hook.shown = [this] { OnShown(); };
    hook.hidden = [this] { OnHidden(); };
  }
  BuildPreviews();
}

// The widget and the preview camera are joined only by the texture name kBossTexture; both sides
// must use the same one.
void UI_WorldMap::ShowPreviewIn(eng::GameObject& widget) {
  widget.addComponent<eng::ui::RawImage>(kBossTexture).setRaycastTarget(false);
}

void UI_WorldMap::BuildPreviews() {
  // A second call would create another set of bosses and a second camera drawing to the same
  // texture.
  if (previews_) return;
  eng::World& w = world();
  eng::GameObject& spot = w.createObject("BossPreviews");
  spot.transform().setPosition(kPreviewSpot);
  previews_ = &spot;
  for (int i = 0; i < kRewardTowers; ++i) {
    eng::GameObject& boss = w.createObject(indexed("arrObj_BossCharacter", i), &spot);
    boss.transform().setLocalPosition(kBossAt);
    boss.addComponent<eng::SpriteRenderer>(eng::Sprite(eng::format("boss_T{0}", i + 1)));
    // The bosses stand on the same point, so at most one may be active at a time. ShowTower and
    // SetBossRenderTexture keep to this by comparing each index with the wanted tower.
    boss.setActive(false);
    arrObj_BossCharacter[static_cast<std::size_t>(i)] = &boss;
  }
  eng::GameObject& cam = w.createObject("camera_RT_Boss", &spot);
  cam.transform().setLocalPosition({0.5f, 3.3f, -10});
  auto& camera = cam.addComponent<eng::Camera>();
  camera.setOrthographicSize(1.8f);
  camera.setBackgroundColor({0.11f, 0.08f, 0.19f, 1});
  camera.setTargetTexture(kBossTexture, kPreviewWidth, kPreviewHeight);
  // The camera stays off until a preview is wanted, so nothing is rendered to the texture before
  // that.
  camera.setEnabled(false);
  camera_RT_Boss = &camera;
}

void UI_WorldMap::show(std::string_view name, bool isShow) {
  if (eng::GameObject* o = layout().object(name)) o->setActive(isShow);
}

void UI_WorldMap::setText(std::string_view name, const std::string& text) {
  if (eng::ui::Label* l = layout().label(name)) l->setText(text);
}

// Tests the whole hierarchy: a panel that is switched on under an inactive parent does not count
// as shown.
bool UI_WorldMap::shownPanel() const {
  const eng::GameObject* o = layout().object("panel_Worldmap");
  return o && o->activeInHierarchy();
}

// The set remembers each distinct text, so a message with other numbers in it is logged again,
// while a repeat of the same text is not.
void UI_WorldMap::logOnce(const std::string& what) {
  if (logged_.insert(what).second) eng::log::warning("UI_WorldMap: {}", what);
}

// --- Shown and hidden -----------------------------------------------------------------------

void UI_WorldMap::Open() {
  play("ui_btn_click");
  show("panel_Worldmap", true);
  if (UIManager* manager = UIManager::instance()) manager->SetMainMenu(false);
}

void UI_WorldMap::Close() {
  show("panel_Worldmap", false);
  if (UIManager* manager = UIManager::instance()) manager->SetMainMenu(true);
  play("ui_btn_click");
}

// Undoes what ShowTower switched on, and the countdown must stop too. isBossEnable keeps its last
// value here; the next ShowTower decides it anew for the tower chosen then.
void UI_WorldMap::CloseTower() {
  show("obj_Tower", false);
  for (const eng::Handle<eng::GameObject>& boss : arrObj_BossCharacter)
    if (eng::GameObject* b = boss.get()) b->setActive(false);
  if (eng::Camera* cam = camera_RT_Boss.get()) cam->setEnabled(false);
  stopSequence(cooltime_);
}

void UI_WorldMap::OnShown() {
  // Close hides only the panel and leaves obj_Tower as it was, so the tower view is reset here and
  // the map opens on the tower choice.
  show("obj_Tower", false);
  const int beaten = prefsOf(world()).get(core::keys::LastTowerCount);
  const core::GameManager* gm = core::GameManager::instance();
  const int towers = gm ? gm->maxTowerCount : 0;
  for (int i = 0; i < kRewardTowers; ++i) {
    eng::GameObject* tower = layout().object(indexed("arrButton_Tower", i));
    if (!tower) continue;
    // A tower opens once the stored count reaches its index and the game has that many towers.
    // With a count of 2 and a limit of 3, towers 0, 1 and 2 are open; without a game manager the
    // limit is 0 and all stay grey.
    const bool open = beaten >= i && i < towers;
    if (auto* b = tower->getComponent<eng::ui::Button>()) b->setInteractable(open);
    if (eng::GameObject* picture = tower->childCount() ? tower->child(0) : nullptr)
      if (auto* image = picture->getComponent<eng::ui::Image>())
        image->setColor(open ? eng::Color::white() : kGrey);
  }
}

void UI_WorldMap::OnHidden() {
  for (const eng::Handle<eng::GameObject>& boss : arrObj_BossCharacter)
    if (eng::GameObject* b = boss.get(); b && b->activeSelf()) b->setActive(false);
}

// --- The chosen tower -----------------------------------------------------------------------

void UI_WorldMap::ShowTower(int towerNum) {
  if (towerNum < 0 || towerNum >= kRewardTowers) {
    logOnce(eng::format("no tower {0}", towerNum));
    return;
  }
  // Set before anything below runs, since setPreviewTint, Cooltime and SetRewardGuage read the
  // member and take no tower argument.
  selectedTowerNum = towerNum;
  for (int i = 0; i < kRewardTowers; ++i)
    if (eng::GameObject* b = arrObj_BossCharacter[static_cast<std::size_t>(i)].get())
      b->setActive(i == towerNum);
  if (eng::Camera* cam = camera_RT_Boss.get()) cam->setEnabled(true);
  show("obj_Tower", true);

  const core::Prefs prefs = prefsOf(world());
  const int last = prefs.get(core::keys::LastFloorCount);
  for (int k = 0; k < kFloorButtons; ++k) {
    // Button k needs 10 x k floors within this tower: in tower 0, button 3 opens at a stored floor
    // of 30. Button 0 has no floor condition, so a newly opened tower can be entered at its start.
    const bool open = k == 0 || last >= towerNum * core::GameManager::kFloorsPerTower + 10 * k;
    if (eng::ui::Button* b = layout().button(indexed("arrButton_Floor", k)))
      b->setInteractable(open);
    if (eng::ui::Label* l = layout().label(indexed("arrText_Floor", k)))
      l->setColor(arrColor_FloorButtonText[open ? 1 : 0]);
  }
  core::JsonManager* json = core::JsonManager::instance();
  setText("text_TowerTitle",
          json ? json->GetLanguageText(core::lang::Pattern("TOWER_NAME_{0}"), towerNum)
               : eng::format("TOWER_NAME_{0}", towerNum));

  const eng::DateTime killed = prefs.get(core::keys::BossKilledTime(towerNum));
  // The countdown of the tower shown before must end here. Left running, it would go on writing
  // its time into the shared label and later set isBossEnable for the wrong tower.
  stopSequence(cooltime_);
  // The wait grows by 30 minutes a tower: 30 for tower 0, 90 for tower 2. A boss of tower 2 killed
  // at 10:00 is back at 11:30. Cooltime repeats this formula, so the two must be changed together.
  if (world().now() < killed.addMinutes(30.0 * (towerNum + 1))) {
    cooltime_ = startSequence(Cooltime(killed));
  } else {
    show("text_Cooltime", false);
    show("text_CooltimeCount", false);
    setPreviewTint(1);
    if (core::GameManager* gm = core::GameManager::instance()) gm->isBossEnable = true;
  }
  SetRewardGuage();
}

void UI_WorldMap::setPreviewTint(float tint) {
  // A negative tower number turns into a huge index in the cast, so the single size check below
  // rejects both ends of the range.
  const std::size_t i = static_cast<std::size_t>(selectedTowerNum);
  eng::GameObject* boss = i < arrObj_BossCharacter.size() ? arrObj_BossCharacter[i].get() : nullptr;
  if (!boss) return;
  for (eng::SpriteRenderer* s : boss->getComponentsInChildren<eng::SpriteRenderer>(true))
    s->setColor(tinted(tint));
}

// Keeps the boss disabled and its preview dark until the wait is over, then reverses both. It
// relies on selectedTowerNum staying the same while it runs, which holds because ShowTower stops
// it when a tower is chosen.
eng::Sequence UI_WorldMap::Cooltime(eng::DateTime killed) {
  if (core::GameManager* gm = core::GameManager::instance()) gm->isBossEnable = false;
  const eng::DateTime end = killed.addMinutes(30.0 * (selectedTowerNum + 1));
  show("text_Cooltime", true);
  show("text_CooltimeCount", true);
  setText("text_Cooltime", languageText("BOSS_COOLTIME"));
  setPreviewTint(0.5f);
  while (world().now() < end) {
    // The rest is worked out from the clock on each pass and not counted down, so late wake-ups do
    // not add up. With 1 h 5 min 9 s left the label reads 01:05:09, and with 59 min 30 s it reads
    // 59:30.
    const eng::TimeSpan left = end - world().now();
    setText("text_CooltimeCount",
            left.totalHours() >= 1
                ? eng::format("{0:D2}:{1:D2}:{2:D2}", left.hours(), left.minutes(), left.seconds())
                : eng::format("{0:D2}:{1:D2}", left.minutes(), left.seconds()));
    co_await eng::wait::realSeconds(1);
  }
  show("text_Cooltime", false);
  show("text_CooltimeCount", false);
  setPreviewTint(1);
  if (core::GameManager* gm = core::GameManager::instance()) gm->isBossEnable = true;
}

// --- Reward track ---------------------------------------------------------------------------

const std::string& UI_WorldMap::rewardSprite(TOWER_REWARD type) const {
  switch (type) {
    case TOWER_REWARD::ARMOR:
      return sprite_Reward_Armor;
    case TOWER_REWARD::SHIELD:
      return sprite_Reward_Shield;
    case TOWER_REWARD::GOLDSKULL:
      return sprite_Reward_GoldSkull;
    case TOWER_REWARD::SKULL:
      return sprite_Reward_Skull;
    case TOWER_REWARD::SOUL:
      return sprite_Reward_Soul;
    case TOWER_REWARD::WEAPON:
      return sprite_Reward_Weapon;
    case TOWER_REWARD::WEAPON_HIGH:
      // Leaves the switch for the last return, which also gives a value outside the enum a sprite.
      break;
  }
  return sprite_Reward_Weapon_High;
}

void UI_WorldMap::SetRewardGuage() {
  const core::Prefs prefs = prefsOf(world());
  // Floors climbed within this tower. At 45 the bar is filled to 0.45, and the slots for floors 20
  // and 40 are reached while 60, 80 and 100 are not.
  const int f =
      prefs.get(core::keys::LastFloorCount) - selectedTowerNum * core::GameManager::kFloorsPerTower;
  if (eng::ui::Image* fill = layout().image("image_fill"))
    fill->setFillAmount(static_cast<float>(f) / 100.0f);
  for (int i = 0; i < kRewardSlots; ++i) {
    const std::size_t index = static_cast<std::size_t>(selectedTowerNum * kRewardSlots + i);
    if (index >= arrTowerReward.size()) {
      logOnce(eng::format("no reward {0} of tower {1}", i, selectedTowerNum));
      continue;
    }
    const TowerReward& reward = arrTowerReward[index];
    bool claimable = false;
    bool claimed = false;
    // A slot is in one of three states: not reached (white, button off), claimable (white, button
    // on) or claimed (grey, ticked, button off). The claimed mark is read only for reached floors.
    if (f >= RewardFloor(i)) {
      claimed = prefs.get(core::keys::TowerFloorReward(selectedTowerNum, RewardFloor(i)));
      claimable = !claimed;
    }
    const eng::Color colour = claimed ? kGrey : eng::Color::white();
    if (eng::ui::Image* icon = layout().image(indexed("arrImage_RewardIcon", i))) {
      icon->setSprite(eng::Sprite(rewardSprite(reward.type)));
      icon->setColor(colour);
      FitNativeSize(*icon, kRewardIconCell);
    }
    if (eng::ui::Label* count = layout().label(indexed("arrText_RewardCount", i))) {
      count->setText(eng::format("+{0}", reward.count));
      count->setColor(colour);
    }
    show(indexed("arrObj_RewardIconCheck", i), claimed);
    if (eng::ui::Button* b = layout().button(indexed("arrButton_Reward", i)))
      b->setInteractable(claimable);
  }
}

void UI_WorldMap::Click_TowerReward(int num) {
  // The tower is copied once, so the checks, the claimed mark and the reward all refer to the same
  // one.
  const int tower = selectedTowerNum;
  const std::size_t index = static_cast<std::size_t>(num + tower * kRewardSlots);
  if (num < 0 || num >= kRewardSlots || tower < 0 || index >= arrTowerReward.size()) {
    logOnce(eng::format("no reward {0} of tower {1}", num, tower));
    return;
  }
  const int floor = RewardFloor(num);
  eng::PrefStore* store = world().prefs();
  if (!store) {
    logOnce("no preference store: rewards cannot be claimed");
    return;
  }
  const core::Prefs prefs(*store);
  // A stale button (a second tap before the refresh, a floor not reached) grants nothing.
  if (prefs.get(core::keys::LastFloorCount) - tower * core::GameManager::kFloorsPerTower < floor ||
      prefs.get(core::keys::TowerFloorReward(tower, floor))) {
    // Redraws the track, so a button that was out of date gets its right state back.
    SetRewardGuage();
    return;
  }
  play("ui_inventory_equip");
  const TowerReward reward = arrTowerReward[index];
  // The claimed mark and the goods are one write: a crash between them cannot lose either.
  const bool written = store->transaction([&](eng::PrefStore& p) {
    core::Prefs(p).set(core::keys::TowerFloorReward(tower, floor), true);
    grant(reward);
  });
  if (!written)
    eng::log::warning("UI_WorldMap: the floor {} reward of tower {} was not stored", floor, tower);
  // Runs whether or not the write succeeded: the buttons then follow what the preferences hold.
  SetRewardGuage();
}

// Hands out one reward; a manager that is absent only loses its own part. Boxes are announced by a
// popup text carrying the count, while skulls, gold skulls and souls play the money effect.
// Click_TowerReward calls this inside its transaction, so it does not check or set the claimed
// mark itself.
void UI_WorldMap::grant(const TowerReward& reward) {
  const int n = reward.count;
  core::GameManager* gm = core::GameManager::instance();
  UIManager* manager = UIManager::instance();
  auto* quests = core::findInterface<core::QuestCounters>(world());
  core::InventoryManager* inventory = core::InventoryManager::instance();
  const auto message = [manager](const char* key, int count) {
    if (manager) manager->ShowPopupMessage(CountedMessage(languageText(key), count));
  };
  switch (reward.type) {
    case TOWER_REWARD::ARMOR:
    case TOWER_REWARD::SHIELD: {
      const bool armor = reward.type == TOWER_REWARD::ARMOR;
      for (int i = 0; i < n; ++i)
        if (inventory)
          inventory->AddChest(armor ? core::chest::kArmorBox : core::chest::kShieldBox, true);
      message(armor ? "FLOOR_REWARD_ARMOR_MESSAGE" : "FLOOR_REWARD_SHIELD_MESSAGE", n);
      if (quests)
        quests->AddCount(armor ? core::QUEST_LIST::GET_ARMOR : core::QUEST_LIST::GET_SHIELD, 1);
      break;
    }
    case TOWER_REWARD::GOLDSKULL:
      if (gm) gm->setGoldSkullCount(gm->goldSkullCount() + n);
      if (manager) manager->ShowGoldSkullEffect(core::MONEY::GOLDSKULL, n);
      if (quests) quests->AddCount(core::QUEST_LIST::GET_GOLDSKULL, n);
      break;
    case TOWER_REWARD::SKULL:
      if (gm) gm->setSkullCount(gm->skullCount() + n);
      if (manager) manager->ShowGoldSkullEffect(core::MONEY::SKULL, n);
      if (quests) quests->AddCount(core::QUEST_LIST::COLLECT_SKULL, n);
      break;
    case TOWER_REWARD::SOUL:
      if (gm) gm->AddSoul(n);
      if (manager) manager->ShowGoldSkullEffect(core::MONEY::SOUL, n);
      break;
    case TOWER_REWARD::WEAPON:
    case TOWER_REWARD::WEAPON_HIGH: {
      const bool high = reward.type == TOWER_REWARD::WEAPON_HIGH;
      // Case 2 is the high box and case 0 the ordinary one; each call adds a single box, hence the
      // loop over the count.
      for (int i = 0; i < n; ++i)
        addWeaponBox(world(), high ? 2 : 0);
      message(high ? "GET_WEAPON_HIGH_BOX" : "AD_BOX_MESSAGE", n);
      break;
    }
  }
}

// --- Starting a climb -----------------------------------------------------------------------

void UI_WorldMap::Click_SelectFloorButton(int num) {
  play("ui_btn_click");
  if (num < 0 || num >= kFloorButtons) {
    logOnce(eng::format("no floor button {0}", num));
    return;
  }
  // Stored in a member because GoToTower may run much later, from the popup's callback, and takes
  // no argument.
  floorNum = num;
  const core::GameManager* gm = core::GameManager::instance();
  if (gm && gm->isBossEnable) {
    GoToTower();
    return;
  }
  // Reached while the boss is cooling down, and also when there is no game manager. The climb then
  // starts only through the callback.
  if (UIManager* manager = UIManager::instance())
    manager->ShowPopup(languageText("BOSS_RESPAWN"), [this] { GoToTower(); });
}

void UI_WorldMap::GoToTower() {
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) {
    logOnce("no game flow to start a climb");
    return;
  }
  // Stopped first, or a countdown that runs out during the climb would switch isBossEnable on in
  // the middle of it.
  stopSequence(cooltime_);
  // The start floor is the same number ShowTower tested for the button: button 3 of tower 0 starts
  // at 30, and a later tower adds kFloorsPerTower for each tower below it.
  gm->GameStart(floorNum * 10 + selectedTowerNum * core::GameManager::kFloorsPerTower);
  for (const eng::Handle<eng::GameObject>& boss : arrObj_BossCharacter)
    if (eng::GameObject* b = boss.get()) b->setActive(false);
  show("obj_Tower", false);
  if (auto* post = world().findComponent<hero::PostProcessingController>()) post->SetBlur(false);
  if (auto* cam = world().findComponent<hero::CameraController>())
    if (eng::Camera* boss = cam->cam_Boss.get()) boss->setEnabled(false);
  show("panel_Worldmap", false);
}

// --- Previews for the hero's floor entry ----------------------------------------------------

void UI_WorldMap::SetBossRenderTexture(bool isEnable) {
  const core::GameManager* gm = core::GameManager::instance();
  // The tower comes from the game manager and not from selectedTowerNum, because this serves the
  // floor the hero is entering and not the choice on the map.
  const int tower = gm ? gm->towerCount : -1;
  if (isEnable && (tower < 0 || tower >= kRewardTowers))
    logOnce(eng::format("no boss preview {0}", tower));
  // With isEnable false the comparison never holds, so all bosses go off. An unknown tower has the
  // same result, though the camera is still switched on.
  for (int i = 0; i < kRewardTowers; ++i)
    if (eng::GameObject* b = arrObj_BossCharacter[static_cast<std::size_t>(i)].get())
      b->setActive(isEnable && i == tower);
  if (eng::Camera* cam = camera_RT_Boss.get()) cam->setEnabled(isEnable);
}

void UI_WorldMap::SetNamedRenderTexture(bool isEnable, eng::GameObject* left,
                                        eng::GameObject* center, eng::GameObject* right) {
  if (isEnable) {
    eng::GameObject* const placed[] = {left, center, right};
    for (std::size_t i = 0; i < 3; ++i) {
      eng::GameObject* o = placed[i];
      if (!o) continue;
      // Moved under the preview spot first, since the position set below is local to it. A null
      // entry just leaves its place empty.
      o->setParent(previews_.get(), false);
      for (eng::RigidBody* body : o->getComponentsInChildren<eng::RigidBody>(true))
        body->setGravityScale(0);
      o->transform().setLocalPosition(kNamedAt[i]);
    }
  }
  // Switching off stops only the camera; the placed objects stay under the preview spot, and
  // clearing them away is left to the caller.
  if (eng::Camera* cam = camera_RT_Boss.get()) cam->setEnabled(isEnable);
}

}  // namespace ui
