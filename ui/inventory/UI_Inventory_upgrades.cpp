// UI_Inventory's weapon upgrades: enchanting, dismantling (with the video offer), rerolling,
// levelling up, the big-hit panel and the blind they open over.

#include <algorithm>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/QuestList.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/util/Format.h"
#include "quorvex.platform.advertisement/Runtime/AdManager.h"
#include "ui/UIManager.h"
#include "ui/inventory/UI_Inventory.h"

namespace ui {

namespace {

// With no UI manager the answer is false, so the upgrades take their ordinary path.
bool tutorialRuns() {
  const UIManager* ui = UIManager::instance();
  return ui && ui->isTutorial;
}

const char* kGreen = "<color=#00FF00FF>{0}</color>";

std::string green(const std::string& inner) {
  return eng::format(kGreen, inner);
}

std::string powerPreview(float power) {
  return green(upgrade::PowerText(power));
}

// The balance is raised before the UI is told to show it. The two managers are checked separately,
// so the souls are still credited when there is no UI manager.
void grantSouls(int souls) {
  if (core::GameManager* gm = core::GameManager::instance()) gm->AddSoul(souls);
  if (UIManager* ui = UIManager::instance()) {
    ui->SetSoulText(true);
    ui->ShowGoldSkullEffect(core::MONEY::SOUL, souls);
  }
}

namespace ads = Quorvex::Platform::Advertisement;

}  // namespace

// --- Prices
// -----------------------------------------------------------------------------------------

void UI_Inventory::SetEnchantNeedSoul() {
  const core::Weapon* w = weaponAt(selectedWeaponNum);
  // Without a weapon at the selected position the price is 0. Callers therefore check the weapon
  // as well as the funds.
  enchantNeedSoul = w ? upgrade::EnchantPrice(*w, upgrade::CurrentTuning()) : 0;
}

void UI_Inventory::SetDestroyGetSoul() {
  // The yield is cached, and Callback_AD_Destroy pays out this cached figure. It depends on the
  // weapon list, the selection, the equipped weapon and the checkbox, so it must be computed again
  // when one of them changes.
  destroyGetSoul =
      upgrade::DismantleYield(weaponList(), selectedWeaponNum, equipedWeaponNum,
                              isDestroyCheckboxOn, talentSoulUp(), upgrade::CurrentTuning());
}

void UI_Inventory::SetRerollNeedSkull() {
  const core::Weapon* w = weaponAt(selectedWeaponNum);
  rerollNeedSkull = w ? upgrade::RerollPrice(*w, upgrade::CurrentTuning()) : 0;
}

// --- Blind and sub-panels
// -------------------------------------------------------------------------

void UI_Inventory::openSub(SubPanel p, const char* titleKey) {
  characterShown = false;
  blindShown = true;
  subPanel = p;
  // Clears what the previous sub-panel left behind, so callers fill in their texts and buttons
  // after openSub, not before.
  sub = SubPanelView{};
  sub.title = text(titleKey);
}

void UI_Inventory::DisableBlind() {
  // Also closes the level-up sub-panel and the big-hit panel: nothing is pending in them.
  blindShown = false;
  subPanel = SubPanel::None;
  characterShown = true;
  bigHit.shown = false;
  // Stopped so that a waiting sequence cannot resume later and change the big-hit or enchant
  // buttons of a closed panel.
  stopSequence(bigHit_);
}

// --- Enchanting
// -------------------------------------------------------------------------------------

void UI_Inventory::refreshEnchantPanel(bool afterEnchant) {
  // Shows what the next enchant would give. It reads the cached enchantNeedSoul, so
  // SetEnchantNeedSoul has to run first whenever the weapon has changed.
  const core::Weapon* w = weaponAt(selectedWeaponNum);
  core::GameManager* gm = game();
  if (!w) return;
  sub.price = eng::format("{0}", enchantNeedSoul);
  sub.buttonEnabled = gm && gm->soulCount() >= enchantNeedSoul;
  sub.enchant = green(eng::format("+{0}", w->enchant + 1));
  // The bonus is a tenth of the damage for each enchant level, taken at the next level: damage 50
  // at +2 previews 50 * 0.1 * 3 = +15.0.
  const float add = w->damage * 0.1f * static_cast<float>(w->enchant + 1);
  if (!afterEnchant) {
    sub.damage = eng::format("{0:F1}", w->damage) + green(eng::format("+{0:F1}", add));
  } else {
    // After an enchant, figures from 100 up lose their decimal. The bonus is judged by its value
    // at the current level: damage 250 at +4 has 100 now, so the line reads 250 and +125.
    const float now = w->damage * 0.1f * static_cast<float>(w->enchant);
    sub.damage = eng::format(w->damage < 100 ? "{0:F1}" : "{0:F0}", w->damage) +
                 green(eng::format(now < 100 ? "+{0:F1}" : "+{0:F0}", add));
  }
  sub.power = powerPreview(w->nextPower());
}

void UI_Inventory::Click_Enchant() {
  if (state != INVENTORY_STATE::WEAPON || !weaponAt(selectedWeaponNum)) return;
  openSub(SubPanel::Enchant, "ENCHANT");
  refreshEnchantPanel(false);
}

void UI_Inventory::Callback_Enchant() {
  core::GameManager* gm = game();
  core::InventoryManager* inv = inventory();
  core::Weapon* w = weaponAt(selectedWeaponNum);
  // The funds are checked again here because the button state is just a copy made at the last
  // refresh.
  if (!gm || !inv || !w || gm->soulCount() < enchantNeedSoul) return;
  // Keeps the price that was paid. SetEnchantNeedSoul overwrites the field further down, while
  // EnchantWeapon and the big-hit amount need the old figure.
  const int price = enchantNeedSoul;
  gm->AddSoul(-price);
  if (UIManager* ui = UIManager::instance()) ui->SetSoulText(true);
  inv->EnchantWeapon(selectedWeaponNum, price);
  SetInfo(*w);
  const int amount = upgrade::EnchantBigHit(price, upgrade::CurrentTuning());
  // The enchanted weapon may cost or yield something different now, so the three cached figures
  // are renewed before refreshEnchantPanel shows the next price.
  SetEnchantNeedSoul();
  SetDestroyGetSoul();
  SetRerollNeedSkull();
  // Updates the one tile in place instead of rebuilding the grid. The bounds check covers a
  // selection beyond the tiles on show.
  if (static_cast<std::size_t>(selectedWeaponNum) < weaponTiles.size())
    weaponTiles[static_cast<std::size_t>(selectedWeaponNum)].enchant =
        eng::format("+{0}", w->enchant);
  // In the tutorial the enchant itself stands, but the panel closes at once, with no big-hit roll
  // and no quest progress.
  if (tutorialRuns()) {
    DisableBlind();
    return;
  }
  refreshEnchantPanel(true);
  if (UIManager* ui = UIManager::instance()) ui->SetUICharacterWeaponAura();
  if (draws().value() < upgrade::CurrentTuning().enchantBigHitRate) {
    sound("ui_inventory_bighit");
    bigHit_ = startSequence(ShowBigHitCoroutine(true, amount, true));
    eng::PrefStore* store = world().prefs();
    // The rating request is raised only while the PleaseRate preference is unset.
    if (store && !core::Prefs(*store).get(core::keys::PleaseRate))
      if (UIManager* ui = UIManager::instance()) ui->isPleaseRate = true;
    quest(static_cast<int>(core::QUEST_LIST::QUEST_BIGHIT_ENCHANT));
  } else {
    sound("ui_inventory_upgrade");
  }
  // Counts on a big hit too, so a lucky enchant advances both quests.
  quest(static_cast<int>(core::QUEST_LIST::ENCHANT_WEAPON));
}

eng::Sequence UI_Inventory::ShowBigHitCoroutine(bool isEnchant, int count, bool withButton) {
  // The souls are the player's from the roll on: the panel only shows them arriving, so
  // closing it early loses nothing.
  grantSouls(count);
  bigHit = BigHit{true, isEnchant, true, count};
  co_await eng::wait::seconds(0.3f);
  co_await eng::wait::seconds(2.0f);
  bigHit.buttonLocked = false;
  // The won souls may make the next enchant affordable, so its price and button are worked out
  // again. Dismantling passes withButton as false, having no such button to renew.
  if (isEnchant && withButton) {
    SetEnchantNeedSoul();
    core::GameManager* gm = game();
    sub.buttonEnabled = gm && gm->soulCount() >= enchantNeedSoul;
  }
}

void UI_Inventory::Click_BigHit() {
  // Taps are ignored until the sequence unlocks the button, so the panel cannot be tapped away
  // while the souls arrive.
  if (!bigHit.shown || bigHit.buttonLocked) return;
  bigHit.shown = false;
}

// --- Dismantling
// -------------------------------------------------------------------------------------

void UI_Inventory::Click_Destroy() {
  if (state != INVENTORY_STATE::WEAPON || !destroyButtonPressable) return;
  openSub(SubPanel::Destroy, "DISMANTLE");
  // The checkbox has to be cleared before SetDestroyGetSoul, which reads it; otherwise the panel
  // would open with the yield of the last bulk choice.
  isDestroyCheckboxOn = false;
  SetDestroyGetSoul();
  sub.getSoul = eng::format("+{0}", destroyGetSoul);
  // The doubled figure must match the factor Callback_AD_Destroy applies: a yield of 120 shows
  // +240 here.
  sub.getSoulWithAD = eng::format("+{0}", 2 * destroyGetSoul);
}

void UI_Inventory::Click_DestroyCheckBox() {
  sound("ui_btn_click");
  // Flipped before the yield is recomputed, so both texts follow the new choice.
  isDestroyCheckboxOn = !isDestroyCheckboxOn;
  SetDestroyGetSoul();
  sub.getSoul = eng::format("+{0}", destroyGetSoul);
  sub.getSoulWithAD = eng::format("+{0}", 2 * destroyGetSoul);
}

void UI_Inventory::ShowDestroyPopup(bool withAD) {
  const core::Weapon* w = weaponAt(selectedWeaponNum);
  if (!w) return;
  // Remembered in a field because the popup's answer arrives later, and both Callback_Destroy and
  // Callback_AD_Destroy read it then.
  isWithAD = withAD;
  const std::string grade = eng::format("<color={0}>{1}</color>", upgrade::GradeColorHex(w->grade),
                                        text(std::string(core::toString(w->grade))));
  // Bulk dismantling asks for confirmation whatever the grade. A single weapon is asked about from
  // LEGENDARY upwards and goes straight through below that.
  if (isDestroyCheckboxOn) {
    popup(eng::format(text("POPUP_DESTROY_ALL"), grade), [this] { Callback_Destroy(); });
  } else if (w->grade < core::ITEM_GRADE::LEGENDARY) {
    Callback_Destroy();
  } else {
    popup(eng::format(text("POPUP_DESTROY"), grade), [this] { Callback_Destroy(); });
  }
}

void UI_Inventory::Callback_Destroy() {
  sound("ui_btn_click");
  eng::PrefStore* store = world().prefs();
  const bool noAds = store && core::Prefs(*store).get(core::keys::NoAds);
  // With the NoAds preference set the video is skipped, but isWithAD stays true, so the payout is
  // still doubled.
  if (!isWithAD || noAds) {
    Callback_AD_Destroy();
    return;
  }
  // A canShow hook, if set, decides alone. Otherwise the ad manager must exist before its instance
  // is asked.
  const bool ready =
      video.canShow ? video.canShow()
                    : ads::AdManager::Exists() && ads::AdManager::Instance().CanShowRewardVideo();
  // With no video ready nothing is dismantled or paid. The player gets a message and a load is
  // requested, so a later try can succeed.
  if (!ready) {
    if (showMessage)
      showMessage(text("AD_LOADING"));
    else if (UIManager* ui = UIManager::instance())
      ui->ShowPopupMessage(text("AD_LOADING"));
    if (video.load)
      video.load();
    else if (ads::AdManager::Exists())
      ads::AdManager::Instance().LoadRewardVideo([](bool) {});
    return;
  }
  if (store) {
    const core::Prefs prefs(*store);
    const int count = prefs.get(core::keys::AD_Count);
    // The count stops at 3: a stored 2 becomes 3, and 3 is left alone. It goes up before the video
    // is shown, whether or not the reward follows.
    if (count <= 2) prefs.set(core::keys::AD_Count, count + 1);
  }
  // The reward arrives later, when the panel may no longer exist. The callback therefore holds a
  // handle and checks it instead of capturing this.
  const eng::Handle<UI_Inventory> self(this);
  auto onRewarded = [self](bool rewarded) {
    // An unrewarded video ends here with the weapons and souls unchanged.
    if (UI_Inventory* panel = self.get(); panel && rewarded) panel->Callback_AD_Destroy();
  };
  if (video.show)
    video.show(onRewarded);
  else
    ads::AdManager::Instance().ShowRewardVideo("Destroy", onRewarded);
}

// Expects the positions in ascending order, since it walks them backwards and shifts the equipped
// number as it goes.
void UI_Inventory::removeWeapons(const std::vector<int>& removed) {
  core::InventoryManager* inv = inventory();
  if (!inv) return;
  eng::PrefStore* store = world().prefs();
  // From the back, so each removal leaves the positions still to remove where they were.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    inv->RemoveWeapon(*it);
    quest(static_cast<int>(core::QUEST_LIST::DESTROY_WEAPON));
    // Removing a weapon in front of the equipped one moves it down a place. With 5 equipped and 1,
    // 3 and 7 removed, 7 changes nothing, 3 makes it 4 and 1 makes it 3.
    if (*it < equipedWeaponNum) {
      --equipedWeaponNum;
      // Stored at each shift, so the saved number keeps pointing at the same weapon in the
      // shortened list.
      if (store) core::Prefs(*store).set(core::keys::EquipedWeaponNum, equipedWeaponNum);
    }
  }
  // The old selection may have been removed or shifted, so the selection returns to the equipped
  // weapon.
  selectedWeaponNum = equipedWeaponNum;
}

