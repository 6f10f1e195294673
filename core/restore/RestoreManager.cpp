/*
 * Grants purchased products by their string identifiers. The Restore methods do nothing unless
 * told that the purchase is complete; consumables go to Grant at once if the game flow and a store
 * exist, while packs, pets and boss packages go through the queue. Enqueue stores the queue before
 * trying to hand it out, and Dequeue runs again on each load of the main scene. For each product
 * Dequeue opens one transaction that checks and sets the owned flag, grants the goods and stores
 * the shortened queue.
 */
#include "core/restore/RestoreManager.h"

#include <array>
#include <optional>

#include "core/GameManager.h"
#include "core/Money.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/interfaces/CurrencyDisplay.h"
#include "core/interfaces/FindInterface.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/BossPackageWeapon.h"
#include "core/items/ChestCode.h"
#include "core/items/ChestList.h"
#include "core/items/WeaponTuningSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/util/Format.h"

namespace core {
namespace {

// Pets 0 to 4 are products of their own; pet 5 is set by key_pack instead, so "pet5" is an unknown
// identifier here.
constexpr int kPetCount = 5;

// The preference that marks a one-off product owned; nothing for a consumable or an unknown id.
std::optional<FilledKey<BoolKey>> ownedKey(std::string_view id) {
  // These four packs use the name of their preference as product identifier, so renaming such a
  // key would also change which product it matches.
  for (const BoolKey* pack :
       {&keys::noads_pack, &keys::soul_pack, &keys::armor_pack, &keys::key_pack})
    if (id == pack->name) return FilledKey<BoolKey>{*pack, std::string(pack->name)};
  for (int n = 0; n < kBossPackageCount; ++n)
    if (id == eng::format("boss_package_{0}", n)) return keys::BossPackageBuyed(n);
  for (int n = 0; n < kPetCount; ++n)
    if (id == eng::format("pet{0}", n)) return keys::Pet(n);
  return std::nullopt;
}

struct Consumable {
  std::string_view id;
  int goldSkulls = 0, scrolls = 0, keys = 0;
};
constexpr std::array<Consumable, 9> kConsumables{{
    {"gold_skull_250", 250, 0, 0},
    {"gold_skull_650", 650, 0, 0},
    {"gold_skull_1400", 1400, 0, 0},
    {"gold_skull_4500", 4500, 0, 0},
    {"gold_skull_8000", 8000, 0, 0},
    {"red_soul_1", 0, 1, 0},
    {"red_soul_11", 0, 11, 0},
    {"key1", 0, 0, 1},
    {"key11", 0, 0, 11},
}};

const Consumable* consumable(std::string_view id) {
  for (const Consumable& c : kConsumables)
    if (c.id == id) return &c;
  return nullptr;
}

struct BossPackage {
  int goldSkulls;
  int chestCode;
};
// Row n belongs to boss_package_n, so the order matters: package 2 gives 800 gold skulls and three
// armor boxes. Raising kBossPackageCount without adding a row still compiles and leaves a row of
// zeros.
constexpr std::array<BossPackage, kBossPackageCount> kBossPackages{{
    {600, chest::kArmorBox},
    {700, chest::kShieldBox},
    {800, chest::kArmorBox},
    {1000, chest::kShieldBox},
    {1100, chest::kArmorBox},
}};
constexpr int kBossPackageChests = 3;

// The package number of "boss_package_<n>", or nothing.
std::optional<int> bossPackageOf(std::string_view id) {
  for (int n = 0; n < kBossPackageCount; ++n)
    if (id == eng::format("boss_package_{0}", n)) return n;
  return std::nullopt;
}

bool isPet(std::string_view id) {
  for (int n = 0; n < kPetCount; ++n)
    if (id == eng::format("pet{0}", n)) return true;
  return false;
}

// Splits at the bars and skips empty pieces, so the bar StoreQueue puts after each product adds
// nothing: "key1|pet0|" gives key1 and pet0, then start is 10, the length of the text, and the
// loop ends.
std::deque<std::string> parseQueue(std::string_view text) {
  std::deque<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto bar = text.find('|', start);
    const auto piece = text.substr(start, bar == std::string_view::npos ? bar : bar - start);
    if (!piece.empty()) out.emplace_back(piece);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

}  // namespace

void RestoreManager::onCreate() {
  // A later manager stops here, so it neither reads the queue nor listens for scene loads.
  if (!instance_.claim(*this)) return;
  world().keepAcrossScenes(gameObject());
  queue = parseQueue(Prefs(store()).get(keys::RestoreQueue));
  // Products left from an earlier run or bought in another scene are handed out here.
  world().sceneLoaded.add(*this, [this](int index) {
    if (index == kMainScene) Dequeue();
  });
}

void RestoreManager::onDestroy() {
  instance_.release(*this);
}

eng::PrefStore& RestoreManager::store() const {
  return store_.store(world());
}

// --- Grant functions -------------------------------------------------------------------------

void RestoreManager::Restore_GoldSkull250(bool c) {
  RestoreConsumable("gold_skull_250", c);
}
void RestoreManager::Restore_GoldSkull650(bool c) {
  RestoreConsumable("gold_skull_650", c);
}
void RestoreManager::Restore_GoldSkull1400(bool c) {
  RestoreConsumable("gold_skull_1400", c);
}
void RestoreManager::Restore_GoldSkull4500(bool c) {
  RestoreConsumable("gold_skull_4500", c);
}
void RestoreManager::Restore_GoldSkull8000(bool c) {
  RestoreConsumable("gold_skull_8000", c);
}
void RestoreManager::Restore_WeaponLevelUp1(bool c) {
  RestoreConsumable("red_soul_1", c);
}
void RestoreManager::Restore_WeaponLevelUp11(bool c) {
  RestoreConsumable("red_soul_11", c);
}
void RestoreManager::Restore_Key1(bool c) {
  RestoreConsumable("key1", c);
}
void RestoreManager::Restore_Key11(bool c) {
  RestoreConsumable("key11", c);
}
void RestoreManager::Restore_NoAds_Pack(bool c) {
  RestoreOnce("noads_pack", c);
}
void RestoreManager::Restore_Soul_Pack(bool c) {
  RestoreOnce("soul_pack", c);
}
void RestoreManager::Restore_Armor_Pack(bool c) {
  RestoreOnce("armor_pack", c);
}
void RestoreManager::Restore_Key_Pack(bool c) {
  RestoreOnce("key_pack", c);
}
void RestoreManager::RestoreBossPack(int n, bool c) {
  RestoreOnce(eng::format("boss_package_{0}", n), c);
}
void RestoreManager::RestorePet(int n, bool c) {
  RestoreOnce(eng::format("pet{0}", n), c);
}

void RestoreManager::RestoreConsumable(std::string_view id, bool isComplete) {
  if (!isComplete) return;
  if (!GameManager::instance()) {
    eng::log::info("RestoreManager: {} waits for the game scene", id);
  } else if (store_.available(world())) {
    // This path bypasses the queue and has no owned flag to check: buying key1 twice gives two
    // keys.
    Grant(id, store());
    return;
  }
  // Without a store a grant could not be kept: the product waits in the queue.
  Enqueue(id);
}

void RestoreManager::RestoreOnce(std::string_view id, bool isComplete) {
  if (!isComplete) return;
  const auto owned = ownedKey(id);
  // This early check only spares the queue; a product queued twice before its grant passes it both
  // times and is stopped in Dequeue.
  if (owned && Prefs(store()).get(*owned)) return;
  Enqueue(id);
}

void RestoreManager::Enqueue(std::string_view id) {
  queue.emplace_back(id);
  // Stored before the attempt, so the product stays queued if it cannot be granted now.
  StoreQueue(store());
  if (world().sceneIndex() == kMainScene) Dequeue();
}

void RestoreManager::StoreQueue(eng::PrefStore& p) const {
  std::string text;
  for (const std::string& id : queue)
    text += id + "|";
  Prefs(p).set(keys::RestoreQueue, text);
}

// --- Handing out ---------------------------------------------------------------------------

void RestoreManager::Dequeue() {
  if (!GameManager::instance() || !InventoryManager::instance()) {
    if (!queue.empty())
      eng::log::warning("RestoreManager: no game scene to grant {} product(s)", queue.size());
    return;
  }
  if (!store_.available(world())) return;  // nothing could be kept: the queue waits
  while (!queue.empty()) {
    // A copy, since pop_front destroys the element while the identifier is still needed for the
    // error line.
    const std::string id = queue.front();
    const bool committed = store().transaction([&](eng::PrefStore& p) {
      const auto owned = ownedKey(id);
      // Consumables and unknown identifiers have no owned flag and go to Grant each time; a
      // product already owned is just taken off the queue.
      if (!owned || !Prefs(p).get(*owned)) {
        if (owned) Prefs(p).set(*owned, true);
        Grant(id, p);
      }
      // Removed in the same transaction as the grant: if the two were stored separately, an end in
      // between could grant the product twice or lose it.
      queue.pop_front();
      StoreQueue(p);
    });
    if (!committed) {
      // Nothing of the grant was stored: it stays queued for the next try.
      eng::log::error("RestoreManager: {} could not be stored", id);
      // The transaction body has already popped the product in memory, so the queue is read back
      // from the store. Returning here keeps the loop from retrying the same product endlessly.
      queue = parseQueue(Prefs(store()).get(keys::RestoreQueue));
      return;
    }
  }
}

void RestoreManager::Grant(std::string_view id, eng::PrefStore& p) {
  GameManager* gm = GameManager::instance();
  InventoryManager* inv = InventoryManager::instance();
  if (!gm) return;
  const auto addGold = [gm](int n) { gm->setGoldSkullCount(gm->goldSkullCount() + n); };
  const auto addSkulls = [gm](int n) { gm->setSkullCount(gm->skullCount() + n); };
  // Without an inventory the chests are skipped silently; Dequeue makes sure there is one before
  // it grants, and the direct path from RestoreConsumable grants no chests.
  const auto addChests = [inv](std::initializer_list<int> codes) {
    if (inv)
      for (int code : codes)
        inv->AddChest(code, true);
  };

  if (const Consumable* c = consumable(id)) {
    if (c->goldSkulls) addGold(c->goldSkulls);
    if (c->scrolls) gm->setWeaponLevelUpScrollCount(gm->weaponLevelUpScrollCount() + c->scrolls);
    if (c->keys) gm->setKey(gm->key() + c->keys);
  } else if (id == "noads_pack") {
    addGold(300);
    addSkulls(1500);
    Prefs(p).set(keys::NoAds, true);
  } else if (id == "soul_pack") {
    gm->setSoulCount(gm->soulCount() + 500);
    addGold(500);
    addSkulls(5000);
  } else if (id == "armor_pack") {
    addGold(700);
    addChests({chest::kShieldBox, chest::kShieldBox, chest::kArmorBox, chest::kArmorBox});
  } else if (id == "key_pack") {
    addGold(200);
    gm->setKey(gm->key() + 3);
    Prefs(p).set(keys::Pet(5), true);
  } else if (const auto boss = bossPackageOf(id)) {
    const int n = *boss;
    const BossPackage& pack = kBossPackages[static_cast<std::size_t>(n)];
    addGold(pack.goldSkulls);
    for (int i = 0; i < kBossPackageChests; ++i)
      addChests({pack.chestCode});
    if (auto* counters = findInterface<CurrencyDisplay>(world()))
      counters->ShowGoldSkullEffect(MONEY::GOLDSKULL, pack.goldSkulls);
    else
      eng::log::debug("RestoreManager: no display for the gain of {} gold skulls", pack.goldSkulls);
    // Package n takes template n, so boss_package_4 needs at least five templates.
    if (inv && n < static_cast<int>(inv->arrEpicWeaponDefaultData.size())) {
      WorldDraws draws(random());
      inv->AddItem(MakeBossPackageWeapon(n,
                                         inv->arrEpicWeaponDefaultData[static_cast<std::size_t>(n)],
                                         CurrentWeaponTuning(), draws));
    } else {
      eng::log::error("RestoreManager: no epic template for boss package {}", n);
    }
    // Dequeue has already set this same flag through ownedKey, so on that path the write only
    // repeats it.
    Prefs(p).set(keys::BossPackageBuyed(n), true);
  } else if (!isPet(id)) {  // a pet's owned flag is its whole grant
    eng::log::warning("RestoreManager: unknown product \"{}\" dropped", id);
  }
}

}  // namespace core
