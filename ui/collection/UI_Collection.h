#pragma once
// The collection board of the lobby: which of the five epic weapons (one per tower tier) the
// player owns, and once all five are owned the one-time claim of a god weapon of level 36,
// chosen from godData. After the claim the board shows the chosen god weapon, fading it in at
// each opening. The count is taken from the inventory at every opening, so a dismantled epic
// lowers it again while no god weapon was claimed.

#include <array>
#include <string>
#include <vector>

#include "core/items/Weapon.h"
#include "core/items/WeaponData.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "ui/Screen.h"

namespace eng::ui {
class Image;
}

namespace ui {

class UI_Collection : public Screen {
 public:
  static constexpr int kSortingOrder = 21;  // over the lobby, under the popups
  static constexpr int kTiers = 5;
  static constexpr int kGodKinds = 3;  // arrObj_GodWeapons, indexed by WEAPON_TYPE
  static constexpr int kGodLevel = 36;
  static constexpr float kShowDelay = 0.5f;
  static constexpr float kHideDelay = 0.5f;
  static constexpr float kFadeTime = 0.25f;

  bool isShowing = false;
  // The god weapons offered, by choice number (the buttons button_GodWeapon[0..2]).
  std::vector<core::WeaponData> godData = DefaultGodData();
  std::array<float, 4> arrWeaponMinCriticalWithGrade{0.0f, 0.01f, 0.03f, 0.05f};
  std::array<float, 4> arrWeaponMaxCriticalWithGrade{0.02f, 0.04f, 0.07f, 0.1f};
  // The board pictures: [0] incomplete, [1] complete.
  std::array<const char*, 2> arrSprite_Collection{"collection_board", "collection_board_complete"};

  static std::vector<core::WeaponData> DefaultGodData();
  // The tiers 0..4 an inventory's epic weapons cover, a name counted once: the first tier digit
  // a name contains marks it.
  static std::array<bool, kTiers> OwnedTiers(const std::vector<const core::Weapon*>& items);

  // The lobby button: the lobby menu goes, the board shows after half a second.
  void Click_ShowCollection();
  // The back button: the board and its parts go, the lobby menu returns after half a second.
  void Click_HideCollection();
  // The claim button: the choice panel of the god weapons.
  void Click_Get();
  // Claims god weapon `num` of godData; only while none was claimed and all five tiers are
  // owned, so a second claim (or a stale button) does nothing.
  void GetCollectionWeapon(int num);
  void Initialize() {}

  // The god picture fading in (alpha 0 -> 1 over kFadeTime), if any.
  bool isFading() const { return isRunning(fade_); }

 protected:
  void onBuilt(const LayoutDef& def) override;

 private:
  eng::Sequence ShowSequence(float delay);
  eng::Sequence HideSequence();
  eng::Sequence FadeIn(eng::Handle<eng::ui::Image> picture);
  void refresh();
  std::array<bool, kTiers> ownedTiers() const;
  void show(const std::string& name, bool isShow);
  void setMenu(bool isShow);
  void play(const char* clip);
  std::string languageText(const std::string& key) const;

  eng::SequenceHandle showing_, hiding_, fade_;
};

}  // namespace ui
