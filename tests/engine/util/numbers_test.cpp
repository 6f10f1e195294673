/*
 * Covers rounding, number-to-text and text-to-number conversion, with inputs chosen right beside
 * the points where the result changes. Rounding sends exact halves to the even neighbour and
 * judges them on the stored binary value. Writing gives the shortest text that reads back, or a
 * given count of significant digits, and parsing must accept what writing produced, so several
 * tests chain the two. The parsers report success as a bool and leave the output untouched on
 * failure.
 */
#include "engine/util/Numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace eng {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The neighbours of a half catch the shortcut of adding 0.5 and cutting: in float arithmetic
// 0.49999997 + 0.5 gives 1.0, which would return 1 instead of 0. From 4194304 (2^22) on, floats
// are 0.5 apart, so those rows test the last range in which halves exist.
TEST(RoundToInt, HalvesGoToTheEvenNeighbour) {
  struct Case {
    float in;
    int out;
  };
  const Case cases[] = {
      {0.5f, 0},
      {1.5f, 2},
      {2.5f, 2},
      {3.5f, 4},
      {-0.5f, 0},
      {-1.5f, -2},
      {-2.5f, -2},
      {-3.5f, -4},
      {0.49999997f, 0},
      {0.50000006f, 1},
      {2.4999998f, 2},
      {-2.5000002f, -3},
      {0.0f, 0},
      {-0.0f, 0},
      {1.0f, 1},
      {-7.0f, -7},
      {4194304.5f, 4194304},
      {4194305.5f, 4194306},
      {1e9f, 1000000000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
}

// Converting an out-of-range float to int is undefined in C++, so the limits must be applied
// before the cast.
TEST(RoundToInt, SaturatesAndMapsNaNToZero) {
  EXPECT_EQ(roundToInt(2147483520.0f), 2147483520);  // the largest float below 2^31
  // INT_MAX has no float of its own; the nearest one is 2^31, already one too large. INT_MIN is
  // exactly -2^31 and does have one.
  EXPECT_EQ(roundToInt(2147483648.0f), INT_MAX);
  EXPECT_EQ(roundToInt(3e9f), INT_MAX);
  EXPECT_EQ(roundToInt(-2147483648.0f), INT_MIN);
  EXPECT_EQ(roundToInt(-3e9f), INT_MIN);
  EXPECT_EQ(roundToInt(kInf), INT_MAX);
  EXPECT_EQ(roundToInt(-kInf), INT_MIN);
  EXPECT_EQ(roundToInt(kNaN), 0);
}

// Half-to-even makes the steps uneven: levels 3, 4 and 5 all need 3, and 7, 8 and 9 all need 5.
// Rounding halves up would ask for 4 at level 5.
TEST(RoundToInt, DuplicatesNeededPerLevel) {
  // round(level * 0.5) + 1: 0.5, 2.5 and 4.5 go down, 1.5 and 3.5 up.
  const int expected[] = {1, 1, 2, 3, 3, 3, 4, 5, 5, 5, 6};
  for (int level = 0; level <= 10; ++level) {
    EXPECT_EQ(roundToInt(static_cast<float>(level) * 0.5f) + 1, expected[level]) << level;
  }
}

TEST(RoundHalfEven, ExactOnDoubles) {
  EXPECT_EQ(roundHalfEven(2.5), 2.0);
  EXPECT_EQ(roundHalfEven(-2.5), -2.0);
  // The largest double below 0.5; adding 0.5 to it would already round up to 1.0.
  EXPECT_EQ(roundHalfEven(0.49999999999999994), 0.0);
  EXPECT_EQ(roundHalfEven(4503599627370495.5), 4503599627370496.0);  // 2^52 - 0.5
  // Doubles are 2 apart here, so both literals read as 2^53; the point is that a whole value
  // passes through unchanged.
  EXPECT_EQ(roundHalfEven(9007199254740993.0), 9007199254740993.0);  // already whole
  EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""))));
}

