#pragma once
// The list encodings of text preference entries.
//
// Records (inventory records, the chest list): fields joined by "/", every record ended by
// "|", the last one included: "3/1|0/0|". A reader splits on "|" and drops only the empty
// piece after the final "|"; empty pieces elsewhere are kept, since some lists are read by
// position. A text that lost its final "|" still yields its last record.
//
// The quest text uses the two separators the other way round: "|" between the two numbers of
// a slot and "/" after each slot, then every deed counter followed by "|":
// "0|10/2|1/3|20/4|0|1|25|".

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core::lists {

inline constexpr char kRecordEnd = '|';
inline constexpr char kFieldSeparator = '/';

std::vector<std::string_view> splitRecords(std::string_view text);
std::vector<std::string_view> splitFields(std::string_view record);
// Every record followed by "|".
std::string joinRecords(std::span<const std::string> records);
// Fields with "/" between them.
std::string joinFields(std::span<const std::string> fields);
// The number of records the way the game counts them: the number of "|" in the text.
int recordCount(std::string_view text);

// Integer codes, each followed by "|" (the chest list). A piece that is not an integer is
// skipped with a warning; the rest of the list is kept.
std::vector<int> decodeCodes(std::string_view text);
std::string encodeCodes(std::span<const int> codes);

struct QuestSlot {
  int questNum = 0;
  int needCount = 0;
  bool operator==(const QuestSlot&) const = default;
};

struct QuestText {
  std::vector<QuestSlot> slots;
  std::vector<int> counters;
  bool operator==(const QuestText&) const = default;
};

std::string encodeQuestText(const QuestText& quests);
// nullopt when the text is empty or any of the `slotCount` slots is missing or unreadable
// (the caller then draws new quests). Counters that do not parse read as 0; counters
// missing from the text are simply absent from the result.
std::optional<QuestText> decodeQuestText(std::string_view text, std::size_t slotCount = 3);

}  // namespace core::lists
