/*
 * Turns preference strings into lists and back. The readers share one split that keeps empty
 * pieces; where a text ends with a terminator, splitTerminated then removes the empty piece behind
 * it. The pieces are views into the caller's text, so that text must outlive them. Each decoder
 * has its own answer to junk: decodeCodes skips it, a bad quest slot refuses the whole text, and a
 * bad counter reads as 0.
 */
#include "core/ListCodec.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/util/Numbers.h"

namespace core::lists {
namespace {

// The result has at least one piece: "" gives one empty piece, and "3/1/" split on "/" gives "3",
// "1" and "".
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// Splits on `separator` and drops the empty piece that follows a final separator.
std::vector<std::string_view> splitTerminated(std::string_view text, char separator) {
  std::vector<std::string_view> pieces = split(text, separator);
  // split never returns an empty vector, so back() has an element to look at. Empty text thus ends
  // as no pieces, while "5||" keeps its inner empty piece and gives "5" and "".
  if (pieces.back().empty()) pieces.pop_back();
  return pieces;
}

}  // namespace

std::vector<std::string_view> splitRecords(std::string_view text) {
  return splitTerminated(text, kRecordEnd);
}

std::vector<std::string_view> splitFields(std::string_view record) {
  return split(record, kFieldSeparator);
}

std::string joinRecords(std::span<const std::string> records) {
  std::string out;
  for (const std::string& r : records) {
    out += r;
    out += kRecordEnd;
  }
  return out;
}

std::string joinFields(std::span<const std::string> fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += kFieldSeparator;
    out += fields[i];
  }
  return out;
}

// Counts terminators, not pieces, so a text without its final "|" counts one less than
// splitRecords returns: "5|7" counts 1 but splits into 2.
int recordCount(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), kRecordEnd));
}

std::vector<int> decodeCodes(std::string_view text) {
  std::vector<int> codes;
  // One warning for the whole list, however much of it is junk.
  int skipped = 0;
  std::string_view first;
  for (std::string_view piece : splitRecords(text)) {
    int code = 0;
    if (eng::parseInt(piece, code)) {
      codes.push_back(code);
    } else if (skipped++ == 0) {
      first = piece;
    }
  }
  if (skipped > 0) {
    constexpr std::size_t kShown = 80;
    eng::log::warning("list entry \"{}{}\" is not a number; skipped ({} such entries)",
                      first.substr(0, kShown), first.size() > kShown ? "..." : "", skipped);
  }
  return codes;
}

std::string encodeCodes(std::span<const int> codes) {
  std::string out;
  for (int c : codes) {
    out += std::to_string(c);
    out += kRecordEnd;
  }
  return out;
}

std::string encodeQuestText(const QuestText& quests) {
  std::string out;
  for (const QuestSlot& s : quests.slots) {
    out += std::to_string(s.questNum);
    out += kRecordEnd;
    out += std::to_string(s.needCount);
    out += kFieldSeparator;
  }
  out += encodeCodes(quests.counters);
  return out;
}

std::optional<QuestText> decodeQuestText(std::string_view text, std::size_t slotCount) {
  if (text.empty()) return std::nullopt;
  const std::vector<std::string_view> pieces = split(text, kFieldSeparator);
  // With three slots, "0|10/2|1/3|20/4|0|" splits into four pieces: the slots and then "4|0|" with
  // the counters.
  if (pieces.size() < slotCount) return std::nullopt;
  QuestText out;
  for (std::size_t i = 0; i < slotCount; ++i) {
    const std::vector<std::string_view> numbers = split(pieces[i], kRecordEnd);
    QuestSlot slot;
    if (numbers.size() != 2 || !eng::parseInt(numbers[0], slot.questNum) ||
        !eng::parseInt(numbers[1], slot.needCount))
      return std::nullopt;
    out.slots.push_back(slot);
  }
  if (pieces.size() > slotCount) {
    for (std::string_view piece : splitTerminated(pieces[slotCount], kRecordEnd)) {
      int count = 0;
      // A bad counter becomes 0 instead of being dropped, so the ones after it keep their
      // positions.
      if (!eng::parseInt(piece, count)) count = 0;
      out.counters.push_back(count);
    }
  }
  return out;
}

}  // namespace core::lists
