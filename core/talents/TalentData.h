#pragma once
// The talent list of the game (data/talents.json): entry i describes the talent of TALENT value
// i. Checked when it is read: every talent once, in order, with a maximum level of 1 or more,
// values of 0 or more and an icon; a list that breaks a rule is refused whole, with a log line
// naming the file, the entry and the field.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Talent.h"
#include "engine/core/Json.h"

namespace core {

struct Talent {
  TALENT type = TALENT::ATTACK_DAMAGE_UP;
  std::string icon;  // sprite name
  int maxLevel = 1;
  float defaultValue = 0;  // value at level 1
  float addValue = 0;      // added per level above 1
};

// The talent's draw weight on the roulette: 0 at its maximum, else 10 for a maximum above 14,
// 5 for a maximum of 10 and 1 for any other.
int TalentBall(int maxLevel, int currentLevel);

std::optional<std::vector<Talent>> TalentListFromJson(const eng::Json& doc, std::string_view file);
std::optional<std::vector<Talent>> LoadTalentList(std::string_view resource = "talents");

}  // namespace core
