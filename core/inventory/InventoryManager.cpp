/*
 * Keeps the player's weapons and shield and armour cards in memory and writes them to the
 * preference store as text records joined by "|". Weapons are owned one by one, while the card
 * lists point into the catalogue, whose cards carry the player's progress themselves. Access to
 * this data goes through EnsureLoaded, and changes to it end in Save, which rewrites all three
 * lists. Chests, piece counts and equipped numbers are not held in memory: they are read from the
 * store at each use.
 */
#include "core/inventory/InventoryManager.h"

#include <algorithm>

#include "core/CurrencyReport.h"
#include "core/ListCodec.h"
#include "core/PrefKeys.h"
#include "core/inventory/RecordFaults.h"
#include "core/items/ChestList.h"
#include "core/items/ItemCatalogue.h"
#include "core/save/SaveLoadManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/util/Format.h"
#include "engine/util/Numbers.h"

namespace core {
namespace {

constexpr int kSlotsPerUnlock = 5;

// Works for lists of owning and of raw pointers alike, since &* turns either into a raw pointer. A
// number out of range falls back to the first entry: with three entries, a stored 5 or -1 gives
// entry 0. Only an empty list gives nullptr.
template <typename P>
auto* entryOrFirst(std::vector<P>& list, int num) {
  using T = std::remove_reference_t<decltype(*list.front())>;
  if (list.empty()) return static_cast<T*>(nullptr);
  const bool inRange = num >= 0 && num < static_cast<int>(list.size());
  return &*list[inRange ? static_cast<std::size_t>(num) : 0];
}

// Searches downward from the asked grade, capped at the highest card grade, until a grade has
// cards. If the asked grade has none but the one below has four, one of those four is drawn. A
// draw is used up only when a match exists; nullptr means no card at or below that grade.
template <typename C>
C* randomOfGrade(const std::vector<C*>& cards, ITEM_GRADE grade, Draws& draws) {
  for (int g = std::min(toInt(grade), kCardGradeCount - 1); g >= 0; --g) {
    std::vector<C*> matching;
    for (C* c : cards)
      if (toInt(c->grade) == g) matching.push_back(c);
    if (!matching.empty())
      return matching[static_cast<std::size_t>(
          draws.rangeInt(0, static_cast<int>(matching.size()) - 1))];
  }
  return nullptr;
}

// The records follow list order, which LoadCards relies on to match them to cards again.
template <typename C>
std::string cardText(const std::vector<C*>& cards) {
  std::string s;
  for (const C* c : cards)
    s += c->GetSaveData() + "|";
  return s;
}

}  // namespace

InventoryManager::InventoryManager() = default;

// Marks the catalogue as present, so EnsureCatalogue does not replace what was passed in.
InventoryManager::InventoryManager(ItemCatalogue catalogue)
    : arrEpicWeaponDefaultData(std::move(catalogue.epicWeapons)),
      listShieldDefaultData(std::move(catalogue.shields)),
      listArmorDefaultData(std::move(catalogue.armors)),
      sprites(std::move(catalogue.sprites)),
      hasCatalogue_(true) {}

InventoryManager::~InventoryManager() = default;

// Without the instance claim the catalogue is not loaded here; Load still fetches it if this
// component is enabled.
void InventoryManager::onCreate() {
  if (!instance_.claim(*this)) return;
  EnsureCatalogue();
}

// Runs its body at most once. A second load would destroy the cards that listShield and listArmor
// point to.
void InventoryManager::EnsureCatalogue() {
  if (hasCatalogue_) return;
  ItemCatalogue cat = LoadItemCatalogue();
  arrEpicWeaponDefaultData = std::move(cat.epicWeapons);
  listShieldDefaultData = std::move(cat.shields);
  listArmorDefaultData = std::move(cat.armors);
  sprites = std::move(cat.sprites);
  hasCatalogue_ = true;
}

void InventoryManager::onEnable() {
  Load();
}

void InventoryManager::onDestroy() {
  instance_.release(*this);
}

void InventoryManager::onQuit() {
  // A restore was just written and "Main" has not reloaded yet: keep what it wrote.
  if (isLoaded && !SaveLoadManager::isReloadPending()) Save();
}

Prefs InventoryManager::prefs() const {
  return store_.prefs(world());
}

// Lets a public call work before onEnable has run.
void InventoryManager::EnsureLoaded() {
  if (!isLoaded) Load();
}

// --- Loading and saving --------------------------------------------------------------------

void InventoryManager::Load() {
  // Loading again would discard changes that are only in memory.
  if (isLoaded) return;
  EnsureCatalogue();
  LoadWeapons();
  LoadCards(listShield, listShieldDefaultData, keys::ShieldSaveData, keys::ShieldSaveDataBackup);
  LoadCards(listArmor, listArmorDefaultData, keys::ArmorSaveData, keys::ArmorSaveDataBackup);
  isLoaded = true;
}

void InventoryManager::LoadWeapons() {
  listItem.clear();
  const std::string text = prefs().get(keys::WeaponSaveData);
  RecordFaults faults;
  // Counts unreadable records too, so a reported position refers to the stored text and not to
  // listItem.
  int position = 0;
  for (std::string_view record : lists::splitRecords(text)) {
    bool bounded = false;
    if (auto w = Weapon::FromSaveData(record, &bounded)) {
      listItem.push_back(std::make_unique<Weapon>(std::move(*w)));
      if (bounded) faults.bound(position, record);
    } else {
      faults.unreadable(position, record);
    }
    ++position;
  }
  faults.report(keys::WeaponSaveData.name, "weapon", "skipped", keys::WeaponSaveDataBackup.name);
  // The next save drops what could not be read: keep the stored text as it was.
  if (faults.any()) prefs().set(keys::WeaponSaveDataBackup, text);
  // Gives a new or wholly unreadable save one default weapon, so equipedWeapon has something to
  // return.
  if (listItem.empty()) listItem.push_back(std::make_unique<Weapon>());
}

// Record i belongs to catalogue card i, so the catalogue's order is part of the save format. With
// ten cards and seven records, the last three cards are still listed but keep their present
// values. Records beyond the catalogue's end are ignored.
template <typename C>
void InventoryManager::LoadCards(std::vector<C*>& list,
                                 const std::vector<std::unique_ptr<C>>& catalogue,
                                 const TextKey& key, const TextKey& backupKey) {
  list.clear();
  const std::string text = prefs().get(key);
  const auto pieces = lists::splitRecords(text);
  RecordFaults faults;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    C* card = catalogue[i].get();
    list.push_back(card);
    if (i >= pieces.size() || pieces[i].empty()) continue;
    bool bounded = false;
    if (!card->SetData(pieces[i], &bounded))
      faults.unreadable(static_cast<int>(i), pieces[i]);
    else if (bounded)
      faults.bound(static_cast<int>(i), pieces[i]);
  }
  faults.report(key.name, "card", "left as it was", backupKey.name);
  // The next save writes every card as it is now: keep the stored text, as for weapons.
  if (faults.any()) prefs().set(backupKey, text);
}

