/*
 * Reads emitter settings from JSON and runs a particle emitter on them. fromJson checks numbers
 * against bounds, preset turns its data errors into a log line and nullopt, and usePreset replaces
 * the settings only on success. From then on onUpdate drives simulate, which emits from bursts and
 * a steady rate while playing, then moves, ages and removes particles. Particles already born live
 * on after emission ends, and draw only reads them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"
#include "engine/util/JsonRead.h"

namespace eng {
namespace {

// Bounds of a preset: a minute of life, speeds and sizes well past any effect of the game.
constexpr float kMaxSeconds = 60;
constexpr float kMaxMagnitude = 1000;
constexpr int kMaxCount = 10000;

// A two-element array gives both ends of the range. A single number becomes both ends, and pick
// then returns it without using up a random number.
Range range(const json::Reader& r, const Json& obj, const char* key, Range fallback, float lo,
            float hi) {
  if (!obj.contains(key)) return fallback;
  const Json& j = obj.at(key);
  if (j.is_array() && j.size() == 2) return {r.real(j[0], lo, hi), r.real(j[1], lo, hi)};
  const float v = r.real(j, lo, hi);
  return {v, v};
}

Color color(const json::Reader& r, const Json& obj, const char* key, Color fallback) {
  if (!obj.contains(key)) return fallback;
  const Json& j = obj.at(key);
  if (auto c = Color::parse(r.text(j))) return *c;
  // Nothing is returned after this because fail leaves by throwing the data error.
  r.fail(j, "is no colour");
}

}  // namespace

// Starts from the struct's defaults and passes them as fallbacks, so a preset has to name only the
// values that differ.
ParticleSettings ParticleSettings::fromJson(const json::Reader& r, const Json& j) {
  if (!j.is_object()) r.fail(j, "a preset must be an object");
  ParticleSettings s;
  s.duration = r.real(j, "duration", s.duration, 0, kMaxSeconds);
  s.looping = r.flag(j, "looping", s.looping);
  s.playOnAwake = r.flag(j, "playOnAwake", s.playOnAwake);
  s.lifetime = range(r, j, "lifetime", s.lifetime, 0, kMaxSeconds);
  s.speed = range(r, j, "speed", s.speed, -kMaxMagnitude, kMaxMagnitude);
  s.size = range(r, j, "size", s.size, 0, kMaxMagnitude);
  s.rotation = range(r, j, "rotation", s.rotation, -3600, 3600);
  s.angularVelocity = range(r, j, "angularVelocity", s.angularVelocity, -36000, 36000);
  s.startColor = color(r, j, "startColor", s.startColor);
  // Stays unset without the key; spawn then uses startColor as it is instead of a random blend.
  if (j.contains("startColorMax")) s.startColorMax = color(r, j, "startColorMax", s.startColor);
  s.gravity = r.real(j, "gravity", s.gravity, -kMaxMagnitude, kMaxMagnitude);
  s.drag = r.real(j, "drag", s.drag, 0, kMaxMagnitude);
  s.rateOverTime = r.real(j, "rateOverTime", s.rateOverTime, 0, kMaxCount);
  // Bursts keep the order of the file and should be listed by rising time: simulate walks them
  // with one cursor and waits at the first that is not yet due.
  for (const Json& b : r.array(j, "bursts"))
    s.bursts.push_back(
        {r.real(b, "time", 0.0f, 0, kMaxSeconds), r.integer(b, "count", 10, 0, kMaxCount)});
  s.shapeRadius = r.real(j, "shapeRadius", s.shapeRadius, 0, kMaxMagnitude);
  s.shapeAngle = r.real(j, "shapeAngle", s.shapeAngle, -3600, 3600);
  s.shapeDirection = r.real(j, "shapeDirection", s.shapeDirection, -3600, 3600);
  s.worldSpace = r.flag(j, "worldSpace", s.worldSpace);
  s.maxParticles = r.integer(j, "maxParticles", s.maxParticles, 0, kMaxCount);
  std::vector<GradientKey> keys;
  for (const Json& k : r.array(j, "colorOverLifetime"))
    keys.push_back({r.real(k, "t", 0.0f, 0, 1), color(r, k, "color", Color::white())});
  s.colorOverLifetime = Gradient(std::move(keys));
  s.endSizeFactor = r.real(j, "endSizeFactor", s.endSizeFactor, 0, kMaxMagnitude);
  s.sprite = Sprite(r.text(j, "sprite", s.sprite.name));
  s.blend = r.flag(j, "additive", false) ? BlendMode::Additive : BlendMode::Alpha;
  return s;
}

std::optional<ParticleSettings> ParticleSettings::preset(std::string_view name) {
  const auto all = resources::loadJson("art/particles");
  if (!all) return std::nullopt;
  const auto it = all->find(std::string(name));
  if (it == all->end()) {
    log::warning("particle preset \"{}\" is not defined", name);
    return std::nullopt;
  }
  // A bad preset is skipped: the effect does not show, the game goes on.
  try {
    return fromJson(json::Reader("art/particles", &*all), *it);
  } catch (const json::DataError& e) {
    log::warning("particle preset \"{}\" is skipped: {}", name, e.what());
    return std::nullopt;
  }
}

// Swaps the settings and nothing else: live particles, the clock and the play state stay, so
// playOnAwake in the new preset does not start it here.
bool ParticleSystem::usePreset(std::string_view name) {
  auto p = ParticleSettings::preset(name);
  if (!p) return false;
  settings_ = std::move(*p);
  return true;
}

void ParticleSystem::onCreate() {
  // Each system has its own stream so effects never shift the game's random numbers.
  rng_.reseed(0x9E3779B97F4A7C15ull ^ world().nextEffectStream());
  seeded_ = true;
  if (settings_.playOnAwake) play();
}

void ParticleSystem::onUpdate() {
  simulate(time().deltaTime);
}

// Rewinds the clock, the emission debt and the burst cursor, so a call while already playing
// begins the cycle again. Live particles remain.
void ParticleSystem::play() {
  playing_ = true;
  elapsed_ = 0;
  emitDebt_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) particles_.clear();
}

// Works whether or not the system is playing. Before creation the origin is zero, as the transform
// is not consulted yet.
void ParticleSystem::emit(int count) {
  const Vec2 origin = created() ? transform().position().xy() : Vec2{};
  for (int i = 0; i < count; ++i)
    spawn(origin);
}

void ParticleSystem::spawn(Vec2 origin) {
  // Births over the limit are dropped, not postponed: simulate still spends its debt and moves its
  // burst cursor on.
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
  Particle p;
  // The spread is centred on the direction: direction 90 with angle 60 gives 60 to 120 degrees.
  const float angle =
      (settings_.shapeDirection + rng_.range(-0.5f, 0.5f) * settings_.shapeAngle) * kDegToRad;
  const Vec2 dir{std::cos(angle), std::sin(angle)};
  const Vec2 offset = rng_.insideUnitCircle() * settings_.shapeRadius;
  // Local particles leave the origin out here; draw adds the emitter's current position, which
  // makes them follow it.
  p.position = (settings_.worldSpace ? origin : Vec2{}) + offset;
  p.velocity = dir * settings_.speed.pick(rng_);
  // The floor keeps draw's age / lifetime from dividing by zero, since presets may give a lifetime
  // of 0.
  p.lifetime = std::max(0.01f, settings_.lifetime.pick(rng_));
  p.size = settings_.size.pick(rng_);
  p.rotation = settings_.rotation.pick(rng_);
  p.spin = settings_.angularVelocity.pick(rng_);
  p.color = settings_.startColorMax
                ? Color::lerp(settings_.startColor, *settings_.startColorMax, rng_.value())
                : settings_.startColor;
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  const Vec2 origin = created() ? transform().position().xy() : Vec2{};
  if (playing_) {
    const float before = elapsed_;
    elapsed_ += dt;
    // The cursor fires a burst once per cycle, and a long step fires all that have come due.
    for (; nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time <= elapsed_;
         ++nextBurst_)
      for (int i = 0; i < settings_.bursts[nextBurst_].count; ++i)
        spawn(origin);
    // Counts just the part of the step inside the duration. With rate 10, duration 1 and a step
    // from 0.9 to 1.1, that is 0.1 s or 1 particle; when looping, the block below adds the other
    // 0.1 s. The inner max keeps the term from going negative if the duration was shortened while
    // playing.
    emitDebt_ += settings_.rateOverTime *
                 (std::min(elapsed_, std::max(settings_.duration, before)) - before);
    if (settings_.looping && elapsed_ >= settings_.duration) {
      elapsed_ -= settings_.duration;
      // Bursts at the start of the new cycle fire on the next step, as the burst loop has already
      // run.
      nextBurst_ = 0;
      emitDebt_ += settings_.rateOverTime * elapsed_;
    }
    // The fraction left over carries to later steps: rate 10 at 0.016 s adds 0.16 a step, so the
    // first birth comes on the seventh.
    while (emitDebt_ >= 1) {
      spawn(origin);
      emitDebt_ -= 1;
    }
    if (!settings_.looping && elapsed_ >= settings_.duration) playing_ = false;
  }
  // Held at 0 so that a large drag or a long step stops a particle instead of reversing it.
  const float dragFactor = std::max(0.0f, 1 - settings_.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the move uses this step's speed. Particles born in this
    // step also advance by the full dt.
    p.velocity.y -= settings_.gravity * dt;
    p.velocity = p.velocity * dragFactor;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  // Removal at the full lifetime keeps t in draw below 1.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::draw(const RenderContext& ctx) const {
  if (particles_.empty()) return;
  const SpriteFrame& f = ctx.art->frame(settings_.sprite.name);
  const Vec2 origin = settings_.worldSpace ? Vec2{} : transform().position().xy();
  // Scales by the picture's longer side, so a particle's size does not depend on the dimensions of
  // its sprite.
  const float unit = 1 / std::max(f.worldSize().x, f.worldSize().y);
  for (const Particle& p : particles_) {
    const float t = p.age / p.lifetime;
    const Color c =
        p.color * (settings_.colorOverLifetime.empty() ? Color::white()
                                                       : settings_.colorOverLifetime.evaluate(t));
    if (c.a <= 0) continue;
    const float s = p.size * lerp(1, settings_.endSizeFactor, t) * unit;
    const float a = p.rotation * kDegToRad;
    const Vec2 ex{std::cos(a) * s, std::sin(a) * s};
    // The x axis turned a quarter circle, which keeps the sprite square to itself at the same
    // scale.
    const Vec2 ey{-ex.y, ex.x};
    ctx.worldSprite(f, origin + p.position, ex, ey, c, false, false, settings_.blend);
  }
}

}  // namespace eng
