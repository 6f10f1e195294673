// Particle systems as data and the sprite burst effect.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteExplosion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace eng {
namespace {

TEST(Particles, EmitPlayStopAndLifetimes) {
  testing::TestEngine t;
  ParticleSettings s;
  s.lifetime = {0.5f, 0.5f};
  s.rateOverTime = 60;
  s.duration = 1;
  s.speed = {0, 0};
  auto& ps = t.world().createObject("ps").addComponent<ParticleSystem>(s);
  ps.emit(10);
  EXPECT_EQ(ps.particleCount(), 10);
  EXPECT_FALSE(ps.isPlaying());
  t.stepSeconds(0.5);
  EXPECT_EQ(ps.particleCount(), 0);  // they all lived half a second
  ps.play();
  t.stepSeconds(0.25);
  EXPECT_NEAR(ps.particleCount(), 15, 1);  // 60 a second for a quarter second
  ps.stop();
  t.stepSeconds(0.1);
  const int left = ps.particleCount();
  EXPECT_GT(left, 0);  // stopping emission lets live particles finish
  ps.stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
  t.stepSeconds(1);
  EXPECT_FALSE(ps.isPlaying());
}

TEST(Particles, PresetsColourOverLifetimeAndWorldSpace) {
  testing::TestEngine t;
  auto& ps = t.world().createObject("ps").addComponent<ParticleSystem>();
  ASSERT_TRUE(ps.usePreset("hit_burst"));
  EXPECT_FALSE(ps.settings().colorOverLifetime.empty());
  EXPECT_EQ(ps.settings().sprite.name, "particle_spark");
  EXPECT_FLOAT_EQ(ps.settings().colorOverLifetime.evaluate(1).a, 0);  // they fade out
  ps.play();
  t.step();
  EXPECT_EQ(ps.particleCount(), 24);  // the burst at time 0
  // World-space particles stay where they were born when the emitter moves.
  const Vec2 before = ps.particles()[0].position;
  ps.gameObject().transform().setPosition({50, 0, 0});
  ps.simulate(0.0001f);
  EXPECT_NEAR(ps.particles()[0].position.x, before.x, 0.01f);
  EXPECT_FALSE(t.logs().contains("particle preset"));
  EXPECT_FALSE(ps.usePreset("no_such_preset"));
  EXPECT_TRUE(t.logs().contains("particle preset \"no_such_preset\""));
}

TEST(Particles, AGameDrawsTheSameParticlesWhateverElseTheProcessHolds) {
  // The burst of the same scene, alone and after objects only one run makes (a window's ad
  // overlay), with another world alive beside it.
  const auto burst = [](int objectsBefore) {
    testing::TestEngine t;
    for (int i = 0; i < objectsBefore; ++i)
      t.world().createObject("extra").addComponent<SpriteRenderer>();
    ParticleSettings s;
    s.shapeRadius = 1;  // births and speeds both drawn at random
    auto& ps = t.world().createObject("ps").addComponent<ParticleSystem>(s);
    ps.emit(8);
    std::vector<Vec2> where;
    for (const ParticleSystem::Particle& p : ps.particles())
      where.push_back(p.position + p.velocity);
    return where;
  };
  const std::vector<Vec2> alone = burst(0);
  testing::TestEngine other;
  const std::vector<Vec2> crowded = burst(10);
  ASSERT_EQ(alone.size(), crowded.size());
  for (std::size_t i = 0; i < alone.size(); ++i) {
    EXPECT_FLOAT_EQ(alone[i].x, crowded[i].x) << i;
    EXPECT_FLOAT_EQ(alone[i].y, crowded[i].y) << i;
  }
}

TEST(SpriteExplosion, BurstsASpriteIntoFlyingPieces) {
  testing::TestEngine t;
  ArtLibrary art;
  art.addSprite("box", Image(20, 20, 0xFFFFFFFFu));
  t.world().setService<ArtLibrary>(&art);
  GameObject& o = t.world().createObject("spirit");
  auto& sr = o.addComponent<SpriteRenderer>(Sprite("box"));
  auto& ex = o.addComponent<SpriteExplosion>();
  ex.pieces = 4;
  ex.rotation = 90;
  ex.angle = 0;
  ex.radius = 0;
  ex.gravity = 0;
  ex.strength = 2;
  ex.explodeOwn();
  EXPECT_FALSE(sr.enabled());
  EXPECT_EQ(ex.pieceCount(), 16);
  t.stepSeconds(ex.lifetime + 0.05);
  EXPECT_FALSE(ex.active());
  t.world().setService<ArtLibrary>(nullptr);
}

}  // namespace
}  // namespace eng