// Loading first matters: saving empty lists would overwrite the stored inventory.
void InventoryManager::Save() {
  EnsureLoaded();
  std::string weapons;
  for (const auto& w : listItem)
    weapons += w->GetSaveData() + "|";
  const Prefs p = prefs();
  p.set(keys::WeaponSaveData, weapons);
  p.set(keys::ShieldSaveData, cardText(listShield));
  p.set(keys::ArmorSaveData, cardText(listArmor));
}

// --- Equipment -------------------------------------------------------------------------------

Weapon* InventoryManager::equipedWeapon() {
  EnsureLoaded();
  return entryOrFirst(listItem, prefs().get(keys::EquipedWeaponNum));
}

Shield* InventoryManager::equipedShield() {
  EnsureLoaded();
  return entryOrFirst(listShield, prefs().get(keys::EquipedShieldNum));
}

Armor* InventoryManager::equipedArmor() {
  EnsureLoaded();
  return entryOrFirst(listArmor, prefs().get(keys::EquipedArmorNum));
}

// Sums over every card in both lists, not just the equipped shield and armour.
float InventoryManager::devilPower() {
  EnsureLoaded();
  float total = 0;
  for (const Shield* s : listShield)
    total += s->devilPower();
  for (const Armor* a : listArmor)
    total += a->devilPower();
  return total;
}

// Does not consult IsFull; a caller that must respect the capacity checks it beforehand.
void InventoryManager::AddItem(Weapon weapon) {
  EnsureLoaded();
  listItem.push_back(std::make_unique<Weapon>(std::move(weapon)));
  Save();
}

void InventoryManager::RemoveWeapon(int num) {
  EnsureLoaded();
  if (num < 0 || num >= static_cast<int>(listItem.size())) {
    eng::log::warning("RemoveWeapon: no weapon at {}", num);
    return;
  }
  // Destroys the weapon and moves each later one down an index, so numbers taken earlier may now
  // mean another weapon. Pointers to the remaining weapons stay valid, because each is allocated
  // separately.
  listItem.erase(listItem.begin() + num);
  Save();
}

