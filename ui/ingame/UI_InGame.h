#pragma once
// The run screen's result: when a climb ends it counts up what the run brought (title, skull
// multiplier, chests, a key) in 0.2 s steps, may show an interstitial after a death, and
// leaves for the lobby plainly or after a rewarded video that parks the multiplied skulls.
// On a save floor its continue group lets the hero climb on. Built from data/ui/result.json.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "ui/Screen.h"
#include "ui/ingame/ResultAds.h"
#include "ui/ingame/ResultRules.h"

namespace ui {

class UI_InGame : public Screen {
 public:
  static constexpr int kSortingOrder = 20;

  // Chest icons by code range; the first entry holding a code gives its picture.
  std::vector<ChestIcon> arrIcons{DefaultChestIcons().begin(), DefaultChestIcons().end()};
  std::string sprite_Key = "key";
  int adWithSkullCount = 0;
  bool isContinue = false;  // the interstitial wait is over

  // The advertisements it asks for (the ad facade unless replaced).
  void SetAds(std::unique_ptr<ResultAds> ads) { ads_ = std::move(ads); }

  void ShowResult(bool isComplete, int skullCount, int skullFactor,
                  std::span<const int> arrChestNum, int key);
  void Click_ResultButton(bool isWithAD);
  void Callback_AD_ResultButton();
  void Continue(bool unused);
  void DeleteChestIcons();
  // The continue group's continue button: the panel closes and the hero climbs on from the
  // save floor.
  void Click_ResultContinue();
  // The panel hidden, its icons gone, the pause button usable and the blur off.
  void CloseForContinue();

  eng::GameObject* obj_Result() const { return layout().object("obj_Result"); }
  // The icons made so far, in order (the key's last).
  std::vector<eng::GameObject*> ChestIcons() const;

 protected:
  void onBuilt(const LayoutDef& def) override;
  void onEnable() override;

 private:
  eng::Sequence ResultSequence(bool isComplete, int skullCount, int skullFactor,
                               std::vector<int> chests, int key);
  void ResetPanel();
  bool panelShown() const;
  void AddIcon(int index, std::string_view sprite);
  void show(std::string_view name, bool isShow);
  void setText(std::string_view name, const std::string& text);
  void setInteractable(std::string_view name, bool on);
  ResultAds& ads();

  std::unique_ptr<ResultAds> ads_;
  eng::SequenceHandle result_;
  eng::SequenceHandle loading_;
};

}  // namespace ui
