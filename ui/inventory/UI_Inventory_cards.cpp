// UI_Inventory's shield and armour cards: the tiles, selecting and equipping a card, and the
// tier frames that fill as the player collects each grade.

#include <algorithm>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/Armor.h"
#include "core/items/Card.h"
#include "core/items/Shield.h"
#include "engine/core/World.h"
#include "engine/util/Format.h"
#include "ui/inventory/UI_Inventory.h"

namespace ui {

namespace {

using core::ITEM_TYPE;

// The catalogue of a kind as cards, in card order.
std::vector<core::Card*> cardsOf(core::InventoryManager& inv, ITEM_TYPE type) {
  std::vector<core::Card*> out;
  // Whatever is not SHIELD gets the armour list, so Click_CardSlot turns WEAPON away before
  // calling.
  if (type == ITEM_TYPE::SHIELD)
    for (core::Shield* s : inv.listShield)
      out.push_back(s);
  else
    for (core::Armor* a : inv.listArmor)
      out.push_back(a);
  return out;
}

}  // namespace

// Rebuilds one kind's tiles from the catalogue and the stored equipped number. A selection that
// was not yet equipped is lost, because the equipped card becomes the selected one again.
void UI_Inventory::refreshCardTiles(ITEM_TYPE type) {
  core::InventoryManager* inv = inventory();
  eng::PrefStore* store = world().prefs();
  if (!inv || !store) return;
  const core::Prefs prefs(*store);
  const bool shield = type == ITEM_TYPE::SHIELD;
  auto& tiles = shield ? shieldTiles : armorTiles;
  const int equipped =
      prefs.get(shield ? core::keys::EquipedShieldNum : core::keys::EquipedArmorNum);
  const std::vector<core::Card*> cards = cardsOf(*inv, type);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    UI_Inventory::CardTile& t = tiles[i];
    t = CardTile{};
    // A tile without a card keeps its blank defaults. It is not pressable, so Click_CardSlot
    // ignores it.
    if (i >= cards.size() || !cards[i]) continue;
    const core::Card& c = *cards[i];
    t.level = eng::format("Lv.{0}", c.level);
    // The piece display belongs to the last catalogue entry, and then only if its grade is HELL.
    // Appending a card after it would turn it into an ordinary tile.
    const bool last = i + 1 == cards.size() && c.grade == core::ITEM_GRADE::HELL;
    bool counted = true;
    if (last) {
      t.iconShown = true;
      const int p = inv->GetPieceCount(c);
      // While pieces are missing, the tile counts pieces instead of copies: two pieces give "2/3"
      // and a fill of about 0.67. Once there are enough, the ordinary copy count below takes over.
      if (p < core::Card::kHellPieces) {
        t.piecesShown = std::max(0, p);
        t.complete = false;
        t.stack = eng::format("{0}/3", p);
        t.fill = static_cast<float>(std::max(0, p)) / 3;
        counted = false;
      }
    } else {
      t.iconShown = c.owned();
    }
    if (counted) {
      t.stack = eng::format("{0}/{1}", c.count, c.needCount());
      // Both sides are cast because integer division would drop the fraction: 3 of 4 copies must
      // fill 0.75, not 0.
      t.fill = static_cast<float>(c.count) / static_cast<float>(c.needCount());
    }
    t.pressable = c.owned();
    t.equipped = static_cast<int>(i) == equipped;
    t.selected = t.equipped;
    // RefreshShieldAndArmorTab refreshes both kinds whichever tab is open, so the info panel is
    // written only for the kind whose tab is showing.
    if (t.equipped && state == (shield ? INVENTORY_STATE::SHIELD : INVENTORY_STATE::ARMOR))
      SetInfo(c);
  }
  (shield ? event_InitializeShieldButtons : event_InitializeArmorButtons).raise();
}

