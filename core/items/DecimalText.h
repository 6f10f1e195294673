#pragma once
// Decimal numbers in stored records: general notation with at most seven significant digits
// ("4.5", "0.0015", "86.4", "1E-05"), independent of the locale. Written and read only here,
// so a record reads back what this installation wrote.

#include <string>
#include <string_view>

namespace core {

std::string formatDecimal7(float v);
// Accepts what formatDecimal7 writes (and any plain decimal); false for anything else.
bool parseDecimal(std::string_view text, float& out);

}  // namespace core