void UI_Inventory::Callback_AD_Destroy() {
  // Read before the removal and Initialize, while the cached yield still belongs to the chosen
  // weapons. The big-hit amount below is based on this sum, doubling included.
  const int souls = destroyGetSoul * (isWithAD ? 2 : 1);
  grantSouls(souls);
  const int amount = upgrade::DismantleBigHit(souls, upgrade::CurrentTuning());
  // The targets are worked out on the full list before the first removal, because they are
  // positions in it.
  removeWeapons(upgrade::DismantleTargets(weaponList(), selectedWeaponNum, equipedWeaponNum,
                                          isDestroyCheckboxOn));
  // Rebuilds the panel, as the positions behind the tiles have changed.
  Initialize();
  // The tutorial keeps the souls and the removal but has no big-hit roll.
  if (tutorialRuns()) return;
  if (draws().value() < upgrade::CurrentTuning().destroyBigHitRate) {
    sound("ui_inventory_bighit");
    bigHit_ = startSequence(ShowBigHitCoroutine(false, amount, false));
    quest(static_cast<int>(core::QUEST_LIST::QUEST_BIGHIT_DESTROY));
  } else {
    sound("ui_inventory_break");
  }
}

// --- Rerolling
// ---------------------------------------------------------------------------------------

void UI_Inventory::refreshRerollButtons() {
  // The two rerolls are paid in different currencies, so one button can be open while the other is
  // not.
  core::GameManager* gm = game();
  sub.buttonEnabled = gm && gm->skullCount() >= rerollNeedSkull;
  sub.goldButtonEnabled = gm && gm->goldSkullCount() >= upgrade::kGoldRerollPrice;
}