// The first tap on an owned card selects it and shows its info; a second tap on the selected card
// equips it.
void UI_Inventory::Click_CardSlot(ITEM_TYPE type, int slotNum) {
  core::InventoryManager* inv = inventory();
  eng::PrefStore* store = world().prefs();
  if (!inv || !store || type == ITEM_TYPE::WEAPON) return;
  const bool shield = type == ITEM_TYPE::SHIELD;
  auto& tiles = shield ? shieldTiles : armorTiles;
  const std::vector<core::Card*> cards = cardsOf(*inv, type);
  if (slotNum < 0 || slotNum >= static_cast<int>(tiles.size()) ||
      slotNum >= static_cast<int>(cards.size()))
    return;
  CardTile& tile = tiles[static_cast<std::size_t>(slotNum)];
  if (!tile.pressable) return;
  const core::Prefs prefs(*store);
  if (!tile.selected) {
    sound("ui_looting_laning");
    for (CardTile& t : tiles)
      t.selected = false;
    (shield ? event_NonSelectShieldButtons : event_NonSelectArmorButtons).raise();
    tile.selected = true;
    SetInfo(*cards[static_cast<std::size_t>(slotNum)]);
    return;
  }
  const auto& key = shield ? core::keys::EquipedShieldNum : core::keys::EquipedArmorNum;
  // Tapping the card that is already equipped plays no sound and writes nothing.
  if (prefs.get(key) == slotNum) return;
  sound("ui_inventory_equip");
  // The number must be stored before refreshCardTiles runs, since that reads it back to mark the
  // equipped tile.
  prefs.set(key, slotNum);
  if (shield) equipedShieldNum = selectedShieldNum = slotNum;
  SetInventoryCharacterParts();
  refreshCardTiles(type);
}

// An owned card adds one share of its grade's frame: 2 owned of 4 in a grade fill 0.5. The last
// card is left out of the loop and fills its frame by pieces.
void UI_Inventory::frameFill(ITEM_TYPE type) {
  core::InventoryManager* inv = inventory();
  if (!inv) return;
  auto& frames = type == ITEM_TYPE::SHIELD ? shieldFrames : armorFrames;
  // The fills are summed below, so they have to start from zero or a second call would add to the
  // first.
  for (TierFrame& f : frames)
    f = TierFrame{};
  const std::vector<core::Card*> cards = cardsOf(*inv, type);
  // Written as i + 1 < size because size - 1 would wrap round on an empty catalogue.
  for (std::size_t i = 0; i + 1 < cards.size(); ++i) {
    const core::Card* c = cards[i];
    if (!c || !c->owned()) continue;
    const int g = core::toInt(c->grade);
    if (g < 0 || g >= core::kCardGradeCount) continue;
    const int total = inv->GetGradeTotalCount(type, c->grade);
    if (total > 0) frames[static_cast<std::size_t>(g)].fill += 1.0f / static_cast<float>(total);
  }
  if (!cards.empty() && cards.back()) {
    TierFrame& hell = frames[3];
    // Assigned, not added, so it replaces whatever the loop put in this frame. Two pieces without
    // the card owned give about 0.67.
    hell.fill = cards.back()->owned()
                    ? 1.0f
                    : static_cast<float>(std::min(inv->GetPieceCount(*cards.back()), 3)) / 3;
  }
  for (TierFrame& f : frames) {
    // Fractions of a grade add up to one only within rounding.
    if (f.fill > 0.999f) f.fill = 1;
    // Tested after the snap to 1, or a finished grade could miss its icon through rounding.
    f.iconShown = f.fill >= 1;
  }
}

void UI_Inventory::ShieldFrameFill() {
  frameFill(ITEM_TYPE::SHIELD);
}

void UI_Inventory::ArmorFrameFill() {
  frameFill(ITEM_TYPE::ARMOR);
}

void UI_Inventory::RefreshShieldAndArmorTab() {
  refreshCardTiles(ITEM_TYPE::SHIELD);
  refreshCardTiles(ITEM_TYPE::ARMOR);
  ShieldFrameFill();
  ArmorFrameFill();
  SetDevilPower();
}

}  // namespace ui
