// Which skill asset a weapon casts, and for how long the monsters pause.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/helpers/InventoryFixture.h"

namespace core {
namespace {

using testing::InventoryFixture;

// Checks which skill asset the inventory casts for a weapon, judged by grade, kind, skill and
// level, and which pause comes back. The fixture fills the manager's asset lists with recording
// skills that write their name and bubble count to one shared log. A test then sets up a weapon,
// casts, and compares both the returned pause and the log lines. The inventory's own weapon goes
// through Cast, while a weapon passed in as an argument goes through CastByAI, which the log marks
// with "AI".
struct CastLog {
  std::vector<std::string> lines;
};

class RecordingSkill final : public EffectSkillData {
 public:
  RecordingSkill(std::string n, float pause, CastLog& log) : log_(&log) {
    name = std::move(n);
    pauseTime = pause;
  }
  void Cast(int bubbles) override { log_->lines.push_back(name + " " + std::to_string(bubbles)); }
  void CastByAI(int bubbles) override {
    log_->lines.push_back(name + " AI " + std::to_string(bubbles));
  }

 private:
  CastLog* log_;
};

class InventorySkills : public InventoryFixture {
 protected:
  InventoryManager& inventoryWithSkills() {
    InventoryManager& inv = makeInventory();
    // Asset i gets a pause of 0.5 + i, so 0.5, 1.5 and 2.5 tell the three assets of a kind apart
    // by the return value alone.
    const auto fill = [this](auto& arr, const std::string& prefix) {
      for (int i = 0; i < 3; ++i)
        arr.push_back(std::make_unique<RecordingSkill>(prefix + std::to_string(i), 0.5f + i, log));
    };
    fill(inv.arrSwordSkillData, "sword");
    fill(inv.arrSpearSkillData, "spear");
    fill(inv.arrClawSkillData, "claw");
    // Epic and god assets carry a pause of 9 that no test expects back: casting them from the
    // inventory returns 1.0, whatever the asset holds.
    for (int t = 0; t < 5; ++t)
      inv.arrEpicSkillData.push_back(
          std::make_unique<RecordingSkill>("epic" + std::to_string(t), 9, log));
    inv.godSkillData = std::make_unique<RecordingSkill>("god", 9, log);
    return inv;
  }
  CastLog log;
};

TEST_F(InventorySkills, ClawActiveTwoCastsTheThirdClawAssetAndReturnsItsPause) {
  InventoryManager& inv = inventoryWithSkills();
  Weapon& w = *inv.listItem[0];
  w.weapon_type = WEAPON_TYPE::CLAW;
  w.grade = ITEM_GRADE::UNIQUE;
  w.clawSkill = CLAW_SKILL::CLAW_ACTIVE_2;
  EXPECT_FLOAT_EQ(inv.CastWeaponSkill(2), 2.5f);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"claw2 2"}));
}

TEST_F(InventorySkills, EpicGodAndNoSkill) {
  InventoryManager& inv = inventoryWithSkills();
  Weapon& w = *inv.listItem[0];
  EXPECT_FLOAT_EQ(inv.CastWeaponSkill(1), 1.0f);  // a NORMAL sword has no skill
  EXPECT_TRUE(log.lines.empty());

  w.grade = ITEM_GRADE::EPIC;
  // Level 18 is tier (18 - 1) / 6 = 2, hence "epic2" in the log.
  w.itemLevel = 18;
  EXPECT_FLOAT_EQ(inv.CastWeaponSkill(4), 1.0f);
  w.grade = ITEM_GRADE::GOD;
  EXPECT_FLOAT_EQ(inv.CastWeaponSkill(5), 1.0f);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"epic2 4", "god 5"}));
}

TEST_F(InventorySkills, TheOpponentCastsByAIAndAGodWeaponCastsNothing) {
  InventoryManager& inv = inventoryWithSkills();
  Weapon spear;
  spear.weapon_type = WEAPON_TYPE::SPEAR;
  spear.grade = ITEM_GRADE::HELL;
  // The first buff maps to asset 0, whose pause is 0.5.
  spear.spearSkill = SPEAR_SKILL::SPEAR_BUFF_1;
  EXPECT_FLOAT_EQ(inv.CastWeaponSkill(spear, 3), 0.5f);
  Weapon god;
  god.grade = ITEM_GRADE::GOD;
  EXPECT_FLOAT_EQ(inv.CastWeaponSkill(god, 5), 1.0f);
  Weapon epic;
  epic.grade = ITEM_GRADE::EPIC;
  // Level 30 is tier 4, the last of the five epic assets.
  epic.itemLevel = 30;
  inv.CastWeaponSkill(epic, 2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"spear0 AI 3", "epic4 AI 2"}));
}

TEST_F(InventorySkills, MissingAssetsCastNothing) {
  // No recording skills are added here, so both grades fall back to the pause of 1.0.
  InventoryManager& inv = makeInventory();
  Weapon& w = *inv.listItem[0];
  w.grade = ITEM_GRADE::UNIQUE;
  w.swordSkill = SWORD_SKILL::SWORD_ACTIVE_1;
  EXPECT_FLOAT_EQ(inv.CastWeaponSkill(1), 1.0f);
  w.grade = ITEM_GRADE::EPIC;
  EXPECT_FLOAT_EQ(inv.CastWeaponSkill(1), 1.0f);
}

}  // namespace
}  // namespace core
