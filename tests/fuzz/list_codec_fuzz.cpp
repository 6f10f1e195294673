// The stored list codec and the chest codes: any text decodes without a fault, and what is
// encoded again decodes to the same.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/ListCodec.h"
#include "core/items/ChestCode.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in = fuzz::text(data, size);
  for (std::string_view record : core::lists::splitRecords(in))
    (void)core::lists::splitFields(record);
  (void)core::lists::recordCount(in);
  const std::vector<int> codes = core::lists::decodeCodes(in);
  for (const int code : codes) {
    (void)core::chest::KindOf(code);
    (void)core::chest::ItemLevelOf(code);
    (void)core::chest::TowerOf(code);
  }
  if (core::lists::decodeCodes(core::lists::encodeCodes(codes)) != codes) std::abort();
  if (auto quests = core::lists::decodeQuestText(in)) {
    const std::string again = core::lists::encodeQuestText(*quests);
    if (!core::lists::decodeQuestText(again)) std::abort();
  }
  return 0;
}
