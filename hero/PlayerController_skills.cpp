// The hero's three skill slots (dash skill from the armour, shield skill from the shield,
// attack skill from the weapon) and its links to the talents, deed counters and display.
// The slots' gauges and casts come with the skills; until then each call only notes itself at
// debug level.

#include "engine/core/Log.h"
#include "hero/PlayerController.h"

namespace hero {
namespace {

const char* slotName(core::SKILL slot) {
  switch (slot) {
    case core::SKILL::DASH:
      return "DASH";
    case core::SKILL::DEFFENSE:
      return "DEFFENSE";
    case core::SKILL::ATTACK:
      break;
  }
  return "ATTACK";
}

}  // namespace

void PlayerController::ChargeSkill(core::SKILL slot) {
  eng::log::debug("hero: skill slot {} would charge one step (no skill gauges yet)",
                  slotName(slot));
}

void PlayerController::Click_DashSkill() {
  eng::log::debug("hero: Click_DashSkill (no skill casts yet)");
}

void PlayerController::Click_DeffenseSkill() {
  eng::log::debug("hero: Click_DeffenseSkill (no skill casts yet)");
}

void PlayerController::Click_AttackSkill() {
  eng::log::debug("hero: Click_AttackSkill (no skill casts yet)");
}

// --- Neighbours ------------------------------------------------------------------------------

float PlayerController::Talent(core::TALENT talent) const {
  const core::TalentValues* talents = talents_.get(world());
  return talents ? talents->GetValue(talent) : 0;
}

int PlayerController::TalentLevel(core::TALENT talent) const {
  const core::TalentValues* talents = talents_.get(world());
  return talents ? talents->GetLevel(talent) : 0;
}

void PlayerController::AddQuestCount(core::QUEST_LIST deed, int amount) {
  if (core::QuestCounters* quests = quests_.get(world()))
    quests->AddCount(deed, amount);
  else
    eng::log::debug("hero: no quest counters for deed {}", static_cast<int>(deed));
}

HeroDisplay& PlayerController::display() const {
  if (HeroDisplay* d = frontDisplay_.get(world())) return *d;
  if (HeroDisplay* d = display_.get(world())) return *d;
  return nullDisplay_;
}

}  // namespace hero
