#pragma once
// A returning player for the inventory and chest scripts: consent answered, five plain weapons,
// one armour card owned, souls and skulls to spend, and the tutorial's two boxes waiting.

#include <filesystem>
#include <fstream>
#include <string>

#include "core/items/Weapon.h"
#include "engine/prefs/PrefStore.h"
#include "testutil/ConsentPassed.h"

namespace testutil {

inline void seedInventoryPlayer(eng::PrefStore& store) {
  seedAnsweredConsent(store);
  std::string weapons;
  for (int i = 0; i < 5; ++i) {
    core::Weapon w;
    w.itemLevel = 1 + i;
    weapons += w.GetSaveData() + "|";
  }
  store.setString("WeaponSaveData", weapons);
  std::string armour;
  for (int i = 0; i < 12; ++i)
    armour += i == 1 ? "1/0|" : "0/0|";
  store.setString("ArmorSaveData", armour);
  store.setString("Chest", "10000000|-2|");
  store.setInt("Soul", 500);
  store.setInt("Skull", 5000);
}

// A copy of `script` (followed by `then`, when given) in `folder` whose screenshots are
// written to `folder`.
inline std::filesystem::path scriptShootingInto(const std::filesystem::path& script,
                                                const std::filesystem::path& folder,
                                                const std::filesystem::path& then = {}) {
  const std::filesystem::path copy = folder / script.filename();
  std::ofstream out(copy);
  for (const std::filesystem::path& part : {script, then}) {
    if (part.empty()) continue;
    std::ifstream in(part);
    for (std::string line; std::getline(in, line);) {
      const auto at = line.find(" screenshot ");
      if (at != std::string::npos)
        line = line.substr(0, at) + " screenshot " +
               (folder / line.substr(at + std::string(" screenshot ").size())).string();
      out << line << "\n";
    }
  }
  return copy;
}

}  // namespace testutil