// The float is widened to a double before the tenths are judged, so what counts is the stored
// value, not the digits in the source. 0.35f is stored slightly low and gives 0.3, while 0.15f is
// stored slightly high and gives 0.2. The "F1" specifier differs: it turns 0.25f into 0.3.
TEST(RoundTo1, JudgesHalvesOnTheWidenedFloat) {
  struct Case {
    float in;
    float out;
  };
  const Case cases[] = {
      {0.25f, 0.2f},  // exact half: to even
      {0.75f, 0.8f},  // exact half: to even
      {1.25f, 1.2f},      {-0.25f, -0.2f}, {2.5f, 2.5f},
      {0.35f, 0.3f},                      // 0.3499999940...: below the half
      {-0.35f, -0.3f},    {0.45f, 0.4f},  // 0.4499999881...
      {0.15f, 0.2f},                      // 0.1500000059...: above the half
      {0.05f, 0.1f},                      // 0.0500000007...
      {123.456f, 123.5f}, {1.0f, 1.0f},    {0.04f, 0.0f},
  };
  for (const auto& c : cases)
    EXPECT_EQ(roundTo1(c.in), c.out) << c.in;
}

// At 1e17 neighbouring floats lie billions apart, so there are no tenths to round and the value
// must come back unchanged.
TEST(RoundTo1, LeavesHugeAndNonFiniteValues) {
  EXPECT_EQ(roundTo1(1e17f), 1e17f);
  EXPECT_EQ(roundTo1(-1e30f), -1e30f);
  EXPECT_EQ(roundTo1(kInf), kInf);
  EXPECT_TRUE(std::isnan(roundTo1(kNaN)));
  // .75 is stored exactly, so this is a real half between .7 and .8 and goes to the even 8.
  EXPECT_EQ(roundTo1(123456.75f), 123456.8f);
}

// Writes as few digits as still identify the double. The exponent form starts at 1E+15 and below
// 0.0001, with a signed exponent of at least two digits. Negative zero loses its sign.
TEST(FormatFloat, ShortestTextOfDoubles) {
  struct Case {
    double in;
    const char* out;
  };
  const Case cases[] = {
      {1.5, "1.5"},
      {0.1, "0.1"},
      {3.0, "3"},
      {-2.25, "-2.25"},
      {0.0, "0"},
      {-0.0, "0"},
      {1e6, "1000000"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1.5e20, "1.5E+20"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-1.25e-7, "-1.25E-07"},
      {1e300, "1E+300"},
      {0.1 + 0.2, "0.30000000000000004"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatFloat(c.in), c.out) << c.out;
}

// The float overload needs fewer digits, as it only has to tell neighbouring floats apart.
TEST(FormatFloat, ShortestTextOfFloats) {
  struct Case {
    float in;
    const char* out;
  };
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.5f, "1.5"},
      {3.1415927f, "3.1415927"},
      {16777216.0f, "16777216"},
      {1e10f, "10000000000"},
      {0.001f, "0.001"},
      {-42.0f, "-42"},
      {1e-7f, "1E-07"},
      {3.4028235e38f, "3.4028235E+38"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatFloat(c.in), c.out) << c.out;
}

