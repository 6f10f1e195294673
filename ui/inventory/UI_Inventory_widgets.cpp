// UI_Inventory's widgets: the static ones come from the layout (data/ui/popup.json, under
// panel_Inventory); the grid tiles, unlock buttons, card tiles, pets and trophies are made here
// in rows. Every frame the widgets copy the panel's state.

#include <algorithm>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/Armor.h"
#include "core/items/DevilPowerBonus.h"
#include "core/items/Shield.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/util/Format.h"
#include "ui/inventory/UI_Inventory.h"
#include "ui/inventory/UI_Pet.h"
#include "ui/inventory/UpgradeFormulas.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/pvp/UI_PvP_Slot.h"

namespace ui {

namespace {

using core::ITEM_TYPE;

// Indexed by grade number. The same six colours, in the same order, stand as hex strings in
// upgrade::GradeColorHex, so a change here needs the same change there or frames and grade names
// stop matching.
constexpr eng::Color kGradeColors[core::kItemGradeCount] = {
    {0.0f, 0.53f, 1.0f},  {0.65f, 0.0f, 1.0f},  {1.0f, 0.52f, 0.0f},
    {0.91f, 0.06f, 0.0f}, {0.09f, 0.74f, 0.0f}, {1.0f, 0.97f, 0.83f}};
// Tint for closed tabs, disabled buttons, the unticked check box and weapon tiles without an icon.
constexpr eng::Color kDim{0.5f, 0.5f, 0.5f, 1};
// Tile side in layout units. The weapon grid steps by kTile + kGap = 130; cards, pets and trophies
// step by kTile + 2 * kGap = 140.
constexpr float kTile = 120;
constexpr float kGap = 10;

// A grade outside the table gives white, so a tile or info panel without a valid grade gets a
// neutral frame instead of a read past the array.
eng::Color gradeColor(int g) {
  return g >= 0 && g < core::kItemGradeCount ? kGradeColors[g] : eng::Color{1, 1, 1, 1};
}

// Raycasts are switched off because these pictures lie on top of buttons: left on, they would
// catch the taps meant for the button beneath.
eng::GameObject& image(eng::World& w, eng::GameObject& parent, const std::string& name,
                       const std::string& sprite, eng::Vec2 pos, eng::Vec2 size,
                       eng::Vec2 anchor = {0.5f, 0.5f}) {
  eng::GameObject& o = w.createObject(name, &parent);
  eng::ui::rectOf(o).place(anchor, pos, size);
  o.addComponent<eng::ui::Image>(eng::Sprite(sprite)).setRaycastTarget(false);
  return o;
}

// Rich text is on because texts such as the one from upgrade::LevelLine carry colour tags, which
// would otherwise appear as plain characters.
eng::ui::Label& label(eng::World& w, eng::GameObject& parent, const std::string& name,
                      eng::Vec2 pos, eng::Vec2 size, int fontSize) {
  eng::GameObject& o = w.createObject(name, &parent);
  eng::ui::rectOf(o).place({0.5f, 0.5f}, pos, size);
  auto& l = o.addComponent<eng::ui::Label>();
  l.setFontSize(fontSize);
  l.setAlignment(eng::TextAnchor::MiddleCenter);
  l.setRichText(true);
  return l;
}

// A tile: a framed button with an icon, a text and two markers.
struct TileParts {
  eng::Handle<eng::ui::Button> button;
  eng::Handle<eng::ui::Image> frame, icon;
  // On a weapon tile text shows the enchant, on a card tile the stack count. level stays empty
  // unless the tile was made with a fill.
  eng::Handle<eng::ui::Label> text, level;
  eng::Handle<eng::GameObject> select, equip;
  // Empty on tiles made without a fill, so test it before use.
  eng::Handle<eng::ui::Image> fill;
};

// Children are created from back to front: the selection glow first, then the icon, the equipped
// marker and the texts, each drawn over the earlier ones. Moving a creation line changes what
// covers what.
TileParts makeTile(eng::World& w, eng::GameObject& parent, const std::string& name, eng::Vec2 pos,
                   eng::Vec2 anchor, bool withFill) {
  TileParts t;
  eng::GameObject& o = w.createObject(name, &parent);
  eng::ui::rectOf(o).place(anchor, pos, {kTile, kTile});
  // Made directly and not through image(), so this picture keeps its raycasts: it is the surface
  // that catches the button's taps.
  auto& frame = o.addComponent<eng::ui::Image>(eng::Sprite("panel_light"));
  t.frame = &frame;
  t.button = &o.addComponent<eng::ui::Button>();
  // Eight units larger than the tile, so the glow shows as a rim of four units on each side; its
  // low alpha keeps the frame visible through it.
  eng::GameObject& sel = image(w, o, "obj_Select", "panel", {0, 0}, {kTile + 8, kTile + 8});
  sel.getComponent<eng::ui::Image>()->setColor({1, 1, 1, 0.35f});
  t.select = &sel;
  t.icon = image(w, o, "image_Icon", "skull", {0, 6}, {84, 84}).getComponent<eng::ui::Image>();
  eng::GameObject& eq = image(w, o, "obj_Equip", "key", {-40, 40}, {30, 30});
  t.equip = &eq;
  t.text = &label(w, o, "text_Enchant", {26, -42}, {70, 30}, 22);
  // Card tiles only: a gauge along the bottom edge, with the stack text over it and the level at
  // the top.
  if (withFill) {
    eng::GameObject& back = image(w, o, "image_StackBack", "gauge_back", {0, -44}, {104, 18});
    auto* fill = image(w, back, "image_Stack", "gauge_fill", {0, 0}, {100, 14})
                     .getComponent<eng::ui::Image>();
    // A filled image is cut to its fill amount, so applyWidgets only has to set a number from 0 to
    // 1 and never resizes the bar.
    fill->setType(eng::ui::Image::Type::Filled);
    fill->setFillMethod(eng::ui::Image::FillMethod::Horizontal);
    t.fill = fill;
    // t.text is pointed at the stack label from here on, so code that writes a tile's text needs
    // no case for cards.
    t.text = &label(w, o, "text_Stack", {0, -44}, {104, 20}, 16);
    t.level = &label(w, o, "text_Level", {0, 44}, {104, 26}, 18);
  }
  return t;
}

// An empty handle is passed over, so a layout without some element costs only that element.
// setText below keeps the same rule.
void setActive(const eng::Handle<eng::GameObject>& h, bool on) {
  if (eng::GameObject* o = h.get()) o->setActive(on);
}

void setText(const eng::Handle<eng::ui::Label>& h, const std::string& s) {
  if (eng::ui::Label* l = h.get()) l->setText(s);
}

}  // namespace

// Handles only; the objects belong to the world. In the vectors and arrays the position is the
// tile, tab or grade number, so entries must be added in that order and none left out.
struct UI_Inventory::Widgets {
  // Indexed by the numeric value of INVENTORY_STATE, as is tabObjects.
  std::array<eng::Handle<eng::ui::Button>, 5> tabs;
  std::array<eng::Handle<eng::GameObject>, 5> tabObjects;
  eng::Handle<eng::GameObject> weaponButtons, cardButtons, blind, subPanel, bigHitPanel, character;
  eng::Handle<eng::ui::Label> name, level, attackType, power, damage, critical, enchant, skill,
      devilPower, totalDevil;
  eng::Handle<eng::ui::Image> infoFrame, infoIcon;
  eng::Handle<eng::ui::Label> subTitle, subPrice, subPreview, subSecond, subEnchant, subDamage,
      subPower;
  eng::Handle<eng::ui::Button> subDo, subGold, subAD, subCheck, enchantButton, destroyButton,
      rerollButton, levelUpButton, boxButton, bigHitButton;
  eng::Handle<eng::ui::Label> bigHitCount, bigHitTitle;
  eng::Handle<eng::ui::Image> figureWeapon, figureShield, figureBody, figureHead;
  eng::Handle<eng::ui::Image> figureLegs[2];
  std::vector<TileParts> weapons;
  // Above every weapon tile: the tiles' icons, equipped markers and enchant texts once lifted.
  eng::Handle<eng::GameObject> ts_Forward;
  // Filled in step with unlockPrices: entry i of both belongs to unlock button i.
  std::vector<eng::Handle<eng::GameObject>> unlocks;
  std::vector<eng::Handle<eng::ui::Label>> unlockPrices;
  std::vector<TileParts> shields, armors, pets, trophies;
  std::vector<eng::Handle<UI_Pet>> petViews;
  std::vector<eng::Handle<UI_PvP_Slot>> trophyViews;
  // The gauge fills, one per card grade from 0 to 3, not the bars behind them.
  std::array<eng::Handle<eng::ui::Image>, 4> shieldFrames, armorFrames;
  // Button captions in the player's language, set once the language table is there.
  std::vector<std::pair<eng::Handle<eng::ui::Label>, std::string>> captions;
};

// Finds the layout's widgets by name, connects their clicks and builds the repeated tiles. Names
// missing from the layout leave empty handles. Run it once for a layout: a second run would create
// a second set of tiles and add each listener again, so one tap would act twice.
void UI_Inventory::Bind(const BuiltLayout& layout) {
  // From here widgets_ is set, which is the test applyWidgets and SetWeaponSlotParent use to know
  // whether there is anything to work on.
  widgets_ = std::make_shared<Widgets>();
  Widgets& w = *widgets_;
  eng::World& world = this->world();
  for (int i = 0; i < 5; ++i) {
    w.tabs[static_cast<std::size_t>(i)] = layout.button(eng::format("arrButton_Tab[{0}]", i));
    if (eng::ui::Button* b = w.tabs[static_cast<std::size_t>(i)].get()) {
      // The tab number is taken as the state's value, so the buttons' order in the layout must
      // follow INVENTORY_STATE. s is captured by value because i changes as the loop runs.
      const auto s = static_cast<INVENTORY_STATE>(i);
      b->onClick().addListener(*this, [this, s] {
        sound("ui_btn_click");
        Click_Tab(s);
      });
    }
  }
  // Same order as the tab buttons: applyWidgets shows the page whose index equals the current
  // state.
  const char* tabNames[] = {"obj_Tab_Weapon", "obj_Tab_Shield", "obj_Tab_Armor", "obj_Tab_Pet",
                            "obj_Tab_PvP"};
  for (std::size_t i = 0; i < 5; ++i)
    w.tabObjects[i] = layout.object(tabNames[i]);
  w.weaponButtons = layout.object("obj_WeaponButtons");
  w.cardButtons = layout.object("obj_ShieldAndArmorButtons");
  w.blind = layout.object("obj_Blind");
  w.subPanel = layout.object("obj_SubPanel");
  w.bigHitPanel = layout.object("obj_BigHit");
  w.character = layout.object("obj_Character");
  w.name = layout.label("text_Info_Name");
  w.level = layout.label("text_Info_Level");
  w.attackType = layout.label("text_Info_AttackType");
  w.power = layout.label("text_Info_Power");
  w.damage = layout.label("text_Info_Damage");
  w.critical = layout.label("text_Info_Critical");
  w.enchant = layout.label("text_Info_Enchant");
  w.skill = layout.label("text_Info_Skill");
  w.devilPower = layout.label("text_Info_DevilPower");
  w.totalDevil = layout.label("text_DevilPower");
  w.infoFrame = layout.image("image_Info_Frame");
  w.infoIcon = layout.image("image_Info_Icon");
  w.subTitle = layout.label("text_Sub_Title");
  w.subPrice = layout.label("text_Sub_Price");
  w.subPreview = layout.label("text_Sub_Preview");
  w.subSecond = layout.label("text_Sub_Second");
  w.subEnchant = layout.label("text_Sub_Enchant");
  w.subDamage = layout.label("text_Sub_Damage");
  w.subPower = layout.label("text_Sub_Power");
  w.bigHitCount = layout.label("text_BigHitCount");
  w.bigHitTitle = layout.label("text_BigHitTitle");
  w.figureWeapon = layout.image("image_Figure_Weapon");
  w.figureShield = layout.image("image_Figure_Shield");
  w.figureBody = layout.image("image_Figure_Body");
  w.figureHead = layout.image("image_Figure_Head");
  for (int i = 0; i < 2; ++i)
    w.figureLegs[i] = layout.image(eng::format("image_Figure_Leg[{0}]", i));

  // Label name and text key. Only the key is stored; applyWidgets looks the text up each frame, so
  // a caption follows the language table whenever it changes.
  const std::pair<const char*, const char*> captions[] = {{"text_Enchant", "ENCHANT"},
                                                          {"text_Destroy", "DISMANTLE"},
                                                          {"text_Reroll", "STATUS_DICE"},
                                                          {"text_LevelUp", "STATUS_LEVELUP"}};
  for (const auto& c : captions)
    if (eng::ui::Label* l = layout.label(c.first)) w.captions.emplace_back(l, c.second);
  // Connects a button to a member function without arguments and returns the button, or null if
  // the layout has none; storing null just leaves the handle empty.
  auto click = [&](const char* name, auto fn) {
    eng::ui::Button* b = layout.button(name);
    if (b) b->onClick().addListener(*this, [this, fn] { (this->*fn)(); });
    return b;
  };
  w.enchantButton = click("button_Enchant", &UI_Inventory::Click_Enchant);
  w.destroyButton = click("button_Destroy", &UI_Inventory::Click_Destroy);
  w.rerollButton = click("button_Reroll", &UI_Inventory::Click_Reroll);
  w.levelUpButton = click("button_LevelUp", &UI_Inventory::Click_LevelUp);
  w.boxButton = click("button_AddBox", &UI_Inventory::Callback_AddBox);
  w.bigHitButton = click("button_BigHit", &UI_Inventory::Click_BigHit);
  // The result is dropped because applyWidgets has nothing to change on the close button.
  click("button_Sub_Close", &UI_Inventory::DisableBlind);
  w.subCheck = click("button_Sub_CheckBox", &UI_Inventory::Click_DestroyCheckBox);
  // One button serves all four sub-panels. The action is picked at the moment of the tap from
  // subPanel, so opening another panel needs no new listener.
  w.subDo = layout.button("button_Sub_Do");
  if (eng::ui::Button* b = w.subDo.get())
    b->onClick().addListener(*this, [this] {
      switch (subPanel) {
        case SubPanel::Enchant:
          Callback_Enchant();
          break;
        case SubPanel::Destroy:
          // false is the dismantling without an ad; button_Sub_AD passes true.
          ShowDestroyPopup(false);
          break;
        case SubPanel::Reroll:
          // 0 marks the reroll from the main button, 1 the one from button_Sub_Gold.
          Callback_Reroll(0);
          break;
        case SubPanel::LevelUp:
          Callback_LevelUp();
          break;
        // A tap that arrives when no sub-panel is open does nothing.
        case SubPanel::None:
          break;
      }
    });
  w.subGold = layout.button("button_Sub_Gold");
  if (eng::ui::Button* b = w.subGold.get())
    b->onClick().addListener(*this, [this] {
      // Tested again on the tap, although applyWidgets shows this button only in the reroll panel:
      // widgets follow the state once a frame, so the two can differ for a moment. The ad button
      // below does the same for dismantling.
      if (subPanel == SubPanel::Reroll) Callback_Reroll(1);
    });
  w.subAD = layout.button("button_Sub_AD");
  if (eng::ui::Button* b = w.subAD.get())
    b->onClick().addListener(*this, [this] {
      if (subPanel == SubPanel::Destroy) ShowDestroyPopup(true);
    });

  // The weapon grid: five columns in a view scrolled by dragging.
  if (eng::GameObject* view = layout.object("obj_WeaponGrid")) {
    // Clips the rows that are scrolled out of the view; without it they would be drawn over the
    // rest of the panel.
    view->addComponent<eng::ui::RectMask2D>();
    auto& scroll = view->addComponent<eng::ui::ScrollRect>();
    scroll.horizontal = false;
    eng::GameObject& content = world.createObject("obj_WeaponGridContent", view);
    // Whole rows only, so kBaseWeaponTiles has to be a multiple of five. A remainder would put the
    // last tiles below the content's height, out of the scroll range.
    const int rows = kBaseWeaponTiles / 5;
    // Hung from the view's top centre. Tiles are placed from the content's top edge, so their y
    // values are negative and grow downwards.
    eng::ui::rectOf(content).place({0.5f, 1}, {0, 0}, {5 * (kTile + kGap), rows * (kTile + kGap)},
                                   {0.5f, 1});
    scroll.setContent(&eng::ui::rectOf(content));
    for (int i = 0; i < kBaseWeaponTiles; ++i) {
      // Column 2 is the middle. Tile 7, for example, is in column 2 of row 1: x = 0 and y = -1.5 *
      // 130 = -195.
      const float x = (static_cast<float>(i % 5) - 2) * (kTile + kGap);
      const float y = -(static_cast<float>(i / 5) + 0.5f) * (kTile + kGap);
      TileParts t = makeTile(world, content, eng::format("UI_Inventory_Weapon_Slot[{0}]", i),
                             {x, y}, {0.5f, 1}, false);
      // i is copied into the listener and is also the tile's index in w.weapons and weaponTiles,
      // so the three must stay aligned.
      if (eng::ui::Button* b = t.button.get())
        b->onClick().addListener(*this, [this, i] { Click_WeaponSlot(i); });
      w.weapons.push_back(t);
    }
    // Unlock button i covers the row of five places it adds.
    for (int i = 0; i < kUnlockButtons; ++i) {
      eng::GameObject& b =
          world.createObject(eng::format("arrButton_WeaponUnlock[{0}]", i), &content);
      // The first four rows are the 20 places the player starts with. Button 0 is centred at y =
      // -4.5 * 130 = -585, exactly over tiles 20 to 24.
      const float y = -(static_cast<float>(4 + i) + 0.5f) * (kTile + kGap);
      // 5 * 130 - 10 = 640 wide, from the left edge of the first tile at -320 to the right edge of
      // the last at 320.
      eng::ui::rectOf(b).place({0.5f, 1}, {0, y}, {5 * (kTile + kGap) - kGap, kTile});
      // Nearly opaque, to hide what lies in the row beneath it.
      b.addComponent<eng::ui::Image>(eng::Sprite("popup")).setColor({0.3f, 0.3f, 0.4f, 0.95f});
      b.addComponent<eng::ui::Button>().onClick().addListener(
          *this, [this, i] { Click_InventoryUnlock(i); });
      w.unlockPrices.push_back(&label(world, b, "text_UnlockPrice", {0, 0}, {500, 40}, 26));
      w.unlocks.push_back(&b);
    }
    // Created after the tiles and the unlock buttons so that it draws over both. As a child of the
    // content it scrolls with them. It stays empty until SetWeaponSlotParent moves parts into it.
    eng::GameObject& forward = world.createObject("ts_Forward", &content);
    eng::ui::rectOf(forward).stretch();
    w.ts_Forward = &forward;
  }
  // Card tiles: four tier frames above four columns of three rows.
  const std::pair<const char*, ITEM_TYPE> cardTabs[] = {{"obj_Tab_Shield", ITEM_TYPE::SHIELD},
                                                        {"obj_Tab_Armor", ITEM_TYPE::ARMOR}};
  // Both card tabs are built by the same code; type selects the vectors, the names and the value
  // passed to Click_CardSlot. A tab missing from the layout is skipped and its vectors stay empty.
  for (const auto& tab : cardTabs) {
    eng::GameObject* parent = layout.object(tab.first);
    if (!parent) continue;
    const ITEM_TYPE type = tab.second;
    auto& tiles = type == ITEM_TYPE::SHIELD ? w.shields : w.armors;
    auto& frames = type == ITEM_TYPE::SHIELD ? w.shieldFrames : w.armorFrames;
    // Centres at x = -240, -80, 80 and 240. Bars of 140 on a step of 160 leave 20 between them.
    for (int g = 0; g < 4; ++g) {
      eng::GameObject& back =
          image(world, *parent, eng::format("arrImage_TierFrame[{0}]", g), "gauge_back",
                {(static_cast<float>(g) - 1.5f) * 160, -30}, {140, 26}, {0.5f, 1});
      auto* fill = image(world, back, "image_Fill", "gauge_fill", {0, 0}, {134, 20})
                       .getComponent<eng::ui::Image>();
      fill->setType(eng::ui::Image::Type::Filled);
      fill->setFillMethod(eng::ui::Image::FillMethod::Horizontal);
      fill->setColor(gradeColor(g));
      // The fill is stored, not its background, because applyWidgets changes only the fill amount.
      frames[static_cast<std::size_t>(g)] = fill;
    }
    const char* prefix = type == ITEM_TYPE::SHIELD ? "UI_Inventory_Shield_Slot[{0}]"
                                                   : "UI_Inventory_Armor_Slot[{0}]";
    for (int i = 0; i < kCardTiles; ++i) {
      // Four columns at -210, -70, 70 and 210. The rows start 90 below the top to leave room for
      // the tier bars: tile 5 is in column 1 of row 1, so x = -70 and y = -90 - 195 = -285.
      const float x = (static_cast<float>(i % 4) - 1.5f) * (kTile + 2 * kGap);
      const float y = -90 - (static_cast<float>(i / 4) + 0.5f) * (kTile + kGap);
      TileParts t = makeTile(world, *parent, eng::format(prefix, i), {x, y}, {0.5f, 1}, true);
      // The listener carries the card type as well, since shield and armour tiles use the same
      // index range.
      if (eng::ui::Button* b = t.button.get())
        b->onClick().addListener(*this, [this, type, i] { Click_CardSlot(type, i); });
      tiles.push_back(t);
    }
  }
  // The flag is true for pets and false for trophies; it decides the names, the click handler and
  // the component placed on the tile.
  const std::pair<const char*, bool> rows[] = {{"obj_Tab_Pet", true}, {"obj_Tab_PvP", false}};
  for (const auto& row : rows) {
    eng::GameObject* parent = layout.object(row.first);
    if (!parent) continue;
    for (int i = 0; i < 5; ++i) {
      const float x = (static_cast<float>(i) - 2) * (kTile + 2 * kGap);
      TileParts t =
          makeTile(world, *parent, eng::format(row.second ? "UI_Pet[{0}]" : "UI_PvP_Slot[{0}]", i),
                   {x, -110}, {0.5f, 1}, false);
      if (eng::ui::Button* b = t.button.get()) {
        if (row.second)
          b->onClick().addListener(*this, [this, i] { Click_PetSlot(i); });
        else
          b->onClick().addListener(*this, [this, i] { Click_PvPSlot(i); });
      }
      if (row.second) {
        // Dereferenced without a test because makeTile has just added this button.
        eng::GameObject& tile = t.button.get()->gameObject();
        auto& pet = tile.addComponent<UI_Pet>();
        // The component gets handles to the tile's own parts, so applyWidgets can draw the pet
        // through UI_Pet and needs no knowledge of the tile's structure.
        pet.obj_SelectFrame = t.select;
        if (eng::ui::Image* icon = t.icon.get()) pet.obj_Icon = &icon->gameObject();
        // Here the tile's frame plays the part of the right-hand picture, so UI_Pet::SetColor
        // tints the whole frame by ownership.
        pet.image_RightIcon = t.frame;
        pet.text_Name = &label(world, tile, "text_Name", {0, 44}, {116, 24}, 16);
        // The corner text that shows the enchant on a weapon tile carries the subtitle here.
        pet.text_Subtitle = t.text;
        w.petViews.push_back(&pet);
      } else {
        // A trophy: its picture, and its name, rating and devil power under the tile.
        eng::GameObject& tile = t.button.get()->gameObject();
        auto& slot = tile.addComponent<UI_PvP_Slot>();
        slot.obj_SelectFrame = t.select;
        slot.obj_Equip = t.equip;
        if (eng::ui::Image* icon = t.icon.get()) {
          // Set once: the picture depends only on the tile's number, trophy_0 to trophy_4, and
          // applyWidgets does not change it.
          icon->setSprite(eng::Sprite(eng::format("trophy_{0}", i)));
          slot.obj_Icon = &icon->gameObject();
        }
        // The tile ends 60 below its centre, so this line and the two after it hang beneath the
        // tile, outside its frame.
        slot.label_Name = &label(world, tile, "text_Name", {0, -82}, {136, 24}, 16);
        slot.label_Score = &label(world, tile, "text_Score", {0, -106}, {136, 22}, 15);
        slot.label_Devilpower = &label(world, tile, "text_Devilpower", {0, -128}, {136, 22}, 15);
        w.trophyViews.push_back(&slot);
      }
      (row.second ? w.pets : w.trophies).push_back(t);
    }
  }
}

// Moves each weapon tile's icon, equipped marker and enchant text into ts_Forward. It needs Bind
// to have run and may be repeated, since parts already moved are skipped. The handles stay the
// same, so applyWidgets goes on writing to the parts. After the move, hiding a tile no longer
// hides them; each is switched or emptied by its own state.
void UI_Inventory::SetWeaponSlotParent() {
  if (!widgets_) return;
  eng::GameObject* forward = widgets_->ts_Forward.get();
  if (!forward) return;
  // Moved where it stands; it draws over every frame and leaves the taps to the tile below.
  const auto lift = [forward](eng::GameObject* part) {
    if (!part || part->parent() == forward) return;
    eng::ui::RectTransform& rt = eng::ui::rectOf(*part);
    // The rectangle has to be read before the parent changes. Afterwards the same local position
    // means another place on the canvas, and the difference is added back: a part at x = 100 that
    // lands at 340 is shifted by -240.
    const eng::ui::Rect before = rt.canvasRect();
    part->setParent(forward, false);
    const eng::ui::Rect after = rt.canvasRect();
    rt.setAnchoredPosition(rt.anchoredPosition() +
                           eng::Vec2{before.x - after.x, before.y - after.y});
    // Needed above all for the texts: label(), unlike image(), leaves raycasts as they are.
    if (auto* g = part->getComponent<eng::ui::Graphic>()) g->setRaycastTarget(false);
  };
  // Icon, marker and text are moved in this order so that within a tile the text still draws over
  // the icon.
  for (const TileParts& t : widgets_->weapons) {
    if (eng::ui::Image* icon = t.icon.get()) lift(&icon->gameObject());
    lift(t.equip.get());
    if (eng::ui::Label* text = t.text.get()) lift(&text->gameObject());
  }
}

// Done late in the frame, so the widgets show what the frame's updates left in the panel's state.
void UI_Inventory::onLateUpdate() {
  applyWidgets();
}

// Copies in one direction only, from the panel's fields to the widgets; no field of the panel is
// changed here. A value set straight on one of these widgets elsewhere lasts until the next frame,
// so change the field instead.
void UI_Inventory::applyWidgets() {
  if (!widgets_) return;
  Widgets& w = *widgets_;
  for (const auto& c : w.captions)
    setText(c.first, text(c.second));
  for (std::size_t i = 0; i < 5; ++i) {
    const bool open = static_cast<std::size_t>(state) == i;
    if (eng::ui::Button* b = w.tabs[i].get())
      if (auto* img = b->gameObject().getComponent<eng::ui::Image>())
        img->setColor(open ? eng::Color{1, 1, 1, 1} : kDim);
    setActive(w.tabObjects[i], open);
  }
  // Under the blind only the sub-panel takes taps.
  for (const auto& tab : w.tabs)
    if (eng::ui::Button* b = tab.get()) b->gameObject().setActive(!blindShown);
  // The action buttons disappear under the blind along with the tabs, so nothing behind the open
  // sub-panel can be started.
  setActive(w.weaponButtons, state == INVENTORY_STATE::WEAPON && !blindShown);
  setActive(w.cardButtons,
            (state == INVENTORY_STATE::SHIELD || state == INVENTORY_STATE::ARMOR) && !blindShown);
  setActive(w.blind, blindShown);
  setActive(w.subPanel, subPanel != SubPanel::None);
  setActive(w.bigHitPanel, bigHit.shown);
  setActive(w.character, characterShown);
  setText(w.name, info.name);
  setText(w.level, info.level);
  // Attack type, power and enchant exist only for weapons; an empty text clears what the weapon
  // tab left in the label.
  setText(w.attackType, state == INVENTORY_STATE::WEAPON ? info.attackType : "");
  setText(w.power, state == INVENTORY_STATE::WEAPON ? info.power : "");
  // The damage label is shared: on the other tabs it shows the devil power.
  setText(w.damage, state == INVENTORY_STATE::WEAPON ? info.damage : info.devilPower);
  std::string passives;
  // One passive per line: "A" and "B" become "A", a line break, "B", with no break before the
  // first. On tabs other than the weapons the result takes the place of the critical text.
  for (const std::string& p : info.passives)
    passives += (passives.empty() ? "" : "\n") + p;
  setText(w.critical, state == INVENTORY_STATE::WEAPON ? info.critical : passives);
  setText(w.enchant, state == INVENTORY_STATE::WEAPON ? info.enchant : "");
  setText(w.skill, info.skill);
  setText(w.totalDevil, devilPowerText);
  if (eng::ui::Image* i = w.infoFrame.get()) i->setColor(gradeColor(info.frame));
  if (eng::ui::Image* i = w.infoIcon.get()) {
    i->setSprite(eng::Sprite(info.icon));
    // The angle is written in both cases, since the same picture is reused and a turned icon would
    // otherwise leave the next one slanted.
    i->transform().setLocalRotation(info.iconTurned ? 45.0f : 0.0f);
  }
  setText(w.subTitle, sub.title);
  setText(w.subPrice, sub.price);
  // The dismantle panel borrows the two preview lines for its soul counts: the first without an
  // ad, the second with one.
  setText(w.subPreview, subPanel == SubPanel::Destroy ? sub.getSoul : sub.preview);
  setText(w.subSecond, subPanel == SubPanel::Destroy ? sub.getSoulWithAD : sub.secondText);
  setText(w.subEnchant, sub.enchant);
  setText(w.subDamage, sub.damage);
  setText(w.subPower, sub.power);
  // Sets visibility, interactability and tint together. The tint is written every time, so a
  // special colour for a button has to be applied after this call.
  auto enable = [](const eng::Handle<eng::ui::Button>& h, bool on, bool shown = true) {
    if (eng::ui::Button* b = h.get()) {
      b->gameObject().setActive(shown);
      b->setInteractable(on);
      if (auto* img = b->gameObject().getComponent<eng::ui::Image>())
        img->setColor(on ? eng::Color{1, 1, 1, 1} : kDim);
    }
  };
  // Dismantling does not use sub.buttonEnabled, so its button can be pressed whatever value
  // another panel left there.
  enable(w.subDo, subPanel == SubPanel::Destroy || sub.buttonEnabled);
  enable(w.subGold, sub.goldButtonEnabled, subPanel == SubPanel::Reroll);
  enable(w.subAD, true, subPanel == SubPanel::Destroy);
  enable(w.subCheck, true, subPanel == SubPanel::Destroy);
  // Has to follow enable(), which has just tinted the box white; here it becomes green when ticked
  // and grey when not.
  if (eng::ui::Button* b = w.subCheck.get())
    if (auto* img = b->gameObject().getComponent<eng::ui::Image>())
      img->setColor(isDestroyCheckboxOn ? eng::Color{0.4f, 1, 0.4f, 1} : kDim);
  enable(w.destroyButton, destroyButtonPressable);
  // Only the interaction is locked; the button keeps its colour.
  if (eng::ui::Button* b = w.bigHitButton.get()) b->setInteractable(!bigHit.buttonLocked);
  setText(w.bigHitCount, eng::format("+{0}", bigHit.count));
  setText(w.bigHitTitle, text(bigHit.isEnchant ? "BIGHIT_ENCHANT" : "BIGHIT_DESTROY"));
  if (eng::ui::Image* i = w.figureWeapon.get()) i->setSprite(eng::Sprite(figureWeapon));
  if (eng::ui::Image* i = w.figureShield.get()) i->setSprite(eng::Sprite(figureShield));
  // The armour pieces; no armour card drawn yet keeps the layout's own look.
  const auto wear = [](const eng::Handle<eng::ui::Image>& image, const std::string& sprite) {
    // An empty sprite name means there is nothing to put on, and the picture stays as it is.
    if (eng::ui::Image* i = image.get(); i && !sprite.empty()) i->setSprite(eng::Sprite(sprite));
  };
  wear(w.figureHead, figureHead);
  wear(w.figureBody, figureBody);
  for (const auto& leg : w.figureLegs)
    wear(leg, figureLeg);

  // Without a preference store the count is 0, which gives the 20 starting places.
  eng::PrefStore* store = world().prefs();
  const int n = store ? core::Prefs(*store).get(core::keys::InventoryUnlockCount) : 0;
  // Places not bought yet lie under their unlock button.
  const std::size_t capacity = static_cast<std::size_t>(20 + 5 * std::clamp(n, 0, kUnlockButtons));
  for (std::size_t i = 0; i < w.weapons.size(); ++i) {
    const TileParts& t = w.weapons[i];
    // Tiles beyond the end of weaponTiles are drawn from a default WeaponTile, so no old weapon
    // stays visible in them.
    const WeaponTile tile = i < weaponTiles.size() ? weaponTiles[i] : WeaponTile{};
    // A tile past the capacity still appears if it is pressable: with no unlocks, tile 22 is
    // hidden unless its state says it can be tapped.
    if (eng::ui::Button* b = t.button.get())
      b->gameObject().setActive(i < capacity || tile.pressable);
    if (eng::ui::Button* b = t.button.get()) b->setInteractable(tile.pressable);
    if (eng::ui::Image* f = t.frame.get())
      f->setColor(tile.iconShown ? gradeColor(tile.frame) : kDim);
    if (eng::ui::Image* ic = t.icon.get()) {
      ic->gameObject().setActive(tile.iconShown);
      ic->setSprite(eng::Sprite(tile.icon));
    }
    setText(t.text, tile.enchant);
    setActive(t.select, tile.selected);
    setActive(t.equip, tile.equipped);
  }
  for (std::size_t i = 0; i < w.unlocks.size(); ++i) {
    // Read without a bounds test: Bind makes at most kUnlockButtons buttons, so unlockButtons must
    // have at least that many entries.
    const UnlockButton& b = unlockButtons[i];
    setActive(w.unlocks[i], b.visible);
    if (eng::GameObject* o = w.unlocks[i].get())
      if (auto* button = o->getComponent<eng::ui::Button>()) button->setInteractable(b.pressable);
    if (i < w.unlockPrices.size())
      setText(w.unlockPrices[i],
              b.firstChildShown ? eng::format("+5  ({0})", upgrade::UnlockPrice(n)) : "");
  }
  // Pairs each set of tiles with its state, so shields and armours go through one loop.
  const std::pair<std::vector<TileParts>*, std::array<CardTile, kCardTiles>*> cards[] = {
      {&w.shields, &shieldTiles}, {&w.armors, &armorTiles}};
  core::InventoryManager* inv = inventory();
  for (const auto& pair : cards) {
    const bool shield = pair.first == &w.shields;
    for (std::size_t i = 0; i < pair.first->size(); ++i) {
      const TileParts& t = (*pair.first)[i];
      const CardTile& c = (*pair.second)[i];
      if (eng::ui::Button* b = t.button.get()) b->setInteractable(c.pressable);
      setText(t.text, c.stack);
      setText(t.level, c.level);
      if (eng::ui::Image* f = t.fill.get()) f->setFillAmount(c.fill);
      setActive(t.select, c.selected);
      setActive(t.equip, c.equipped);
      if (eng::ui::Image* ic = t.icon.get()) {
        ic->gameObject().setActive(c.iconShown);
        // Card i is item i of the inventory's list. With no inventory, or a list that is too
        // short, the tile keeps its last sprite.
        if (inv) {
          const std::size_t at = i;
          if (shield && at < inv->listShield.size())
            ic->setSprite(eng::Sprite(inv->listShield[at]->icon(inv->sprites)));
          if (!shield && at < inv->listArmor.size())
            ic->setSprite(eng::Sprite(inv->listArmor[at]->icon(inv->sprites)));
        }
        // A card that is not complete is drawn at 40 percent opacity.
        ic->setColor(c.complete ? eng::Color{1, 1, 1, 1} : eng::Color{1, 1, 1, 0.4f});
      }
    }
  }
  for (std::size_t g = 0; g < 4; ++g) {
    if (eng::ui::Image* f = w.shieldFrames[g].get()) f->setFillAmount(shieldFrames[g].fill);
    if (eng::ui::Image* f = w.armorFrames[g].get()) f->setFillAmount(armorFrames[g].fill);
  }
  // Bounded by both lists: a pet tile without an entry in petSelected is left untouched.
  for (std::size_t i = 0; i < w.petViews.size() && i < petSelected.size(); ++i)
    if (UI_Pet* pet = w.petViews[i].get()) {
      const int num = static_cast<int>(i);
      pet->Select(petSelected[i]);
      pet->SetText(text(eng::format("PET_NAME_{0}", num)),
                   text(eng::format("PET_SUBTITLE_{0}", num)));
      // Reads the ownership again every frame, so a newly owned pet lights up without any notice
      // to this panel.
      pet->SetColor(num);
    }
  for (std::size_t i = 0; i < w.trophyViews.size(); ++i)
    if (UI_PvP_Slot* slot = w.trophyViews[i].get()) {
      const int num = static_cast<int>(i);
      // Selected and equipped are separate numbers, so one trophy may be highlighted while another
      // carries the equipped mark. A number that matches no tile marks none.
      slot->Select(num == trophySelected);
      slot->SetEquip(num == currentEquipPvPNum);
      slot->SetText(text(eng::format("PVP_REWARD_NAME_{0}", num)), core::TrophyScore(num),
                    upgrade::TrophyBonusPercent(num));
      slot->SetColor(num);
    }
}

}  // namespace ui
