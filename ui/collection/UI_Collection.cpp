/*
 * Runs a collection board that rewards owning an epic weapon of every tier with one god weapon of
 * the player's choice. Showing the board starts a delayed sequence ending in refresh(), which
 * redraws everything from two sources: the inventory and the stored GettedGodWeapon number, where
 * 0 means nothing claimed yet. Claiming checks both sources again, adds the weapon, stores the
 * number and redraws without delay. Showing and hiding each stop the other's sequence first, so a
 * pending wait can't undo the newer action.
 */
#include "ui/collection/UI_Collection.h"

#include <algorithm>
#include <set>

#include "core/Draws.h"
#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/WeaponForge.h"
#include "core/items/WeaponTuningSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/util/Format.h"
#include "ui/UIManager.h"

namespace ui {

// Only type and name are filled in; the name is a language key, not display text.
// GetCollectionWeapon uses its button number as an index into godData, so the order of such a list
// decides which kind each button gives.
std::vector<core::WeaponData> UI_Collection::DefaultGodData() {
  std::vector<core::WeaponData> gods;
  for (core::WEAPON_TYPE type :
       {core::WEAPON_TYPE::SWORD, core::WEAPON_TYPE::SPEAR, core::WEAPON_TYPE::CLAW}) {
    core::WeaponData d;
    d.type = type;
    d.name = core::Weapon::NameKey(type, core::ITEM_GRADE::GOD, 0);
    gods.push_back(d);
  }
  return gods;
}

// A tier counts as owned when an epic weapon's name contains its digit. Digits are tried from 0
// upwards and the first hit wins, so a name containing both 1 and 3 fills tier 1 only. Names
// without a tier digit fill nothing, and null entries are skipped.
std::array<bool, UI_Collection::kTiers> UI_Collection::OwnedTiers(
    const std::vector<const core::Weapon*>& items) {
  std::array<bool, kTiers> owned{};
  std::set<std::string, std::less<>> counted;
  for (const core::Weapon* w : items) {
    if (!w || w->grade != core::ITEM_GRADE::EPIC || counted.count(w->name)) continue;
    for (int p = 0; p < kTiers; ++p)
      if (w->name.find(std::to_string(p)) != std::string::npos) {
        counted.insert(w->name);
        owned[static_cast<std::size_t>(p)] = true;
        break;
      }
  }
  return owned;
}

void UI_Collection::onBuilt(const LayoutDef& def) {
  (void)def;
  if (eng::ui::Button* b = layout().button("button_Collection_Get"))
    b->onClick().addListener(*this, [this] { Click_Get(); });
  // The lambda takes i by value because it runs long after the loop variable is gone.
  for (int i = 0; i < kGodKinds; ++i)
    if (eng::ui::Button* b = layout().button(eng::format("button_GodWeapon[{0}]", i)))
      b->onClick().addListener(*this, [this, i] { GetCollectionWeapon(i); });
  // The epic weapon of tier p is a sword, spear or claw in turn, in its tier's colour.
  static constexpr const char* kEpicSprites[] = {"collection_epic_sword", "collection_epic_spear",
                                                 "collection_epic_claw"};
  // Indexed directly by tier, unlike the sprites, which repeat: tier 4 takes the spear sprite
  // again (4 % 3 = 1) and differs from tier 1 by its colour. Another tier would need another entry
  // here.
  static constexpr const char* kTierColors[] = {"#8FD3FF", "#7CFFB2", "#FFE066", "#FF8C66",
                                                "#D68CFF"};
  for (int p = 0; p < kTiers; ++p)
    if (eng::ui::Image* image = layout().image(eng::format("arrObj_EpicWeapons[{0}]", p))) {
      image->setSprite(eng::Sprite(kEpicSprites[p % kGodKinds]));
      image->setColor(eng::Color::parse(kTierColors[p]).value_or(eng::Color::white()));
    }
  static constexpr const char* kGodSprites[] = {"collection_god_sword", "collection_god_spear",
                                                "collection_god_claw"};
  for (int i = 0; i < kGodKinds; ++i)
    if (eng::ui::Image* image = layout().image(eng::format("arrObj_GodWeapons[{0}]", i)))
      image->setSprite(eng::Sprite(kGodSprites[i]));
}

// Without a JsonManager the key itself is returned, so labels show the raw key instead of staying
// empty.
std::string UI_Collection::languageText(const std::string& key) const {
  core::JsonManager* json = core::JsonManager::instance();
  return json ? json->GetLanguageText(core::lang::DataKey{key}) : key;
}

void UI_Collection::play(const char* clip) {
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play(clip);
}

void UI_Collection::show(const std::string& name, bool isShow) {
  if (eng::GameObject* o = layout().object(name)) o->setActive(isShow);
}

void UI_Collection::setMenu(bool isShow) {
  if (UIManager* manager = UIManager::instance()) manager->ShowMainMenu(isShow);
}

void UI_Collection::Click_ShowCollection() {
  isShowing = true;
  play("ui_btn_click");
  eng::log::debug("UI_Collection: ani_Main bool \"Chest\" = true");
  setMenu(false);
  // A hide still waiting would otherwise switch the panel off and bring the main menu back over
  // the reopened board.
  stopSequence(hiding_);
  show("panel_Collection", true);
  stopSequence(showing_);
  showing_ = startSequence(ShowSequence(kShowDelay));
}

void UI_Collection::Click_HideCollection() {
  isShowing = false;
  eng::log::debug("UI_Collection: ani_Main bool \"Chest\" = false");
  // If the show delay is still running, its refresh() would switch obj_Collection back on after
  // the hide.
  stopSequence(showing_);
  stopSequence(fade_);
  show("obj_Collection", false);
  stopSequence(hiding_);
  hiding_ = startSequence(HideSequence());
}

void UI_Collection::Click_Get() {
  play("ui_btn_click");
  show("obj_SelectWeapon", true);
}

eng::Sequence UI_Collection::ShowSequence(float delay) {
  if (delay > 0) co_await eng::wait::seconds(delay);
  refresh();
}

// The small parts go before the wait; the panel itself stays active until kHideDelay has passed,
// and only then does the main menu return.
eng::Sequence UI_Collection::HideSequence() {
  for (const char* name :
       {"text_Count", "text_Top", "button_Collection_Get", "obj_SelectWeapon", "obj_EpicWeaponTip"})
    show(name, false);
  co_await eng::wait::seconds(kHideDelay);
  show("panel_Collection", false);
  setMenu(true);
}

// The raw pointers are borrowed from the inventory's list for this one call and must not be kept.
// With no inventory the list is empty and no tier is owned.
std::array<bool, UI_Collection::kTiers> UI_Collection::ownedTiers() const {
  std::vector<const core::Weapon*> items;
  if (const core::InventoryManager* inv = core::InventoryManager::instance())
    for (const auto& w : inv->listItem)
      items.push_back(w.get());
  return OwnedTiers(items);
}

void UI_Collection::refresh() {
  show("button_Collection_Back", true);
  show("obj_Collection", true);
  show("obj_EpicWeaponTip", true);
  core::ManagerPrefs access("UI_Collection");
  const int g = access.prefs(world()).get(core::keys::GettedGodWeapon);
  // Once a god weapon is claimed the inventory is no longer consulted: the board stays complete
  // even if the epic weapons have since gone.
  int count = kTiers;
  if (g == 0) {
    const std::array<bool, kTiers> owned = ownedTiers();
    count = static_cast<int>(std::count(owned.begin(), owned.end(), true));
    for (int p = 0; p < kTiers; ++p)
      show(eng::format("arrObj_EpicWeapons[{0}]", p), owned[static_cast<std::size_t>(p)]);
  } else {
    for (int p = 0; p < kTiers; ++p)
      show(eng::format("arrObj_EpicWeapons[{0}]", p), true);
  }
  const bool complete = count >= kTiers;
  if (eng::ui::Image* board = layout().image("image_Collection"))
    board->setSprite(eng::Sprite(arrSprite_Collection[complete ? 1 : 0]));
  show("obj_GodWeaponText", g > 0);
  show("button_Collection_Get", complete && g == 0);
  show("obj_Collection_Particle", complete);
  // Only a claimed kind within the three pictures shows; a larger stored value (a damaged
  // save) leaves the board complete without a god picture rather than reach past them.
  const bool picture = complete && g > 0 && g <= kGodKinds;
  show("obj_GodWeaponsParent", picture);
  eng::Handle<eng::ui::Image> remembered;
  for (int i = 0; i < kGodKinds; ++i) {
    const std::string name = eng::format("arrObj_GodWeapons[{0}]", i);
    // The stored number is one above the picture's index, so g = 2 shows picture 1 and hides the
    // others.
    const bool chosen = picture && i == g - 1;
    show(name, chosen);
    if (chosen) remembered = layout().image(name);
  }
  if (picture) {
    play("GodWeapon_Opening");
    if (eng::ui::Label* name = layout().label("obj_GodWeaponText"))
      name->setText(languageText(
          core::Weapon::NameKey(static_cast<core::WEAPON_TYPE>(g - 1), core::ITEM_GRADE::GOD, 0)));
  }
  show("text_Top", g == 0);
  show("text_Count", g == 0);
  if (g == 0) {
    if (eng::ui::Label* top = layout().label("text_Top"))
      top->setText(languageText("COLLECTION_TOP_TEXT"));
    // The 5 is literal text and has to match kTiers; three owned tiers read "3/5".
    if (eng::ui::Label* c = layout().label("text_Count")) c->setText(eng::format("{0}/5", count));
  }
  show("obj_SelectWeapon", false);
  // An earlier fade must end first, or two sequences would write the same picture's colour.
  stopSequence(fade_);
  if (remembered.alive()) fade_ = startSequence(FadeIn(remembered));
}

// Alpha rises at four times the elapsed time: 0.4 after 0.1 s, full from 0.25 s. The handle is
// looked up again after each wait because the image may be destroyed meanwhile. The last line sets
// full white even if kFadeTime is shorter than the ramp.
eng::Sequence UI_Collection::FadeIn(eng::Handle<eng::ui::Image> picture) {
  float t = 0;
  if (eng::ui::Image* p = picture.get()) p->setColor(eng::Color::white().withAlpha(0));
  while (t < kFadeTime) {
    co_await eng::wait::nextFrame();
    t += world().time().deltaTime;
    if (eng::ui::Image* p = picture.get())
      p->setColor(eng::Color::white().withAlpha(std::min(4 * t, 1.0f)));
  }
  if (eng::ui::Image* p = picture.get()) p->setColor(eng::Color::white());
}

void UI_Collection::GetCollectionWeapon(int num) {
  core::ManagerPrefs access("UI_Collection");
  const core::Prefs prefs = access.prefs(world());
  core::InventoryManager* inv = core::InventoryManager::instance();
  const std::array<bool, kTiers> owned = ownedTiers();
  // The button may be pressed again before the board caught up, or by a stale panel.
  if (prefs.get(core::keys::GettedGodWeapon) != 0 ||
      std::count(owned.begin(), owned.end(), true) < kTiers || !inv || num < 0 ||
      num >= static_cast<int>(godData.size())) {
    eng::log::warning("UI_Collection: god weapon {} not claimed", num);
    return;
  }
  eng::log::info("Collection: {}", num);
  const core::WEAPON_TYPE type = godData[static_cast<std::size_t>(num)].type;
  // std::copy does no bounds check, so the arrays in crit need at least as many entries as the
  // panel's grade arrays.
  core::CriticalBases crit;
  std::copy(arrWeaponMinCriticalWithGrade.begin(), arrWeaponMinCriticalWithGrade.end(),
            crit.min.begin());
  std::copy(arrWeaponMaxCriticalWithGrade.begin(), arrWeaponMaxCriticalWithGrade.end(),
            crit.max.begin());
  core::WorldDraws draws(random());
  inv->AddItem(core::MakeTopWeapon(type, core::ITEM_GRADE::GOD, kGodLevel,
                                   core::CurrentWeaponTuning(), crit, draws));
  // Stores the weapon type, not the button number, plus one so that the type with value 0 still
  // differs from "not claimed". refresh() subtracts the one again for both picture and name.
  prefs.set(core::keys::GettedGodWeapon, static_cast<int>(type) + 1);
  stopSequence(showing_);
  showing_ = startSequence(ShowSequence(0));
}

}  // namespace ui
