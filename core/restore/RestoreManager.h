#pragma once
// Grants of shop goods. Consumables (gold skulls, level-up scrolls, keys) are added at once;
// packs, pets and boss packages are one-off products, granted only while not owned, and their
// goods are handed out only in scene "Main" (they touch the inventory, the chest list and the
// display). A product waits in the queue until then.
//
// The queue is kept in the preference store ("RestoreQueue") until its goods are written, so
// a product paid for outside "Main" survives the end of the application. Each grant is one
// store transaction that checks ownership again and sets the owned flag with the goods, so a
// product queued twice pays once.
//
// The first manager created is `instance()` and lives across scene loads; a later one destroys
// its own object at once, so give the manager an object of its own at the scene root.

#include <deque>
#include <string>
#include <string_view>

#include "core/ManagerInstance.h"
#include "core/ManagerPrefs.h"
#include "engine/core/Component.h"

namespace eng {
class PrefStore;
}

namespace core {

class RestoreManager : public eng::Component {
 public:
  static RestoreManager* instance() { return instance_.get(); }
  static constexpr int kMainScene = 1;

  void Restore_GoldSkull250(bool isComplete);
  void Restore_GoldSkull650(bool isComplete);
  void Restore_GoldSkull1400(bool isComplete);
  void Restore_GoldSkull4500(bool isComplete);
  void Restore_GoldSkull8000(bool isComplete);
  void Restore_WeaponLevelUp1(bool isComplete);
  void Restore_WeaponLevelUp11(bool isComplete);
  void Restore_Key1(bool isComplete);
  void Restore_Key11(bool isComplete);
  void Restore_NoAds_Pack(bool isComplete);
  void Restore_Soul_Pack(bool isComplete);
  void Restore_Armor_Pack(bool isComplete);
  void Restore_Key_Pack(bool isComplete);
  void Restore_Boss_Pack_0(bool isComplete) { RestoreBossPack(0, isComplete); }
  void Restore_Boss_Pack_1(bool isComplete) { RestoreBossPack(1, isComplete); }
  void Restore_Boss_Pack_2(bool isComplete) { RestoreBossPack(2, isComplete); }
  void Restore_Boss_Pack_3(bool isComplete) { RestoreBossPack(3, isComplete); }
  void Restore_Boss_Pack_4(bool isComplete) { RestoreBossPack(4, isComplete); }
  void Restore_Pet_0(bool isComplete) { RestorePet(0, isComplete); }
  void Restore_Pet_1(bool isComplete) { RestorePet(1, isComplete); }
  void Restore_Pet_2(bool isComplete) { RestorePet(2, isComplete); }
  void Restore_Pet_3(bool isComplete) { RestorePet(3, isComplete); }
  void Restore_Pet_4(bool isComplete) { RestorePet(4, isComplete); }

  // Grants every queued product, in the order queued. Needs the game flow and the inventory
  // of scene "Main" and the preference store; without them the queue waits.
  void Dequeue();

  // Product identifiers waiting to be granted, first first.
  std::deque<std::string> queue;

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  eng::PrefStore& store() const;
  void RestoreBossPack(int n, bool isComplete);
  void RestorePet(int n, bool isComplete);
  // Consumables are added at once where the game flow exists, else they wait like packs.
  void RestoreConsumable(std::string_view id, bool isComplete);
  // Queues a one-off product unless its owned flag is set.
  void RestoreOnce(std::string_view id, bool isComplete);
  void Enqueue(std::string_view id);
  void StoreQueue(eng::PrefStore& p) const;
  // Writes the goods of one product; an unknown product is logged and pays nothing.
  void Grant(std::string_view id, eng::PrefStore& p);

  mutable ManagerPrefs store_{"RestoreManager"};  // makes its stand-in on the first miss
  static inline ManagerInstance<RestoreManager> instance_;
};

}  // namespace core
