#pragma once
// Particle systems as data: settings by preset name from data/art/particles.json, or set in
// code. Particles live in world space or move with the emitter, and take their colour from
// the start colour times the colour over their lifetime. Simulated in scaled time.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/util/JsonRead.h"

namespace eng {

struct Range {
  float min = 0, max = 0;
  float pick(Random& r) const { return min == max ? min : r.range(min, max); }
};

struct ParticleBurst {
  float time = 0;
  int count = 10;
};

struct ParticleSettings {
  float duration = 1;
  bool looping = false;
  bool playOnAwake = false;
  Range lifetime{1, 1};
  Range speed{2, 4};
  Range size{0.15f, 0.25f};
  Range rotation{0, 0};         // degrees at birth
  Range angularVelocity{0, 0};  // degrees per second
  Color startColor = Color::white();
  std::optional<Color> startColorMax;  // random between startColor and this when set
  float gravity = 0;                   // world units per second², downwards
  float drag = 0;                      // fraction of speed lost per second
  float rateOverTime = 0;              // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  float shapeRadius = 0;      // births spread over a disc of this radius
  float shapeAngle = 360;     // spread of directions, degrees
  float shapeDirection = 90;  // centre of the spread, degrees (90 = up)
  bool worldSpace = true;
  int maxParticles = 1000;
  Gradient colorOverLifetime;  // empty: constant
  float endSizeFactor = 1;     // size multiplier at the end of life
  Sprite sprite{"particle_dot"};
  BlendMode blend = BlendMode::Alpha;

  // A preset of data/art/particles.json; nullopt (logged) when unknown or when a value in it is
  // of the wrong kind or out of bounds (a minute of life, 10000 particles).
  static std::optional<ParticleSettings> preset(std::string_view name);
  // One preset's definition; a bad value is a json::DataError naming the field.
  static ParticleSettings fromJson(const json::Reader& reader, const Json& definition);
};

class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
 public:
  struct Particle {
    Vec2 position;  // world, or relative to the emitter
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float size = 0.2f;
    float rotation = 0, spin = 0;
    Color color;
  };

  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings s) : settings_(std::move(s)) {}

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }
  bool usePreset(std::string_view name);

  void play();
  // Stops emitting; with clear, live particles vanish too.
  void stop(bool clearParticles = false);
  void emit(int count);
  void clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  void setStartColor(const Color& c) { settings_.startColor = c; }
  void setEmissionRate(float perSecond) { settings_.rateOverTime = perSecond; }

  // Advances by dt seconds (onUpdate calls it with the frame's scaled time).
  void simulate(float dt);
  void draw(const RenderContext& ctx) const override;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void spawn(Vec2 origin);
  ParticleSettings settings_;
  std::vector<Particle> particles_;
  Random rng_{1};
  bool seeded_ = false;
  bool playing_ = false;
  float elapsed_ = 0;
  float emitDebt_ = 0;
  std::size_t nextBurst_ = 0;
};

}  // namespace eng
