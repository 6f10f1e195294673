#pragma once
// What the device's back key does in scene "Main", from which panels are open: the first
// matching case of a fixed chain acts, so the innermost window closes first and the lobby
// asks before quitting. Pure: the caller gathers the state and carries out the answer.

namespace ui {

struct OpenPanels {
  bool tutorial = false;         // a tutorial runs: the key does nothing
  bool popup = false;            // message popup
  bool inventoryWindow = false;  // the inventory's reroll, destroy or enchant window
  bool inventory = false;
  bool shopView = false;
  bool worldmapTower = false;  // the world map's tower window
  bool worldmap = false;
  bool chest = false;
  bool pvp = false;
  bool talent = false;
  bool optionCredits = false;
  bool collection = false;
  bool option = false;
  bool quest = false;
  bool menu = false;  // the lobby menu
  bool run = false;   // the run screen
};

enum class BackAction {
  None,
  HidePopup,
  CloseInventoryWindow,
  InventoryBack,
  ShopBack,
  CloseWorldmapTower,
  CloseWorldmap,
  ChestBack,
  PvPBack,
  TalentBack,
  CloseCredits,
  CollectionBack,
  CloseOption,
  CloseQuest,
  AskQuit,
  Pause,
};

BackAction ChooseBackAction(const OpenPanels& open);

}  // namespace ui
