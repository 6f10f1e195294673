/*
 * Edits the chest list as text, leaving the splitting and joining of records to the list codec.
 * Append and Prepend add a code without parsing what is already there.
 */
#include "core/items/ChestList.h"

#include "core/ListCodec.h"
#include "engine/util/Numbers.h"

namespace core::chest {

int Count(std::string_view list) {
  return lists::recordCount(list);
}

std::vector<int> Codes(std::string_view list) {
  return lists::decodeCodes(list);
}

std::string Append(std::string_view list, int code) {
  std::string out(list);
  out += std::to_string(code);
  out += lists::kRecordEnd;
  return out;
}

std::string Prepend(std::string_view list, int code) {
  return std::to_string(code) + lists::kRecordEnd + std::string(list);
}

bool RemoveFirst(std::string& list, int code) {
  std::vector<std::string> pieces;
  bool removed = false;
  for (std::string_view piece : lists::splitRecords(list)) {
    int value = 0;
    // Once one piece is dropped the test is skipped, so duplicates stay: removing 5 from "5|7|5|"
    // leaves "7|5|".
    if (!removed && eng::parseInt(piece, value) && value == code) {
      removed = true;
      continue;
    }
    pieces.emplace_back(piece);
  }
  if (removed) list = lists::joinRecords(pieces);
  return removed;
}

}  // namespace core::chest
