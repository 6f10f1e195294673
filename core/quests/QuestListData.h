#pragma once
// The quest list of the game (data/quests.json), checked when it is read: one entry per deed in
// deed order, each named "QUEST_" + the deed's member name, with targets 1 <= min <= max, a
// known reward kind, a reward amount and a tower requirement of 0 or more. A list that breaks
// any rule is refused whole, with a log line naming the file, the entry and the field.

#include <optional>
#include <string_view>
#include <vector>

#include "core/quests/Quest.h"
#include "engine/core/Json.h"

namespace core {

std::optional<std::vector<Quest>> QuestListFromJson(const eng::Json& doc, std::string_view file);
std::optional<std::vector<Quest>> LoadQuestList(std::string_view resource = "quests");

}  // namespace core
