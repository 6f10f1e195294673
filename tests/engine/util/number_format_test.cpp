/*
 * Tables of number, specifier and expected text for the formatters behind the placeholders. Both
 * return an optional that is empty when the specifier is unknown or doesn't suit the number, which
 * lets the caller decide what to show instead. Doubles are rounded from their 15-digit decimal
 * text with halves going away from zero, and sign and digit grouping are settled on the rounded
 * result.
 */
#include "engine/util/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace eng {
namespace {

struct DoubleCase {
  double in;
  const char* specifier;
  const char* out;
};

// Rounding works on the decimal text, so 1.005 counts as a true half although the stored double
// lies just below it. A negative value that rounds to zero loses its sign.
TEST(FormatDouble, FixedRoundsHalvesAwayFromZero) {
  const DoubleCase cases[] = {
      {1.5, "F0", "2"},
      {2.5, "F0", "3"},
      {0.5, "F0", "1"},
      {-0.5, "F0", "-1"},
      {-2.5, "F0", "-3"},
      {4.4, "F0", "4"},
      {0.125, "F2", "0.13"},  // exact half
      {1.005, "F2", "1.01"},  // 1.00499999999999989... reads 1.00500000000000 at 15 digits
      {2.675, "F2", "2.68"},
      {9.995, "F2", "10.00"},  // carry through every digit
      {0.95, "F1", "1.0"},
      {1234.5678, "F1", "1234.6"},
      {5.0, "F10", "5.0000000000"},
      {123456789.123456789, "F3", "123456789.123"},
      {1e20, "F0", "100000000000000000000"},
      {1e-20, "F2", "0.00"},
      {0.0, "F2", "0.00"},
      {-0.001, "F2", "0.00"},  // no "-0.00"
      {-0.0, "F0", "0"},
      {1.5, "F", "1.50"},  // default two decimals
      {1.25, "f1", "1.3"},
  };
  for (const auto& c : cases) {
    // value_or turns a refused specifier into a visible mismatch, so the loop goes on to the next
    // row.
    EXPECT_EQ(formatDouble(c.in, c.specifier).value_or("<none>"), c.out)
        << c.in << ' ' << c.specifier;
  }
}

// Grouping has to follow rounding: 999.5 becomes 1000 first and only then gets its comma. Likewise
// "#,###" tests for zero after rounding, so 0.4 writes nothing and 0.5 writes "1".
TEST(FormatDouble, GroupedAndCustomTexts) {
  const DoubleCase cases[] = {
      {1234567.891, "N2", "1,234,567.89"},
      {1234.5, "N0", "1,235"},
      {-1234.5, "N0", "-1,235"},
      {999.5, "N0", "1,000"},
      {0.0, "N0", "0"},
      {1234.5, "N", "1,234.50"},
      {123.0, "N0", "123"},
      {1234.0, "#,###", "1,234"},
      {1234567.0, "#,###", "1,234,567"},
      {999999.5, "#,###", "1,000,000"},
      {123.0, "#,###", "123"},
      {-1234.0, "#,###", "-1,234"},
      {0.0, "#,###", ""},  // zero writes nothing
      {0.4, "#,###", ""},
      {-0.4, "#,###", ""},  // nor a lone sign
      {0.5, "#,###", "1"},
      {5.0, "#,##0", "5"},
      {0.0, "#,##0", "0"},
      {7.0, "000", "007"},
      {1234.0, "####", "1234"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatDouble(c.in, c.specifier).value_or("<none>"), c.out)
        << c.in << ' ' << c.specifier;
  }
}

// These values skip the specifier, so even "#,###" gives the plain name.
TEST(FormatDouble, NonFiniteValuesPrintTheirNames) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(formatDouble(std::numeric_limits<double>::quiet_NaN(), "F2"), "NaN");
  EXPECT_EQ(formatDouble(inf, "#,###"), "Infinity");
  EXPECT_EQ(formatDouble(-inf, "N0"), "-Infinity");
}

// "D" counts digits without the sign, so -5 with "D2" is "-05". The minimum is the hard row: its
// magnitude, 9,223,372,036,854,775,808, is one more than a signed 64-bit integer holds, so simply
// negating it would overflow.
TEST(FormatInteger, EverySpecifier) {
  struct Case {
    std::int64_t in;
    const char* specifier;
    const char* out;
  };
  const Case cases[] = {
      {5, "", "5"},
      {-5, "", "-5"},
      {5, "D2", "05"},
      {-5, "D2", "-05"},
      {123, "D2", "123"},
      {7, "D", "7"},
      {0, "D1", "0"},
      {0, "D3", "000"},
      {5, "F2", "5.00"},
      {-7, "F0", "-7"},
      {1234, "N0", "1,234"},
      {-7, "N1", "-7.0"},
      {0, "#,###", ""},
      {1234, "#,###", "1,234"},
      {-1234, "#,###", "-1,234"},
      {1000000, "#,###", "1,000,000"},
      {std::numeric_limits<std::int64_t>::min(), "#,###", "-9,223,372,036,854,775,808"},
      {std::numeric_limits<std::int64_t>::max(), "D", "9223372036854775807"},
      {42, "0#", "42"},
      {5, "0#", "05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatInteger(c.in, c.specifier).value_or("<none>"), c.out)
        << c.in << ' ' << c.specifier;
  }
}

TEST(FormatNumber, RejectsSpecifiersThatDoNotApply) {
  EXPECT_FALSE(formatDouble(1.0, "D2"));  // a fraction has no zero-padded integer form
  EXPECT_FALSE(formatDouble(1.0, "D"));
  // Mostly near misses of accepted forms: stray blanks, a sign, trailing letters, misplaced
  // commas, a decimal part. "D2" is not among them because integers accept it.
  const char* bad[] = {"X",   "E2", "Q2", "F100", "F-1", "F2 ", " F2", "#.##",
                       "0.0", "#,", ",#", "#,,#", "abc", "%",   "F1x"};
  for (const char* specifier : bad) {
    EXPECT_FALSE(formatDouble(1.5, specifier)) << specifier;
    EXPECT_FALSE(formatInteger(15, specifier)) << specifier;
  }
}

}  // namespace
}  // namespace eng
