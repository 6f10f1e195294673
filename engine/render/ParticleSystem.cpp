#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"

namespace eng {
namespace {

Range range(const Json& j, Range fallback) {
  if (j.is_number()) return {j.get<float>(), j.get<float>()};
  if (j.is_array() && j.size() == 2) return {j[0].get<float>(), j[1].get<float>()};
  return fallback;
}

Color color(const Json& j, Color fallback) {
  if (j.is_string())
    if (auto c = Color::parse(j.get<std::string>())) return *c;
  return fallback;
}

}  // namespace

std::optional<ParticleSettings> ParticleSettings::preset(std::string_view name) {
  const auto all = resources::loadJson("art/particles");
  if (!all) return std::nullopt;
  const auto it = all->find(std::string(name));
  if (it == all->end()) {
    log::warning("particle preset \"{}\" is not defined", name);
    return std::nullopt;
  }
  const Json& j = *it;
  ParticleSettings s;
  s.duration = j.value("duration", s.duration);
  s.looping = j.value("looping", s.looping);
  s.playOnAwake = j.value("playOnAwake", s.playOnAwake);
  s.lifetime = range(j.value("lifetime", Json()), s.lifetime);
  s.speed = range(j.value("speed", Json()), s.speed);
  s.size = range(j.value("size", Json()), s.size);
  s.rotation = range(j.value("rotation", Json()), s.rotation);
  s.angularVelocity = range(j.value("angularVelocity", Json()), s.angularVelocity);
  s.startColor = color(j.value("startColor", Json()), s.startColor);
  if (j.contains("startColorMax")) s.startColorMax = color(j["startColorMax"], s.startColor);
  s.gravity = j.value("gravity", s.gravity);
  s.drag = j.value("drag", s.drag);
  s.rateOverTime = j.value("rateOverTime", s.rateOverTime);
  for (const Json& b : j.value("bursts", Json::array()))
    s.bursts.push_back({b.value("time", 0.0f), b.value("count", 10)});
  s.shapeRadius = j.value("shapeRadius", s.shapeRadius);
  s.shapeAngle = j.value("shapeAngle", s.shapeAngle);
  s.shapeDirection = j.value("shapeDirection", s.shapeDirection);
  s.worldSpace = j.value("worldSpace", s.worldSpace);
  s.maxParticles = j.value("maxParticles", s.maxParticles);
  std::vector<GradientKey> keys;
  for (const Json& k : j.value("colorOverLifetime", Json::array()))
    keys.push_back({k.value("t", 0.0f), color(k.value("color", Json()), Color::white())});
  s.colorOverLifetime = Gradient(std::move(keys));
  s.endSizeFactor = j.value("endSizeFactor", s.endSizeFactor);
  s.sprite = Sprite(j.value("sprite", s.sprite.name));
  s.blend = j.value("additive", false) ? BlendMode::Additive : BlendMode::Alpha;
  return s;
}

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

void ParticleSystem::emit(int count) {
  const Vec2 origin = created() ? transform().position().xy() : Vec2{};
  for (int i = 0; i < count; ++i)
    spawn(origin);
}

void ParticleSystem::spawn(Vec2 origin) {
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
  Particle p;
  const float angle =
      (settings_.shapeDirection + rng_.range(-0.5f, 0.5f) * settings_.shapeAngle) * kDegToRad;
  const Vec2 dir{std::cos(angle), std::sin(angle)};
  const Vec2 offset = rng_.insideUnitCircle() * settings_.shapeRadius;
  p.position = (settings_.worldSpace ? origin : Vec2{}) + offset;
  p.velocity = dir * settings_.speed.pick(rng_);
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
    for (; nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time <= elapsed_;
         ++nextBurst_)
      for (int i = 0; i < settings_.bursts[nextBurst_].count; ++i)
        spawn(origin);
    emitDebt_ += settings_.rateOverTime *
                 (std::min(elapsed_, std::max(settings_.duration, before)) - before);
    if (settings_.looping && elapsed_ >= settings_.duration) {
      elapsed_ -= settings_.duration;
      nextBurst_ = 0;
      emitDebt_ += settings_.rateOverTime * elapsed_;
    }
    while (emitDebt_ >= 1) {
      spawn(origin);
      emitDebt_ -= 1;
    }
    if (!settings_.looping && elapsed_ >= settings_.duration) playing_ = false;
  }
  const float dragFactor = std::max(0.0f, 1 - settings_.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= settings_.gravity * dt;
    p.velocity = p.velocity * dragFactor;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::draw(const RenderContext& ctx) const {
  if (particles_.empty()) return;
  const SpriteFrame& f = ctx.art->frame(settings_.sprite.name);
  const Vec2 origin = settings_.worldSpace ? Vec2{} : transform().position().xy();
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
    const Vec2 ey{-ex.y, ex.x};
    ctx.worldSprite(f, origin + p.position, ex, ey, c, false, false, settings_.blend);
  }
}

}  // namespace eng