void UI_Inventory::Click_Reroll() {
  const core::Weapon* w = weaponAt(selectedWeaponNum);
  if (!w) return;
  openSub(SubPanel::Reroll, "STATUS_DICE");
  refreshRerollButtons();
  sub.price = eng::format("{0}", rerollNeedSkull);
  sub.preview = eng::format("MAX {0:F1}", w->maxDamage);
  sub.secondText = eng::format("MAX {0:F1}%", w->maxCritical * 100);
  // The gauges start at the weapon's present rolls, which gives the later animation its starting
  // point.
  sub.damageFill = upgrade::GaugeFill(w->damage, w->minDamage, w->maxDamage);
  sub.criticalFill = upgrade::GaugeFill(w->critical, w->minCritical, w->maxCritical);
  sub.damageEffect = sub.damageFill >= upgrade::kRerollHighlightFill;
  sub.criticalEffect = sub.criticalFill >= upgrade::kRerollHighlightFill;
}

// Type 1 pays in gold skulls at a fixed price; other values pay rerollNeedSkull in skulls. The
// payment is taken before the draw, and the old damage and critical are overwritten even if the
// new ones are lower.
void UI_Inventory::Callback_Reroll(int type) {
  core::GameManager* gm = game();
  core::InventoryManager* inv = inventory();
  core::Weapon* w = weaponAt(selectedWeaponNum);
  if (!gm || !inv || !w) return;
  // The buttons follow the funds, but a second tap can come before they do: check again.
  if (type == 1) {
    if (gm->goldSkullCount() < upgrade::kGoldRerollPrice) return;
    gm->setGoldSkullCount(gm->goldSkullCount() - upgrade::kGoldRerollPrice);
  } else {
    if (gm->skullCount() < rerollNeedSkull) return;
    gm->setSkullCount(gm->skullCount() - rerollNeedSkull);
  }
  sound("ui_inventory_dice");
  w->damage = draws().range(w->minDamage, w->maxDamage);
  w->critical = draws().range(w->minCritical, w->maxCritical);
  // Gold rerolls leave the count alone. It is raised before Save and SetRerollNeedSkull so that
  // both see the new value.
  if (type != 1) ++w->rerollCount;
  SetInfo(*w);
  inv->Save();
  SetRerollNeedSkull();
  sub.price = eng::format("{0}", rerollNeedSkull);
  // An earlier gauge run must end first, or two sequences would pull the same fills towards
  // different targets.
  stopSequence(reroll_);
  reroll_ = startSequence(
      RerollGuageCoroutine(upgrade::GaugeFill(w->damage, w->minDamage, w->maxDamage),
                           upgrade::GaugeFill(w->critical, w->minCritical, w->maxCritical)));
}

