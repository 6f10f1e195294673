/*
 * Gives skill effects their view of the battle: who cast them, how hard they hit and which enemies
 * they reach. The caster flag picks the hero's side or the opponent's. Both target searches ask
 * the physics world for colliders on the enemy layers, then pass them through addLive, which turns
 * colliders into distinct live characters. Absent objects lead to null, zero, an empty list or no
 * action, so effects can go on without them.
 */
#include "hero/skills/EffectContext.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/SoundManager.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/BattleFloor.h"
#include "hero/CameraController.h"
#include "hero/CharacterController.h"
#include "hero/PlayerInterface.h"
#include "hero/SkillCaster.h"

namespace hero::effects {
namespace {

unsigned enemyMask() {
  return eng::layers::mask(core::layers::monster()) | eng::layers::mask(core::layers::named());
}

// A character may own several colliders, on itself or on child objects. Looking up through the
// parents and skipping those already listed keeps one strike from hitting it twice.
void addLive(std::vector<CharacterController*>& out, eng::Collider* c) {
  CharacterController* enemy = c ? c->componentInParents<CharacterController>() : nullptr;
  if (enemy && enemy->IsLive() && std::find(out.begin(), out.end(), enemy) == out.end())
    out.push_back(enemy);
}

}  // namespace

SkillCaster* Caster(bool isCastedAI) {
  return isCastedAI ? opponentCaster() : heroCaster();
}

BattleFloor* CasterFloor(bool isCastedAI) {
  return isCastedAI ? OpponentBattleFloor() : CurrentBattleFloor();
}

float CasterDamage(bool isCastedAI) {
  const SkillCaster* c = Caster(isCastedAI);
  return c ? c->casterSkillDamage() : 0;
}

float HeroSkillDamage() {
  return CasterDamage(false);
}

float HeroX() {
  const PlayerInterface* hero = currentPlayer();
  return hero ? hero->transform().position().x : 0;
}

std::vector<CharacterController*> TargetsInCircle(eng::World& world, eng::Vec2 center,
                                                  float radius) {
  std::vector<CharacterController*> out;
  if (eng::PhysicsWorld* physics = world.physics())
    for (eng::Collider* c : physics->overlapCircle(center, radius, enemyMask()))
      addLive(out, c);
  return out;
}

std::vector<CharacterController*> TargetsOnRay(eng::World& world, eng::Vec2 from, float length) {
  std::vector<CharacterController*> out;
  // The direction is fixed to the right, so a caller who wants both sides must start the ray left
  // of its centre.
  if (eng::PhysicsWorld* physics = world.physics())
    for (const eng::RaycastHit& hit : physics->raycastAll(from, {1, 0}, length, enemyMask()))
      addLive(out, hit.collider);
  return out;
}

void Shake(float r, float t) {
  if (core::GameManager* gm = core::GameManager::instance())
    if (auto* camera = dynamic_cast<CameraController*>(gm->cameraController.get()))
      camera->Shake(r, t);
}

void Play(std::string_view clip) {
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play(clip);
}

eng::WaitAwaiter WaitDelay(float delay) {
  // A negative delay also waits for the next frame.
  return delay > 0 ? eng::wait::seconds(delay) : eng::wait::nextFrame();
}

std::string MissingTemplate(eng::World& world, const char* field, const std::string& name) {
  // An empty name is tested first, so it is reported by the bare field name and not looked up.
  if (name.empty()) return field;
  if (!world.templates().has(name)) return std::string(field) + ": \"" + name + "\"";
  return {};
}

float Entry(const std::vector<float>& table, int i) {
  if (table.empty()) return 0;
  // With three entries, index 5 reads entry 2 and -1 reads entry 0. The empty table must be
  // handled before this, as its upper bound would be -1.
  return table[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(table.size()) - 1))];
}

int TableBubbles(int bubbleCount) {
  return std::clamp(bubbleCount, 1, 3);
}

}  // namespace hero::effects
