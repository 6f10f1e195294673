// Weapon and card records from the store: any text reads without a fault, and a weapon that
// reads writes a record that reads back to the same record.
#include <cstdlib>
#include <string>

#include "core/items/Shield.h"
#include "core/items/Weapon.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in = fuzz::text(data, size);
  if (auto w = core::Weapon::FromSaveData(in)) {
    (void)w->power();
    (void)w->nextPower();
    (void)w->tier();
    (void)w->getSoul();
    (void)w->spriteIndex();
    const std::string saved = w->GetSaveData();
    const auto again = core::Weapon::FromSaveData(saved);
    if (!again || again->GetSaveData() != saved) std::abort();
  }
  core::Shield card;
  if (card.SetData(in)) {
    (void)card.GetSaveData();
    (void)card.needCount();
  }
  return 0;
}