// Records the souls spent and raises the enchantment by one; the soul currency itself is not
// touched here.
void InventoryManager::EnchantWeapon(int num, int needSoul) {
  EnsureLoaded();
  if (num < 0 || num >= static_cast<int>(listItem.size())) {
    eng::log::warning("EnchantWeapon: no weapon at {}", num);
    return;
  }
  Weapon& w = *listItem[static_cast<std::size_t>(num)];
  w.totalSoul += needSoul;
  w.enchant += 1;
  Save();
}

bool InventoryManager::IsFull() {
  EnsureLoaded();
  // Two unlocks, for example, add ten slots to maxWeaponCount. A list already above the capacity
  // also counts as full.
  const int capacity = maxWeaponCount + kSlotsPerUnlock * prefs().get(keys::InventoryUnlockCount);
  return static_cast<int>(listItem.size()) >= capacity;
}

// --- Cards -----------------------------------------------------------------------------------

void InventoryManager::AddShieldAndArmorCard(Shield& shield, int count) {
  AddCard(shield, keys::ShieldPieceCount, count);
}

void InventoryManager::AddShieldAndArmorCard(Armor& armor, int count) {
  AddCard(armor, keys::ArmorPieceCount, count);
}

// Any type other than SHIELD is looked up among the armour pieces. The card's number selects its
// own stored counter.
int InventoryManager::GetPieceCount(const Card& card) {
  const IntKey& key =
      card.type == ITEM_TYPE::SHIELD ? keys::ShieldPieceCount : keys::ArmorPieceCount;
  return prefs().get(key(card.num));
}

// A card at level 0 is not yet owned. An ordinary one reaches level 1 on its first call, whatever
// the count; a HELL card first has to collect pieces, one per call, also regardless of count. Once
// owned, cards gather duplicates towards the next level.
void InventoryManager::AddCard(Card& card, const IntKey& pieceKey, int count) {
  EnsureLoaded();
  const Prefs p = prefs();
  const auto key = pieceKey(card.num);
  const bool hell = card.grade == ITEM_GRADE::HELL;
  if (card.level > 0) {
    // Raises an owned HELL card's piece counter past kHellPieces, one above the value it had on
    // unlocking.
    if (hell && p.get(key) <= Card::kHellPieces) p.set(key, Card::kHellPieces + 1);
    card.count += count;
    // Duplicates beyond the need are not carried over.
    if (card.count >= card.needCount()) {
      card.level += 1;
      card.count = 0;
    }
  } else if (!hell) {
    card.level = 1;
  } else {
    const int pieces = p.get(key);
    p.set(key, pieces + 1);
    // Tests the count before this piece, so the card unlocks on the call that stores exactly
    // kHellPieces.
    if (pieces == Card::kHellPieces - 1) card.level = 1;
  }
  SendDevilPowerAnalytics();
  Save();
}

// Stores the highest tenth that the total has passed, as a percentage. A total of 0.35 passes 0.1,
// 0.2 and 0.3, so 30 is stored; a later drop to 0.25 leaves it at 30. Rounding absorbs the float
// error that builds up in the repeated additions.
void InventoryManager::SendDevilPowerAnalytics() {
  const float total = devilPower();
  const Prefs p = prefs();
  const int stored = p.get(keys::SendDevilPower);
  int reached = stored;
  for (float b = 0.1f; total > b; b += 0.1f)
    reached = std::max(reached, static_cast<int>(eng::roundHalfEven(b * 100.0f)));
  if (reached > stored) p.set(keys::SendDevilPower, reached);
}

// For weapons this counts those held. For shields and armours it counts every catalogue card of
// the grade, including cards still at level 0.
int InventoryManager::GetGradeTotalCount(ITEM_TYPE type, ITEM_GRADE grade) {
  EnsureLoaded();
  const auto countIn = [grade](const auto& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [grade](const auto& e) { return e->grade == grade; }));
  };
  switch (type) {
    case ITEM_TYPE::WEAPON:
      return countIn(listItem);
    case ITEM_TYPE::SHIELD:
      return countIn(listShield);
    case ITEM_TYPE::ARMOR:
      return countIn(listArmor);
  }
  return 0;
}

