/*
 * Gives the game's layer numbers by name. The first accessor call resolves all the names together
 * and later calls read that stored result, so a name missing at that moment stays on Default until
 * the program ends.
 */
#include "core/Layers.h"

#include <string_view>

#include "engine/core/LayerData.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace core::layers {
namespace {

struct GameLayers {
  int player, monster, named, floor, wall, ragdoll, shield;
};

int resolve(std::string_view name) {
  const int layer = eng::layers::byName(name);
  if (layer >= 0) return layer;
  // Without it the game still runs, with those objects on the Default layer.
  eng::log::error("layer \"{}\" is not named in the layer data \"{}\"; using Default", name,
                  eng::LayerData::kResource);
  return eng::layers::kDefault;
}

const GameLayers& game() {
  // The values fill GameLayers by position and are all ints, so a swapped pair would compile and
  // silently exchange two layers.
  static const GameLayers g{resolve("Player"), resolve("Monster"), resolve("Named"),
                            resolve("Floor"),  resolve("Wall"),    resolve("Ragdoll"),
                            resolve("Shield")};
  return g;
}

}  // namespace

int player() {
  return game().player;
}
int monster() {
  return game().monster;
}
int named() {
  return game().named;
}
int floor() {
  return game().floor;
}
int wall() {
  return game().wall;
}
int ragdoll() {
  return game().ragdoll;
}
int shield() {
  return game().shield;
}

}  // namespace core::layers