// With seven digits allowed, 1234567 is written plainly, but the eight digits of 12345678 don't
// fit and it becomes 1.234568E+07.
TEST(FormatFloat, GeneralFormWithSevenDigits) {
  const std::pair<float, const char*> cases[] = {
      {4.5f, "4.5"},
      {0.0015f, "0.0015"},
      {3.0f, "3"},
      {86.4f, "86.4"},
      {0.023f, "0.023"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {0.00001f, "1E-05"},
      {-2.25f, "-2.25"},
      {0.1034567f, "0.1034567"},
      {0.0f, "0"},
  };
  for (const auto& [v, text] : cases) {
    EXPECT_EQ(formatFloat(v, 7), text);
    float back = 0;
    // Only acceptance is checked, not equality, because the cut to seven digits may have changed
    // the value.
    EXPECT_TRUE(parseFloat(text, back)) << text;
  }
}

// The form is chosen after rounding. With two digits, 9.96 rounds to 10, which still fits, while
// 99.6 rounds to 100, which needs three and becomes 1E+02. Zeros after the point don't count as
// digits, so -0.00012345 keeps its 12.
TEST(FormatFloat, CutOffRoundsTheExactValueAndMovesTheExponentForm) {
  struct Case {
    float in;
    int digits;
    const char* out;
  };
  const Case cases[] = {
      {0.1f, 9, "0.100000001"},  // the float's exact value shows from nine digits on
      {0.1f, 8, "0.1"},
      {2.675f, 3, "2.67"},  // 2.67499995...: rounded from the exact value, not the text
      {9.96f, 2, "10"},     // the carry adds a digit
      {99.6f, 2, "1E+02"},  // ... and past the cut-off the exponent form
      {123.0f, 3, "123"},
      {1234.0f, 3, "1.23E+03"},
      {1234.0f, 4, "1234"},
      {-0.00012345f, 2, "-0.00012"},
      {0.5f, 0, "0.5"},  // fewer than one digit reads as one
      {7.0f, 1, "7"},
      {65.0f, 1, "6E+01"},  // an exact half goes to the even digit
      {75.0f, 1, "8E+01"},
      {16777216.0f, 9, "16777216"},
      {-0.0f, 7, "0"},
      {kNaN, 7, "NaN"},
      {-kInf, 7, "-Infinity"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatFloat(c.in, c.digits), c.out) << c.in << " to " << c.digits;
}

// Includes the smallest denormal, the smallest normal and the largest float, where a digit too few
// would land on a neighbour or on zero.
TEST(FormatFloat, ReadsBackToTheSameFloat) {
  const float values[] = {0.1f,          1.0f / 3.0f, 2.675f,     1e-45f,      1.17549435e-38f,
                          3.4028235e38f, -0.7f,       123456.79f, 16777217.0f, 1e-5f};
  for (float v : values) {
    float back = 0;
    ASSERT_TRUE(parseFloat(formatFloat(v), back)) << formatFloat(v);
    // Compares bits, which is stricter than ==, for which 0 and -0 are equal.
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << formatFloat(v);
  }
}

TEST(FormatFloat, IgnoresTheCLocale) {
  // Copied into a string because the pointer setlocale returns may be overwritten by the next
  // call.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // A failed setlocale leaves the locale as it was, so skipping here has nothing to restore.
  if (german == nullptr) GTEST_SKIP() << "no de_DE locale on this machine";
  EXPECT_EQ(formatFloat(1.5), "1.5");
  float f = 0;
  EXPECT_TRUE(parseFloat("2.5", f));
  EXPECT_EQ(f, 2.5f);
  EXPECT_FALSE(parseFloat("2,5", f));
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// Blanks around the number are allowed, but the rest must be one complete number: no leading plus,
// no comma, no hex, and nothing beyond the float range.
TEST(ParseFloat, AcceptsPlainNumbersOnly) {
  struct Case {
    const char* in;
    bool ok;
    float out;
  };
  const Case cases[] = {
      {"1.5", true, 1.5f},    {" 2.25 ", true, 2.25f},  {"-3", true, -3.0f},
      {"1e3", true, 1000.0f}, {"1E+03", true, 1000.0f}, {".5", true, 0.5f},
      {"\t7\n", true, 7.0f},  {"", false, 0},           {"   ", false, 0},
      {"1.5x", false, 0},     {"1,5", false, 0},        {"+1", false, 0},
      {"abc", false, 0},      {"1e50", false, 0},       {"1.5 2", false, 0},
      {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    // -99 is not the result of a row here, so finding it afterwards proves that a failed parse
    // wrote nothing.
    float out = -99.0f;
    EXPECT_EQ(parseFloat(c.in, out), c.ok) << '"' << c.in << '"';
    EXPECT_EQ(out, c.ok ? c.out : -99.0f) << '"' << c.in << '"';
  }
}

TEST(ParseFloat, ReadsNonFiniteTexts) {
  float out = 0;
  EXPECT_TRUE(parseFloat("Infinity", out));
  EXPECT_EQ(out, kInf);
  EXPECT_TRUE(parseFloat("-Infinity", out));
  EXPECT_EQ(out, -kInf);
  EXPECT_TRUE(parseFloat("NaN", out));
  // NaN compares unequal even to itself, so isnan is the only usable check.
  EXPECT_TRUE(std::isnan(out));
}

// The two limits and the values one past them show that the range is checked for each sign
// separately: 2147483648 is refused, yet the same digits with a minus are INT_MIN.
TEST(ParseInt, AcceptsPlainDecimalsInRange) {
  struct Case {
    const char* in;
    bool ok;
    int out;
  };
  const Case cases[] = {
      {"42", true, 42},
      {" -7 ", true, -7},
      {"0", true, 0},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"007", true, 7},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"1.0", false, 0},
      {"", false, 0},
      {"12a", false, 0},
      {"0x10", false, 0},
      {"+5", false, 0},
      {"1 2", false, 0},
      {"-", false, 0},
  };
  for (const auto& c : cases) {
    int out = -99;
    EXPECT_EQ(parseInt(c.in, out), c.ok) << '"' << c.in << '"';
    EXPECT_EQ(out, c.ok ? c.out : -99) << '"' << c.in << '"';
  }
}

}  // namespace
}  // namespace eng
