/*
 * Writes the state of a run as text and hashes it, so that two runs can be compared by one short
 * string. stateText collects a line per fighter from fighterLine, then adds the currencies, the
 * random state and the frame number; stateHash shortens the digest of that text.
 */
#include "app/StateHash.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/GameManager.h"
#include "engine/core/World.h"
#include "engine/crypto/Sha256.h"
#include "hero/CharacterController.h"

namespace app {
namespace {

std::string fighterLine(const hero::CharacterController& f) {
  const eng::Vec3 p = f.transform().position();
  char line[160];
  // %a writes the exact binary value, 0.5 as 0x1p-1, so a difference in the last bit shows, where
  // rounded decimals could hide it.
  std::snprintf(line, sizeof line, "fighter %s %a %a %a\n", f.name().c_str(),
                static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(f.currentHP()));
  return line;
}

}  // namespace

std::string stateText(eng::World& world) {
  // Sorted, so the text does not depend on the order the world keeps its objects in.
  std::vector<std::string> fighters;
  for (const hero::CharacterController* f : world.findComponents<hero::CharacterController>())
    fighters.push_back(fighterLine(*f));
  std::sort(fighters.begin(), fighters.end());
  std::string text;
  for (const auto& f : fighters)
    text += f;
  // Without a GameManager the line is left out, which differs from a line of zeros.
  if (core::GameManager* gm = core::GameManager::instance()) {
    char line[160];
    std::snprintf(line, sizeof line, "currencies %d %d %d %d %d %d\n", gm->skullCount(),
                  gm->goldSkullCount(), gm->soulCount(), gm->weaponLevelUpScrollCount(), gm->key(),
                  gm->chestCount());
    text += line;
  }
  // Shows an extra or missing random draw even before it has changed any fighter.
  text += "random " + std::to_string(world.random().state()) + "\n";
  text += "frame " + std::to_string(world.time().frameCount) + "\n";
  return text;
}

std::string stateHash(eng::World& world) {
  return eng::crypto::sha256Hex(stateText(world)).substr(0, 16);
}

}  // namespace app
