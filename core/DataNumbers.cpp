/*
 * Turns a JSON value into an int or a double by asking which number kind it holds, with an empty
 * result for any other kind; the int version also checks the range before it narrows.
 */
#include "core/DataNumbers.h"

#include <limits>

namespace core {

std::optional<int> wholeNumberOf(const eng::Json& value) {
  constexpr long long kMin = std::numeric_limits<int>::min();
  constexpr long long kMax = std::numeric_limits<int>::max();
  // Unsigned goes first because the signed query accepts unsigned values too, and would read
  // 18446744073709551615 as -1.
  if (const auto* u = value.get_ptr<const eng::Json::number_unsigned_t*>())
    return *u > static_cast<unsigned long long>(kMax) ? std::nullopt
                                                      : std::optional<int>(static_cast<int>(*u));
  if (const auto* i = value.get_ptr<const eng::Json::number_integer_t*>())
    return *i < kMin || *i > kMax ? std::nullopt : std::optional<int>(static_cast<int>(*i));
  // Floats end here, even whole ones such as 3.0.
  return std::nullopt;
}

std::optional<double> numberOf(const eng::Json& value) {
  if (const auto* f = value.get_ptr<const eng::Json::number_float_t*>()) return *f;
  if (const auto* u = value.get_ptr<const eng::Json::number_unsigned_t*>())
    return static_cast<double>(*u);
  if (const auto* i = value.get_ptr<const eng::Json::number_integer_t*>())
    return static_cast<double>(*i);
  return std::nullopt;
}

}  // namespace core
