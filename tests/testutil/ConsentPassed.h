#pragma once
// Getting past the consent popup that a fresh data folder stops at: the script that agrees to
// it, or a store that already holds a returning player's answers.

#include <filesystem>

#include "engine/prefs/PrefStore.h"

namespace testutil {

// data/scripts/consent-agree-all.txt of the source tree.
inline std::filesystem::path consentAgreeScript() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" /
         "scripts" / "consent-agree-all.txt";
}

// A player who answered the popup on an earlier start and finished both tutorials: the boot
// shows no popup and the lobby starts no tutorial.
inline void seedAnsweredConsent(eng::PrefStore& store) {
  store.setBool("Opening", true);
  store.setString("PermissionSaveData", "175;True;176;True;");
  store.setBool("Tutorial1", true);
  store.setBool("Tutorial2", true);
}

}  // namespace testutil