Shield* InventoryManager::GetRandomShield(ITEM_GRADE grade) {
  WorldDraws draws(random());
  return GetRandomShield(grade, draws);
}

// Taking the draws from outside lets the caller choose the random source; the other overload uses
// the world's. Both can return nullptr.
Shield* InventoryManager::GetRandomShield(ITEM_GRADE grade, Draws& draws) {
  EnsureLoaded();
  return randomOfGrade(listShield, grade, draws);
}

Armor* InventoryManager::GetRandomArmor(ITEM_GRADE grade) {
  WorldDraws draws(random());
  return GetRandomArmor(grade, draws);
}

Armor* InventoryManager::GetRandomArmor(ITEM_GRADE grade, Draws& draws) {
  EnsureLoaded();
  return randomOfGrade(listArmor, grade, draws);
}

// --- Chest list ------------------------------------------------------------------------------

void InventoryManager::AddChest(int chestNum, bool isRefresh) {
  const Prefs p = prefs();
  p.set(keys::Chest, chest::Append(p.get(keys::Chest), chestNum));
  if (isRefresh) RefreshChestText();
}

// Takes out one occurrence, so duplicates of the same code remain. When the code is absent nothing
// is written. The counters are not refreshed here.
bool InventoryManager::RemoveChest(int chestNum) {
  const Prefs p = prefs();
  std::string list = p.get(keys::Chest);
  if (!chest::RemoveFirst(list, chestNum)) return false;
  p.set(keys::Chest, list);
  return true;
}

std::vector<int> InventoryManager::GetChestList() {
  return chest::Codes(prefs().get(keys::Chest));
}

int InventoryManager::GetChestCount() {
  return chest::Count(prefs().get(keys::Chest));
}

// Makes the counter bump, but gives no starting value to count from.
void InventoryManager::RefreshChestText() {
  ReportCurrency(world(), {MONEY::CHEST, GetChestCount(), true, std::nullopt});
}

// --- Skills ----------------------------------------------------------------------------------

float InventoryManager::CastWeaponSkill(int bubble) {
  Weapon* w = equipedWeapon();
  return w ? CastSkill(*w, bubble, false) : 1.0f;
}

float InventoryManager::CastWeaponSkill(const Weapon& weapon, int bubble) {
  return CastSkill(weapon, bubble, true);
}

// Picks the skill by the weapon's grade, then by its first skill that is not NONE, in the order
// sword, spear, claw. Returns that skill's pause time; EPIC and GOD weapons, and weapons without a
// usable skill, return 1.
float InventoryManager::CastSkill(const Weapon& weapon, int bubble, bool byAI) {
  const auto cast = [&](SkillData* s) {
    if (!s) return;
    if (byAI)
      s->CastByAI(bubble);
    else
      s->Cast(bubble);
  };
  if (weapon.grade == ITEM_GRADE::EPIC) {
    if (!arrEpicSkillData.empty()) {
      // Tiers beyond the table use its last entry: with four entries, tier 6 casts index 3. An
      // empty slot casts nothing.
      const int last = static_cast<int>(arrEpicSkillData.size()) - 1;
      cast(arrEpicSkillData[static_cast<std::size_t>(std::clamp(weapon.tier(), 0, last))].get());
    }
    return 1.0f;
  }
  if (weapon.grade == ITEM_GRADE::GOD) {
    // The opponent casts nothing with a GOD weapon.
    if (!byAI) cast(godSkillData.get());
    return 1.0f;
  }
  const std::vector<std::unique_ptr<EffectSkillData>>* assets = nullptr;
  int skill = 0;
  if (weapon.swordSkill != SWORD_SKILL::NONE) {
    assets = &arrSwordSkillData;
    skill = static_cast<int>(weapon.swordSkill);
  } else if (weapon.spearSkill != SPEAR_SKILL::NONE) {
    assets = &arrSpearSkillData;
    skill = static_cast<int>(weapon.spearSkill);
  } else if (weapon.clawSkill != CLAW_SKILL::NONE) {
    assets = &arrClawSkillData;
    skill = static_cast<int>(weapon.clawSkill);
  }
  // Skill values start at 1 and table indexes at 0, so skill 3 uses entry 2. A skill past the
  // table's end is treated like no skill.
  if (!assets || skill - 1 >= static_cast<int>(assets->size())) return 1.0f;
  EffectSkillData* data = (*assets)[static_cast<std::size_t>(skill - 1)].get();
  if (!data) return 1.0f;
  const float pause = data->pauseTime;
  cast(data);
  return pause;
}

}  // namespace core
