#pragma once
// Builds the hero of scene "Main" from data/hero/hero.json: the fighter (body, collider,
// animation and its event receiver), the parts that show the equipment, the ragdoll, the
// attack and guard effects, the hit label, the trophies, the summoned shield, the weapon aura
// and the parts' shadows; and the battle camera with its screen effects. The hero becomes
// GameManager.playerController and the camera GameManager.cameraController.
//
// Build it after the tower: the game-start handlers run in the order they subscribed, and the
// hero's floor entry reads the floor the tower has just filled.

#include <string_view>

namespace eng {
class World;
}

namespace hero {

class PlayerController;
class CameraController;

struct HeroScene {
  PlayerController* hero = nullptr;
  CameraController* camera = nullptr;
};

HeroScene BuildHero(eng::World& world, std::string_view resource = "hero/hero");

}  // namespace hero
