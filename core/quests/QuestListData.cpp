/*
 * Reads the quest list and checks it entry by entry. readDataList gets the expected count and a
 * reader for one entry; readQuest builds the Quest, or logs the broken rule and returns nothing.
 * LoadQuestList puts a named resource through the same checks. Order carries meaning, since an
 * entry's position decides which deed it belongs to.
 */
#include "core/quests/QuestListData.h"

#include <string>

#include "core/DataList.h"
#include "core/DataNumbers.h"
#include "core/LanguageKeys.h"
#include "core/QuestList.h"
#include "core/items/RewardTypeNames.h"
#include "engine/core/Log.h"

namespace core {
namespace {

// The integer at `key`, at least `least`; nothing (and the log line) otherwise.
std::optional<int> readInt(const eng::Json& entry, std::string_view key, int least,
                           std::string_view file, std::size_t index) {
  const auto it = entry.find(key);
  // A missing key and a value that is not a whole number both leave n empty, so they share the
  // message for a value that is too small.
  const std::optional<int> n = it != entry.end() ? wholeNumberOf(*it) : std::nullopt;
  if (!n || *n < least) {
    eng::log::error("{}: quest {} field \"{}\" must be a whole number of at least {}", file, index,
                    key, least);
    return std::nullopt;
  }
  return n;
}

std::optional<Quest> readQuest(const eng::Json& entry, std::string_view file, std::size_t index) {
  if (!entry.is_object()) {
    eng::log::error("{}: quest {} is not an object", file, index);
    return std::nullopt;
  }
  Quest q;
  // Tying the name to the index catches swapped entries, which would otherwise count the wrong
  // deed. The index must lie within kQuestNames.
  const std::string expected = "QUEST_" + std::string(lang::kQuestNames[index]);
  const auto name = entry.find("name");
  if (name == entry.end() || !name->is_string() || name->get<std::string>() != expected) {
    eng::log::error("{}: quest {} field \"name\" must be \"{}\"", file, index, expected);
    return std::nullopt;
  }
  q.name = expected;
  const auto type = entry.find("rewardType");
  // A missing, non-string or unknown kind leaves this empty. "NONE" is in the name table, so it is
  // accepted.
  const auto kind = type != entry.end() && type->is_string()
                        ? rewardTypeFromName(type->get<std::string>())
                        : std::nullopt;
  if (!kind) {
    eng::log::error("{}: quest {} field \"rewardType\" must name a reward kind", file, index);
    return std::nullopt;
  }
  q.rewardType = *kind;
  const auto minCount = readInt(entry, "minCount", 1, file, index);
  // Needed before maxCount can be read, as it is that field's lower bound: with minCount 5, a
  // maxCount of 4 is refused.
  if (!minCount) return std::nullopt;
  const auto maxCount = readInt(entry, "maxCount", *minCount, file, index);
  const auto rewardCount = readInt(entry, "rewardCount", 0, file, index);
  const auto needTower = readInt(entry, "needTowerCount", 0, file, index);
  // Tested together after the three reads, so that one load logs each bad field among them.
  if (!maxCount || !rewardCount || !needTower) return std::nullopt;
  q.minCount = *minCount;
  q.maxCount = *maxCount;
  q.rewardCount = *rewardCount;
  q.needTowerCount = *needTower;
  return q;
}

}  // namespace

std::optional<std::vector<Quest>> QuestListFromJson(const eng::Json& doc, std::string_view file) {
  return readDataList<Quest>(
      doc, file, "quests", kQuestListCount,
      [file](const eng::Json& entry, std::size_t i) { return readQuest(entry, file, i); });
}

std::optional<std::vector<Quest>> LoadQuestList(std::string_view resource) {
  return loadDataList(resource, "no quest list; the daily quests are off", QuestListFromJson);
}

}  // namespace core
