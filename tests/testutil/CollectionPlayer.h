#pragma once
// A returning player for the collection and video-button script: consent and both tutorials
// done, 100 gold skulls, the starting weapon and the epic weapon of each of the five tiers.
// Headless the simulated ad network loads and plays in wall-clock time while the frames are not
// paced, so a headless run cannot wait for a video: it owns the no-ads pack (`noAds`), with which
// each press grants at once and still starts the cool-down. A window plays the real overlay.

#include <string>

#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/items/Weapon.h"
#include "engine/prefs/PrefStore.h"
#include "engine/util/Format.h"
#include "testutil/ConsentPassed.h"

namespace testutil {

inline void seedCollectionPlayer(eng::PrefStore& store, bool noAds) {
  seedAnsweredConsent(store);
  const core::Prefs prefs(store);
  prefs.set(core::keys::Tutorial1, true);
  prefs.set(core::keys::Tutorial2, true);
  prefs.set(core::keys::GoldSkull, 100);
  prefs.set(core::keys::NoAds, noAds);
  std::string weapons = core::Weapon().GetSaveData() + "|";
  static const char* kinds[] = {"SWORD", "SPEAR", "CLAW", "SWORD", "SPEAR"};
  for (int t = 0; t < 5; ++t) {
    core::Weapon epic;
    epic.grade = core::ITEM_GRADE::EPIC;
    epic.name = eng::format("{0}_NAME_EPIC_T{1}", kinds[t], t);
    weapons += epic.GetSaveData() + "|";
  }
  prefs.set(core::keys::WeaponSaveData, weapons);
}

}  // namespace testutil