// Purely for show: the new values were set and saved before it starts, so stopping it does not
// undo a reroll.
eng::Sequence UI_Inventory::RerollGuageCoroutine(float damageFill, float criticalFill) {
  // Both buttons stay off while the gauges move; refreshRerollButtons at the end opens them again
  // according to the funds left.
  sub.buttonEnabled = sub.goldButtonEnabled = false;
  for (float t = 0; t < 0.3f; t += time().deltaTime) {
    // Closes part of the gap per frame: at 0.02 seconds a frame that is a fifth. The cap at 1
    // keeps a frame longer than 0.1 seconds from overshooting the target.
    const float k = std::min(1.0f, 10 * time().deltaTime);
    sub.damageFill += (damageFill - sub.damageFill) * k;
    sub.criticalFill += (criticalFill - sub.criticalFill) * k;
    co_await eng::wait::nextFrame();
  }
  // The easing approaches the target without landing on it exactly, so the final fills are set
  // outright.
  sub.damageFill = damageFill;
  sub.criticalFill = criticalFill;
  if (damageFill >= upgrade::kRerollHighlightFill || criticalFill >= upgrade::kRerollHighlightFill)
    sound("ui_inventory_dice_bighit");
  sub.damageEffect = damageFill >= upgrade::kRerollHighlightFill;
  sub.criticalEffect = criticalFill >= upgrade::kRerollHighlightFill;
  refreshRerollButtons();
}

