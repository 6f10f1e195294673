#pragma once
// What the weapon-skill effects share: their caster and its floor by the caster flag, the
// damage they hit with, the enemies a circle or a ray finds (live minions and elites), the
// camera shake and sounds. Every lookup is made again at each use: an effect's sequences wait
// between uses, and the fighters, floors and camera may be gone by then.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace eng {
class World;
}

namespace hero {

class BattleFloor;
class CharacterController;
class SkillCaster;

namespace effects {

// The opponent when `isCastedAI` is set, else the hero; nullptr when absent.
SkillCaster* Caster(bool isCastedAI);
// The opponent's floor (pvpAIFloor) or the hero's current floor; nullptr when absent.
BattleFloor* CasterFloor(bool isCastedAI);
// The caster's damage: the hero's skillDamage, or the opponent's final damage; 0 when absent.
float CasterDamage(bool isCastedAI);
// The hero's skillDamage, whoever cast the effect; 0 without a hero.
float HeroSkillDamage();
// The hero's x, or 0 without a hero.
float HeroX();

// Live minions and elites (layers "Monster" and "Named") within `radius` of `center`, each once.
std::vector<CharacterController*> TargetsInCircle(eng::World& world, eng::Vec2 center,
                                                  float radius);
// Live minions and elites on the ray from `from` to the right, `length` long, each once.
std::vector<CharacterController*> TargetsOnRay(eng::World& world, eng::Vec2 from, float length);

// The battle camera's shake (range r for t seconds), when a camera exists.
void Shake(float r, float t);
void Play(std::string_view clip);

// An effect's delay before it starts: `delay` seconds, or to the next frame when it is 0 (the
// cast hands over its values right after creating the effect).
eng::WaitAwaiter WaitDelay(float delay);

// The field name when template field `field` names no template of `world` ("pref_Beam:
// \"NoSuch\"", or "pref_Beam" when it is empty); else empty.
std::string MissingTemplate(eng::World& world, const char* field, const std::string& name);

// Entry i of a tuning table, the index held to the table (an empty table gives 0).
float Entry(const std::vector<float>& table, int i);
// A bubble count as an index base for the three-entry tables: held to 1..3.
int TableBubbles(int bubbleCount);

}  // namespace effects
}  // namespace hero
