// UIManager's boss packages: which lobby offer shows, the package popup, choosing a package
// and the epic weapon of its grant.
#include "Tracking/QuorvexTracker.h"
#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/WeaponTuningSource.h"
#include "core/restore/RestoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/util/Format.h"
#include "ui/UIManager.h"
#include "ui/bosspackage/BossPackageOffer.h"

namespace ui {
namespace {

void play(std::string_view clip) {
  if (core::SoundManager* sound = core::SoundManager::instance()) sound->Play(clip);
}

// Without a JsonManager the key itself is shown, so a label still gets some text.
std::string languageText(const std::string& key) {
  core::JsonManager* json = core::JsonManager::instance();
  return json ? json->GetLanguageText(core::lang::DataKey{key}) : key;
}

// Null without an inventory or when n lies outside its template array. The pointer looks into that
// array, so use it at once and don't store it.
const core::WeaponData* epicTemplate(int n) {
  const core::InventoryManager* inv = core::InventoryManager::instance();
  if (!inv || n < 0 || n >= static_cast<int>(inv->arrEpicWeaponDefaultData.size())) return nullptr;
  return &inv->arrEpicWeaponDefaultData[static_cast<std::size_t>(n)];
}

}  // namespace

void UIManager::WarnOnce(const std::string& what) {
  // insert reports true just the first time a text is added, so a repeated call logs nothing.
  // Texts that differ in the package number count as different warnings.
  if (warned_.insert(what).second) eng::log::warning("UIManager: {}", what);
}

// Works the shown offer out afresh from the stored opening times and bought flags, so call it
// after either changes or when an offer's day ends. With isShow false no prefs are read and all
// the offers are hidden.
void UIManager::SetBossPackageButtons(bool isShow) {
  std::optional<int> shownOffer;
  if (isShow) {
    core::ManagerPrefs access("UIManager");
    const core::Prefs prefs = access.prefs(world());
    std::array<eng::DateTime, kBossPackageCount> opened{};
    std::array<bool, kBossPackageCount> bought{};
    for (int i = 0; i < kBossPackageCount; ++i) {
      opened[static_cast<std::size_t>(i)] = prefs.get(core::keys::BossPackageTime(i));
      bought[static_cast<std::size_t>(i)] = prefs.get(core::keys::BossPackageBuyed(i));
    }
    shownOffer = ShownOffer(world().now(), opened, bought);
  }
  // An empty optional equals no index, so this one loop hides the offers that lost their place
  // and, when nothing is live, the whole set.
  for (int i = 0; i < kBossPackageCount; ++i)
    if (eng::GameObject* o = arrObj_BossPackageButton[static_cast<std::size_t>(i)].get())
      o->setActive(shownOffer == i);
  // The lobby's view of the offers shows only while one stands there.
  show("image_BossPackageView", shownOffer.has_value());
}

// Fills the popup for one package and shows it last, once its texts are set. A number without a
// row leaves the popup and the earlier choice as they were.
void UIManager::ShowBossPackagePopup(int bossPackageNum) {
  const std::optional<BossPackageRow> row = BossPackageRowOf(bossPackageNum);
  if (!row) {
    WarnOnce(eng::format("no boss package {0}; popup not shown", bossPackageNum));
    return;
  }
  // Click_BuyBossPakcage and its callback take the package from here, so it is set after the row
  // check has passed.
  selectedBossPackageNum = bossPackageNum;
  // Goes over all packages, not just the chosen one, so the pictures of a package shown earlier
  // are switched off.
  for (int i = 0; i < kBossPackageCount; ++i)
    for (const char* group : {"arrObj_TopIcon", "arrObj_BossPackageReward", "arrObj_WeaponIcon"})
      show(eng::format("{0}[{1}]", group, i), i == bossPackageNum);
  core::JsonManager* json = core::JsonManager::instance();
  setLabel("text_BossPackageTitle",
           json ? json->GetLanguageText(core::lang::Pattern("BOSS_PACKAGE{0}"), bossPackageNum)
                : eng::format("BOSS_PACKAGE{0}", bossPackageNum));
  setLabel("text_BossPackageWeaponName", languageText(std::string(row->nameKey)));
  setLabel("text_BossPackageWeaponLevel",
           eng::format("<color=white>Lv.{0}</color> {1}",
                       core::BossPackageWeaponLevel(bossPackageNum), languageText("EPIC")));
  // The damage the grant can really reach, from its own template and formula.
  const core::WeaponData* t = epicTemplate(bossPackageNum);
  // Without a template the damage label keeps its earlier text and the rest of the popup is still
  // filled in.
  if (t)
    setLabel("text_BossPackageWeaponMaxDmg",
             eng::format("<color=white>MAX DMG</color> {0}",
                         BossPackageMaxDamage(bossPackageNum, *t, core::CurrentWeaponTuning())));
  else
    WarnOnce(eng::format("no epic template for boss package {0}", bossPackageNum));
  setLabel("text_BossPackageWeaponMaxCri",
           eng::format("<color=white>MAX CRI</color> {0:F1}%", row->maxCritical));
  // Skill keys count from 1 and packages from 0, so package 0 reads EPIC_SKILL_1.
  setLabel("text_BossPackageWeaponSkillName",
           json ? json->GetLanguageText(core::lang::Pattern("EPIC_SKILL_{0}"), bossPackageNum + 1)
                : eng::format("EPIC_SKILL_{0}", bossPackageNum + 1));
  play("ui_popup_open");
  show("obj_BossPackage", true);
}

// Shows the loading cover, runs the chosen package's grant and passes the outcome to
// Callback_BuyBossPackage. The early exit goes through the callback as well, because that is where
// the cover is taken away.
void UIManager::Click_BuyBossPakcage() {
  show("obj_InApp_Loading", true);
  const int n = selectedBossPackageNum;
  core::RestoreManager* restore = core::RestoreManager::instance();
  // The row check also bounds n for the grant table below; a number outside the packages would
  // index past its end.
  if (!restore || !BossPackageRowOf(n)) {
    WarnOnce(eng::format("boss package {0} cannot be granted", n));
    Callback_BuyBossPackage(false);
    return;
  }
  using Grant = void (core::RestoreManager::*)(bool);
  // Indexed by package number, so the order matters, and a further package needs its own entry
  // here as well as a row.
  constexpr Grant kGrants[] = {
      &core::RestoreManager::Restore_Boss_Pack_0, &core::RestoreManager::Restore_Boss_Pack_1,
      &core::RestoreManager::Restore_Boss_Pack_2, &core::RestoreManager::Restore_Boss_Pack_3,
      &core::RestoreManager::Restore_Boss_Pack_4};
  core::ManagerPrefs access("UIManager");
  const core::Prefs prefs = access.prefs(world());
  // Must be read before the grant runs: AddEpicWeapon sets this same flag, and read afterwards a
  // new purchase would look like one already owned.
  const bool ownedBefore = prefs.get(core::keys::BossPackageBuyed(n));
  (restore->*kGrants[n])(true);
  // Obtained when this choice made it owned: an owned package pays nothing again, and a grant
  // still waiting in the queue is not shown as gained.
  Callback_BuyBossPackage(!ownedBefore && prefs.get(core::keys::BossPackageBuyed(n)));
}

// Ends a purchase attempt. A failed one just removes the loading cover and leaves the popup open;
// a complete one plays the gain, reports it to the tracker and closes the popup.
void UIManager::Callback_BuyBossPackage(bool isComplete) {
  show("obj_InApp_Loading", false);
  if (!isComplete) return;
  const int n = selectedBossPackageNum;
  if (const std::optional<BossPackageRow> row = BossPackageRowOf(n)) {
    play("ui_inapp_buy");
    ShowGoldSkullEffect(core::MONEY::GOLDSKULL, row->goldSkulls);
    if (auto* tracker = gameObject().getComponent<Quorvex::QuorvexTracker>())
      tracker->triggerInAppPurchase(eng::format("boss_package_{0}", n));
    else
      eng::log::debug("UIManager: no tracker for the purchase of boss_package_{}", n);
    show("obj_BossPackage", false);
  }
  // The bought flag has changed by now, so the lobby moves on to the next lower live, unbought
  // offer or hides its view.
  SetBossPackageButtons(true);
  SetMainMenu(true);
}

void UIManager::Click_CloseBossPackage() {
  show("obj_BossPackage", false);
  play("ui_popup_close");
}

// Makes the weapon with real random draws, where the popup's damage figure uses fixed ones on the
// same template and formula.
void UIManager::AddEpicWeapon(int epicNum) {
  const core::WeaponData* t = epicTemplate(epicNum);
  core::InventoryManager* inv = core::InventoryManager::instance();
  if (!t || !inv) {
    WarnOnce(eng::format("no epic template or inventory for boss package {0}", epicNum));
    return;
  }
  core::WorldDraws draws(random());
  inv->AddItem(core::MakeBossPackageWeapon(epicNum, *t, core::CurrentWeaponTuning(), draws));
  // The flag is set after the weapon is added, so the early return for a missing template or
  // inventory leaves the package unbought.
  core::ManagerPrefs access("UIManager");
  access.prefs(world()).set(core::keys::BossPackageBuyed(epicNum), true);
}

}  // namespace ui