// --- Levelling up
// -------------------------------------------------------------------------------------

void UI_Inventory::refreshLevelUpPanel() {
  const core::Weapon* w = weaponAt(selectedWeaponNum);
  core::GameManager* gm = game();
  if (!w) return;
  // The button follows the weapon's level and the level reached, not the scroll count.
  // Callback_LevelUp deals with missing scrolls by offering the shop.
  sub.buttonEnabled = upgrade::CanLevelUp(w->itemLevel, reachedLevel());
  // At the highest level there is no next one to show, so the preview stays empty.
  sub.preview.clear();
  if (w->itemLevel < upgrade::kMaxWeaponLevel)
    sub.preview =
        eng::format("<color=#00FF00FF>Lv.{0}</color> <color={1}>{2}</color>", w->itemLevel + 1,
                    upgrade::GradeColorHex(w->grade), text(std::string(core::toString(w->grade))));
  // Warns in red that an enchanted weapon goes back to +0; Callback_LevelUp clears the tile's
  // enchant text to match.
  sub.enchant = w->enchant > 0 ? "<color=red>+0</color>" : "";
  sub.secondText = eng::format(text("REDSOUL_COUNT"), gm ? gm->weaponLevelUpScrollCount() : 0);
}

void UI_Inventory::Click_LevelUp() {
  if (!weaponAt(selectedWeaponNum)) return;
  openSub(SubPanel::LevelUp, "STATUS_LEVELUP");
  refreshLevelUpPanel();
}

