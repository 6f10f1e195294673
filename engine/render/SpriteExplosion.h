#pragma once
// Bursts a sprite into pieces that fly apart and fade: the sprite is cut into a grid, each
// piece starts where it was and flies out within `angle` degrees around `rotation` (degrees,
// 90 = up), at up to `strength` units per second, pushed apart by `radius`.

#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer;

class SpriteExplosion : public Cloneable<SpriteExplosion, Renderer> {
 public:
  float radius = 1;
  float angle = 360;
  float rotation = 90;
  float strength = 3;
  int pieces = 6;  // per side
  float lifetime = 1.0f;
  float gravity = 6;

  // Bursts `source` (hidden by the caller, or by explodeOwn()).
  void explode(const SpriteRenderer& source);
  // Bursts and hides the sprite renderer on this object.
  void explodeOwn();
  int pieceCount() const { return static_cast<int>(pieces_.size()); }
  bool active() const { return !pieces_.empty(); }

  void draw(const RenderContext& ctx) const override;

 protected:
  void onUpdate() override;

 private:
  struct Piece {
    Vec2 position, velocity;
    float rotation = 0, spin = 0, age = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // part of the sprite
  };
  Sprite sprite_;
  Color color_ = Color::white();
  Vec2 ex_{}, ey_{};  // world axes of one sprite unit at the burst
  bool flipX_ = false;
  std::vector<Piece> pieces_;
  Random rng_{0x5EED};  // its own stream: effects never shift the game's random numbers
};

}  // namespace eng
