// Filling a floor with its enemies and emptying it.
#include <algorithm>

#include "battle/Chest.h"
#include "battle/Floor.h"
#include "battle/Looks.h"
#include "battle/Monster.h"
#include "battle/Named.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "hero/PlayerInterface.h"

namespace battle {
namespace {

// Base chance of a chest; the hero's boxBonus is added to it, and the first ten floors of tower 0
// use 1.0 instead.
constexpr float kChestChance = 0.3f;
// The kinds the draws leave out (NAMED - 1); the default lists hold them at these positions.
constexpr int kAssassin = static_cast<int>(NAMED::ASSASSIN) - 1;
constexpr int kPriest = static_cast<int>(NAMED::PRIEST) - 1;
constexpr std::size_t kMaxPriestBuffs = 2;  // more listed: no further priest off screen

struct FloorKind {
  int minions;
  float hpFactor;
};

// The limit is exclusive and floor numbers start at 0, so a limit of 10 covers floors 0 to 9.
bool inTowerZeroBelow(int tower, int floorNum, int limit) {
  return tower == 0 && floorNum < limit;
}

}  // namespace

// Multiplier on monsterHP for an elite, by the same zero-based kind that indexes arrPref_Named. An
// unknown kind or absent data gives 0, and so an elite with 0 hp.
float Floor::NamedHpFactor(int kind) {
  const core::DataManager* data = core::DataManager::instance();
  if (!data) return 0;
  switch (kind) {
    case 0:
      return data->NAMED_HP_FACTOR_GOLAM;
    case 1:
      return data->NAMED_HP_FACTOR_PRIEST;
    case 2:
      return data->NAMED_HP_FACTOR_ASSASSIN;
    case 3:
      return data->NAMED_HP_FACTOR_ARCHER;
    case 4:
      return data->NAMED_HP_FACTOR_BOMBER;
    case 5:
      return data->NAMED_HP_FACTOR_ARTLLERY;
    case 6:
      return data->NAMED_HP_FACTOR_CHARGER;
    default:
      return 0;
  }
}

// Fills the floor for one visit. The order matters: floorNum feeds SetParts and the floor flags,
// the flags fix monsterCount and monsterHP, and minions, elites and chest then take their hp from
// monsterHP. What an earlier filling left is given back before new fighters are placed.
void Floor::Initialize(bool isPossibleChest, int number) {
  core::GameManager* gm = core::GameManager::instance();
  const int tower = core::GameManager::currentPosition().tower;
  const bool pvp = InPvP();
  floorNum = number;
  SetParts();
  const int a = floorNum + 1;
  isSaveFloor = a % 20 == 0;
  // On floorNum 19, a is 20 and both flags are set, which is why isSaveFloor is tested first
  // below.
  isMiddleFloor = a % 10 == 0;
  isUpgradeNamed = false;
  // Later elites are drawn further back from here, for this filling only.
  addNamedCount = 2;

  if (pvp) {
    monsterCount = 50;
    queue_DeadMonster.clear();
  } else if (isSaveFloor) {
    monsterCount = 54;
    // Without stored preferences the count is taken as 0.
    const int lastFloor =
        world().prefs() ? core::Prefs(*world().prefs()).get(core::keys::LastFloorCount) : 0;
    // Elites are upgraded only on a save floor at or beyond the stored count; a save floor below
    // it gets a chest instead.
    isUpgradeNamed = core::FloorPosition{tower, floorNum}.absolute() >= lastFloor;
  } else if (isMiddleFloor) {
    monsterCount = 36;
    // This changes the field itself, so elites and the chest get the 1.5 as well as the minions.
    monsterHP = monsterHP * 1.5f;
  } else {
    monsterCount = 18;
  }

  if (isTop) {
    if (gm && gm->isBossEnable) {
      const std::string& boss = arrPref_Boss[static_cast<std::size_t>(std::clamp(tower, 0, 4))];
      // A floor with no boss parent set holds the boss directly.
      eng::GameObject* parent = ts_BossParent.get() ? ts_BossParent.get() : &gameObject();
      if (eng::GameObject* b = boss.empty() ? nullptr : world().instantiate(boss, parent)) {
        b->transform().setLocalPosition({0, 0, 0});
        if (auto* fighter = b->getComponent<hero::CharacterController>()) {
          fighter->currentFloor = this;
          listNamed.emplace_back(fighter);
        }
      } else {
        eng::log::warning("Floor: no boss template for tower {}", tower);
      }
    }
    for (std::size_t i = 0; i < arrObj_Ext.size(); ++i)
      if (eng::GameObject* ext = arrObj_Ext[i].get()) ext->setActive(static_cast<int>(i) == tower);
  } else {
    // The old fighters must be handed back before emplace() below replaces the list, as their
    // handles would be lost with it.
    if (arrMonster) {
      ReturnMinions();
      ClearNamedList();
    } else {
      listNamed.clear();
    }
    arrMonster.emplace();
    // PlaceMinions raises finalHP step by step in a match, so each filling has to start again from
    // monsterHP.
    finalHP = monsterHP;
    PlaceMinions(floorNum);
  }

  if (eng::GameObject* barrier = ts_Barrier.get()) {
    barrier->transform().setLocalPosition({4, 0, 0});
    if (auto* c = barrier->getComponent<eng::Collider>()) c->setEnabled(false);
  }
  currentMonsterKillCount = 0;
  currentNamedKillCount = 0;
  SetWallCollidersEnabled(false);
  if (eng::GameObject* w = ts_Wall.get()) w->transform().setLocalPosition(maxWallTargetPos);
  if (eng::GameObject* p = ts_Pillar.get()) p->transform().setLocalPosition(maxPillarTargetPos);

  const hero::PlayerInterface* player = hero::currentPlayer();
  const float bonus = player ? player->boxBonus : 0;
  const float chance = inTowerZeroBelow(tower, floorNum, 10) ? 1.0f : kChestChance;
  // With a bonus of 0.1 an ordinary floor compares against 0.4. When isPossibleChest is false no
  // random number is drawn.
  isChestFloor = isPossibleChest && random().value() < bonus + chance;

  if (Chest* left = chest.get()) {
    // The old chest has to leave listNamed too, or the loop for top floors below would set up a
    // chest that is back in the pool.
    std::erase_if(listNamed, [&](const auto& h) { return h.get() == left; });
    ReturnToPool(left->gameObject());
  }
  chest.reset();

  if (isTop) {
    if (!(gm && gm->isBossEnable)) AddChest();
    // Everything in listNamed gets plain monsterHP here, a chest just added included, in place of
    // the hp AddChest gave it.
    for (std::size_t i = 0; i < listNamed.size(); ++i)
      if (hero::CharacterController* n = listNamed[i].get()) {
        n->hp = monsterHP;
        n->Initialize();
      }
  } else {
    for (std::size_t i = 0; i < arrMonster->size(); ++i)
      if (Monster* m = (*arrMonster)[i].get()) {
        // This replaces the position given by PlaceMinions. The index now counts placed minions
        // only, so one that could not be placed leaves no gap in the line.
        m->transform().setLocalPosition({monsterInterval * static_cast<float>(i) + 1.5f, 0, 0});
        m->Initialize();
      }
  }

  if (pvp || isTop) return;
  const bool special = isMiddleFloor || isSaveFloor;
  // A special floor gets its elite even when the chest draw succeeded; on an ordinary floor the
  // chest takes the elite's place.
  if (special || !isChestFloor) {
    chest.reset();
    AddNamed();
  }
  if (special) {
    // In tower 0, floor 9 gets no elite, since AddNamed also declines there, and floor 19 gets
    // AddNamed's and one more. Floor 39 gets AddNamed's and two more.
    if (!(tower == 0 && floorNum == 9)) AddNamedOutScreen(3);
    if (isSaveFloor && !(tower == 0 && floorNum == 19)) AddNamedOutScreen(6);
    // isUpgradeNamed can only be set on a save floor, so a plain middle floor takes this branch
    // each time.
    if (!isUpgradeNamed) AddChest();
  } else if (isChestFloor) {
    AddChest();
  }
}

// The handles stay in arrMonster, so the caller must replace or reset the list afterwards.
void Floor::ReturnMinions() {
  if (!arrMonster) return;
  for (const eng::Handle<Monster>& h : *arrMonster)
    if (Monster* m = h.get()) ReturnToPool(m->gameObject());
}

// Each handle is popped before its object is released. Chests were lent by the pool and go back to
// it, while bosses and elites were instantiated and are destroyed.
void Floor::ClearNamedList() {
  while (!listNamed.empty()) {
    hero::CharacterController* n = listNamed.back().get();
    listNamed.pop_back();
    if (!n) continue;
    if (n->fighterKind() == hero::FighterKind::CHEST)
      ReturnToPool(n->gameObject());
    else
      world().destroy(n->gameObject());
  }
}

// Lends up to monsterCount minions and sets the fields that Monster::Initialize reads later, hp
// and myFloorNum among them. arrMonster must already hold a list.
void Floor::PlaceMinions(int number) {
  const bool pvp = InPvP();
  for (int i = 0; i < monsterCount; ++i) {
    const bool high = random().value() < kHighMinionChance;
    eng::Transform* lent = LendFromPool(high ? "Monster2" : "Monster", &transform());
    // When no Monster2 can be lent, a plain Monster stands in but keeps the high flag and the
    // doubled hp.
    if (!lent && high) lent = LendFromPool("Monster", &transform());
    Monster* m = lent ? lent->gameObject().getComponent<Monster>() : nullptr;
    if (!m) {
      // A lent object without a Monster component goes straight back, and arrMonster ends up
      // shorter than monsterCount.
      if (lent) ReturnToPool(lent->gameObject());
      eng::log::debug("Floor {}: minion {} not placed", number, i);
      continue;
    }
    lent->setLocalPosition({monsterInterval * static_cast<float>(i) + 3.5f, 0, 0});
    m->isHighMonster = high;
    m->myFloorNum = number;
    // The 2% compounds along the line: from 100 the first minion has 102, the second 104.04 and
    // the fiftieth about 269. The last value stays in finalHP, where AddNamedOutScreen reads it
    // from the other floor.
    if (pvp) finalHP = finalHP + finalHP * 0.02f;
    m->hp = high ? finalHP * 2 : finalHP;
    m->isInAIFloor = pvp && number == 1;
    m->currentFloor = this;
    arrMonster->emplace_back(m);
    lastMonster = m;
  }
}

void Floor::DeleteMonster() {
  ReturnMinions();
  // An empty optional tells the next Initialize that there are no minions to return.
  arrMonster.reset();
  ClearNamedList();
  // The chest itself went back to the pool through listNamed, so only the handle is dropped.
  chest.reset();
}

// Picks a kind from the current tower's list, or -1 when skip rules out every entry. Repeated
// entries act as weights: from {0, 1, 2, 2} with 1 skipped, kind 2 holds two of the three places.
template <typename Skip>
int Floor::DrawNamedKind(Skip skip) {
  const int tower = std::clamp(core::GameManager::currentPosition().tower, 0,
                               static_cast<int>(listNamedNum.size()) - 1);
  if (listNamedNum.empty()) return -1;
  const std::vector<int>& kinds = listNamedNum[static_cast<std::size_t>(tower)];
  // Drawing among the allowed kinds is the same as drawing again until one is allowed, and it
  // ends even when none is.
  std::vector<int> allowed;
  for (int kind : kinds)
    if (!skip(kind)) allowed.push_back(kind);
  if (allowed.empty()) return -1;
  return allowed[static_cast<std::size_t>(random().index(static_cast<int>(allowed.size())))];
}

// Builds an elite from its template and enters it in listNamed. The -1 of a failed draw ends here
// as a warning and null. The caller still has to set hp and broadcast Initialize.
hero::CharacterController* Floor::CreateNamed(int kind, eng::Vec3 localPosition) {
  if (kind < 0 || kind >= kNamedKindCount ||
      arrPref_Named[static_cast<std::size_t>(kind)].empty()) {
    eng::log::warning("Floor: no elite template for kind {}", kind);
    return nullptr;
  }
  eng::GameObject* elite =
      world().instantiate(arrPref_Named[static_cast<std::size_t>(kind)], &gameObject());
  if (!elite) return nullptr;
  elite->transform().setLocalPosition(localPosition);
  auto* fighter = elite->getComponent<hero::CharacterController>();
  if (!fighter) {
    eng::log::warning("Floor: elite template \"{}\" has no fighter", elite->name());
    // Without a fighter it could not be listed, and ClearNamedList would never remove it.
    world().destroy(*elite);
    return nullptr;
  }
  fighter->currentFloor = this;
  listNamed.emplace_back(fighter);
  return fighter;
}

// Adds the elite that stands in view, and starts the floor's list of priest buffs afresh, so it
// has to run before AddNamedOutScreen.
void Floor::AddNamed() {
  const int tower = core::GameManager::currentPosition().tower;
  if (tower == 0 && floorNum <= 9) return;
  const int kind =
      DrawNamedKind([&](int k) { return inTowerZeroBelow(tower, floorNum, 20) && k == kAssassin; });
  hero::CharacterController* fighter = CreateNamed(kind, {2.5f, 0, 1});
  if (!fighter) return;
  eng::GameObject* elite = &fighter->gameObject();
  // Set before the broadcast, because Monster::Initialize copies hp into the current health.
  fighter->hp = NamedHpFactor(kind) * monsterHP;
  auto* monster = fighter->isLineFighter() ? static_cast<Monster*>(fighter) : nullptr;
  // The larger scale survives Initialize, which resets the scale of the first child and not of the
  // root.
  if (isUpgradeNamed && monster) monster->Upgrade();
  elite->broadcast("Initialize");
  listNamedPassive.emplace();
  if (elite->name().find("Priest") != std::string::npos) {
    const auto buff = static_cast<NAMED_PASSIVE_SKILL>(random().rangeInt(1, 3));
    // Only a Named holds a buff; the other elite kinds are not Named.
    if (auto* priest = dynamic_cast<Named*>(fighter)) priest->passive.push_back(buff);
    listNamedPassive->push_back(buff);
  }
}

void Floor::AddNamedOutScreen(float delayTime) {
  core::GameManager* gm = core::GameManager::instance();
  const int tower = core::GameManager::currentPosition().tower;
  const bool pvp = InPvP();
  if (!listNamedPassive) listNamedPassive.emplace();
  const bool priestsFull = listNamedPassive->size() > kMaxPriestBuffs;
  const int kind = DrawNamedKind([&](int k) {
    // In a match the early floors of tower 0 do not rule this kind out.
    if (!pvp && inTowerZeroBelow(tower, floorNum, 20) && k == kAssassin) return true;
    return priestsFull && k == kPriest;
  });
  hero::CharacterController* fighter = CreateNamed(kind, {4 + 0.3f * delayTime, 0, addNamedCount});
  if (!fighter) return;
  eng::GameObject* elite = &fighter->gameObject();
  addNamedCount += 1;
  float base = monsterHP;
  if (pvp) {
    const core::GameManager& g = *gm;
    Floor* other = AsFloor((g.pvpAIFloor.get() == this ? g.pvpPlayerFloor : g.pvpAIFloor).get());
    // This reads the other floor's finalHP as it stands now, so that floor's minions should be
    // placed first if their growth is to count.
    base = other ? other->finalHP : monsterHP;
    fighter->isInAIFloor = IsOpponentFloor();
  }
  fighter->hp = NamedHpFactor(kind) * base;
  elite->broadcast("Initialize");
  if (elite->name().find("Priest") != std::string::npos) {
    std::vector<NAMED_PASSIVE_SKILL> free;
    for (int b = 1; b <= 3; ++b) {
      const auto buff = static_cast<NAMED_PASSIVE_SKILL>(b);
      // Only buffs no priest on this floor holds yet are offered: with 2 listed, the draw is
      // between 1 and 3.
      if (std::find(listNamedPassive->begin(), listNamedPassive->end(), buff) ==
          listNamedPassive->end())
        free.push_back(buff);
    }
    // With every buff listed the priest casts none.
    if (!free.empty()) {
      const NAMED_PASSIVE_SKILL buff =
          free[static_cast<std::size_t>(random().index(static_cast<int>(free.size())))];
      if (auto* priest = dynamic_cast<Named*>(fighter)) priest->passive.push_back(buff);
      listNamedPassive->push_back(buff);
    }
  }
  if (pvp) fighter->SetAttack();
}

// Lends a chest and enters it both in chest and in listNamed; ClearNamedList and Initialize rely
// on the second entry to give it back.
void Floor::AddChest() {
  eng::Transform* lent = LendFromPool("Chest", &transform());
  Chest* c = lent ? lent->gameObject().getComponent<Chest>() : nullptr;
  if (!c) {
    if (lent) ReturnToPool(lent->gameObject());
    eng::log::debug("Floor {}: no chest placed", floorNum);
    return;
  }
  lent->setLocalPosition({2, -0.02f, 5});
  c->currentFloor = this;
  listNamed.emplace_back(c);
  const core::DataManager* data = core::DataManager::instance();
  c->hp = monsterHP * (data ? data->NAMED_HP_FACTOR_CHEST : 0);
  c->Initialize();
  chest = c;
}

void Floor::SetParts() {
  const core::FloorPosition at = core::GameManager::currentPosition();
  const int tower = at.tower;
  const auto show = [](const std::vector<eng::Handle<eng::SpriteRenderer>>& renderers,
                       const std::vector<eng::Sprite>& sprites, int index) {
    for (const auto& r : renderers)
      ShowSprite(r, sprites, index);
  };
  if (!isTop) {
    // In a match the band comes from the player's current position, not from this floor's own
    // number.
    const int band = BandIndex(tower, InPvP() ? at.floor : floorNum);
    show(arrSR_Bottom, arrSprite_Bottom, band);
    show(arrSR_Wall, arrSprite_Wall, band);
    show(arrSR_Pillar, arrSprite_Pillar, band);
    show(arrSR_WallTop, arrSprite_WallTop, band);
    ShowSprite(sr_Barrier, arrSprite_Barrier, tower);
    return;
  }
  show(arrSR_Bottom, arrSprite_Bottom, tower);
  show(arrSR_Wall, arrSprite_Wall, tower);
  show(arrSR_Sky1, arrSprite_Sky1, tower);
  show(arrSR_Sky2, arrSprite_Sky2, tower);
  show(arrSR_Sky3, arrSprite_Sky3, tower);
  // Clouds come in pairs per tower: tower 2 uses sprites 4 and 5.
  if (!arrSR_Cloud.empty()) ShowSprite(arrSR_Cloud[0], arrSprite_Cloud, tower * 2);
  // The last tower keeps its second cloud as the scene shows it.
  if (arrSR_Cloud.size() > 1 && tower != 4)
    ShowSprite(arrSR_Cloud[1], arrSprite_Cloud, tower * 2 + 1);
}

}  // namespace battle