void UI_Inventory::Callback_LevelUp() {
  core::GameManager* gm = game();
  core::InventoryManager* inv = inventory();
  core::Weapon* w = weaponAt(selectedWeaponNum);
  if (!gm || !inv || !w) return;
  // Too few scrolls and a level that cannot be raised share the same shop popup. Nothing is spent
  // on this path.
  if (gm->weaponLevelUpScrollCount() <= 0 || !upgrade::CanLevelUp(w->itemLevel, reachedLevel())) {
    popup(text("GO_TO_SHOP_POPUP_MESSAGE"), [this] { BoxOpen(); });
    return;
  }
  sound("ui_inventory_upgrade");
  gm->setWeaponLevelUpScrollCount(gm->weaponLevelUpScrollCount() - 1);
  const upgrade::UpgradeTuning tuning = upgrade::CurrentTuning();
  // The refund is worked out before ApplyLevelUp changes the weapon, because it needs the weapon
  // as it was along with the level it is moving to.
  const int refund = upgrade::LevelUpRefund(*w, w->itemLevel + 1, tuning);
  if (refund > 0) grantSouls(refund);
  upgrade::ApplyLevelUp(*w, tuning, draws());
  if (static_cast<std::size_t>(selectedWeaponNum) < weaponTiles.size())
    weaponTiles[static_cast<std::size_t>(selectedWeaponNum)].enchant.clear();
  SetInfo(*w);
  // Stays open with the next level's preview and the reduced scroll count, so the player can level
  // up again.
  refreshLevelUpPanel();
  SetDestroyGetSoul();
  SetEnchantNeedSoul();
  SetRerollNeedSkull();
  // Saved last, once the weapon has its new values.
  inv->Save();
}

void UI_Inventory::BoxOpen() {
  // Closes the blind and the sub-panel even when there is no UI manager to go on to the shop.
  characterShown = true;
  blindShown = false;
  subPanel = SubPanel::None;
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  ui->SetMainAnimator_Inventory(false);
  // On the manager: this panel is closing and its own calls stop with it.
  ui->invoke("Click_Shop_In_Inventory", 0.5f, [ui] { ui->Click_Shop_In_Inventory(); });
}

}  // namespace ui
