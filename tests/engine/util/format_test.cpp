/*
 * Exercises text formatting with numbered placeholders, from plain substitution through alignment
 * and number specifiers to patterns that can't be filled. Arguments are first turned into a common
 * argument form, which decides how floats, booleans and null strings read, and then the specifier
 * and the width are applied. A faulty placeholder never throws: it stays in the output as written
 * and the pattern is logged as a warning once. The logging tests listen through a temporary sink,
 * so they see what the formatter reports while it works.
 */
#include "engine/util/Format.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Collects the warnings logged while it lives.
class WarningCapture {
 public:
  // The sink keeps this object's address, so the object has to stay where it was built until its
  // destructor has removed the sink.
  WarningCapture() {
    id_ = log::addSink([this](const LogLine& line) {
      if (line.level == LogLevel::Warning) lines.push_back(line.text);
    });
  }
  // Runs before lines is destroyed, so no later log call can write into a dead vector.
  ~WarningCapture() { log::removeSink(id_); }
  std::vector<std::string> lines;

 private:
  int id_ = 0;
};

TEST(Format, FillsPlaceholdersByIndex) {
  EXPECT_EQ(format("{0}", 5), "5");
  EXPECT_EQ(format("{1} {0}", "world", "hello"), "hello world");
  EXPECT_EQ(format("{0}{0}{1}", 1, 2), "112");
  EXPECT_EQ(format("no placeholders"), "no placeholders");
  EXPECT_EQ(format(""), "");
  EXPECT_EQ(format("SHOP_SKULL x{0}", 3000), "SHOP_SKULL x3000");
}

TEST(Format, ConvertsArgumentsAsTheGameTextsExpect) {
  EXPECT_EQ(format("{0}", 1.5f), "1.5");
  EXPECT_EQ(format("{0}", 0.1f), "0.1");  // the float's own text, not its double's
  EXPECT_EQ(format("{0}", 0.1), "0.1");
  EXPECT_EQ(format("{0}", 3.0), "3");
  EXPECT_EQ(format("{0}", -12LL), "-12");
  EXPECT_EQ(format("{0}", 7u), "7");
  // Unsigned values above the signed 64-bit range are held at its maximum instead of wrapping to
  // -1.
  EXPECT_EQ(format("{0}", std::numeric_limits<std::size_t>::max()), "9223372036854775807");
  EXPECT_EQ(format("{0}/{1}", true, false), "True/False");
  EXPECT_EQ(format("{0}", 'x'), "x");
  EXPECT_EQ(format("{0}", std::string("text")), "text");
  EXPECT_EQ(format("{0}", std::string_view("view")), "view");
  // A null C string counts as empty text; the brackets make that visible.
  EXPECT_EQ(format("[{0}]", static_cast<const char*>(nullptr)), "[]");
}

TEST(Format, FloatsRoundLikeTheirDecimalText) {
  // 2.675f is 2.67499995...; the runtime formats a float from its 7-digit text, "2.675".
  EXPECT_EQ(format("{0:F2}", 2.675f), "2.68");
  EXPECT_EQ(format("{0:F0}", 4.6f), "5");
  // 4.125 is an exact half and goes away from zero, unlike roundTo1, which sends halves to the
  // even digit.
  EXPECT_EQ(format("{0:F2}", 4.125f), "4.13");
  EXPECT_EQ(format("{0:F1}", 0.25f), "0.3");
}

TEST(Format, GameDisplayPatterns) {
  EXPECT_EQ(format("{0:D2}:{1:D2}", 5, 9), "05:09");
  EXPECT_EQ(format("{0}:{1:D2}:{2:D2}", 1, 5, 9), "1:05:09");
  EXPECT_EQ(format("{0:D1}:{1:D2}:{2:D2}", 2, 0, 7), "2:00:07");
  EXPECT_EQ(format("{0:#,###}/{1:#,###}", 12345, 100000), "12,345/100,000");
  EXPECT_EQ(format("0/{0:#,###}", 5000), "0/5,000");
  // "#" writes a digit only where there is one to show, so zero leaves nothing; "#,##0" is the
  // form that keeps a 0.
  EXPECT_EQ(format("{0:#,###}", 0), "");
  EXPECT_EQ(format("{0:F0}", 5.0f), "5");
  EXPECT_EQ(format("{0:F2}", 4.999f), "5.00");
  EXPECT_EQ(format("{0:N0}", 1234567), "1,234,567");
}

// Doubled braces collapse first from the left: "{{{0}}}" reads as a literal brace, the
// placeholder, then a literal brace. The specifier runs before the padding, so "{0,4:D2}" makes
// "05" and then fills up to four. A negative width pads on the right.
TEST(Format, EscapesAndAlignment) {
  struct Case {
    const char* pattern;
    const char* out;
  };
  const Case cases[] = {
      {"{{0}}", "{0}"},     {"{{{0}}}", "{5}"}, {"}}", "}"},          {"{{", "{"},
      {"a{{b}}c", "a{b}c"}, {"{0,4}", "   5"},  {"{0,-4}|", "5   |"}, {"{0,4:D2}", "  05"},
      {"{0 , 2}", " 5"},    {"{0,1}", "5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(format(c.pattern, 5), c.out) << c.pattern;
  // Width counts characters, not bytes.
  EXPECT_EQ(format("{0,3}|", "\xED\x95\x9C"), "  \xED\x95\x9C|");
}

TEST(Format, TextArgumentsIgnoreTheSpecifier) {
  EXPECT_EQ(format("{0:F2}", "abc"), "abc");
  EXPECT_EQ(format("{0:whatever}", "abc"), "abc");
}

// One bad placeholder doesn't spoil the others, so a broken game text stays readable and shows
// where it is wrong. Spaces are accepted around the comma but not before the index.
TEST(Format, UnfillablePlaceholdersStayAsWritten) {
  struct Case {
    const char* pattern;
    const char* out;
  };
  const Case cases[] = {
      {"{1}", "{1}"},                        // index out of range
      {"abc {2} def {0}", "abc {2} def 7"},  // the rest is still filled
      {"{0:Q}", "{0:Q}"},                    // unknown specifier
      {"{", "{"},
      {"}", "}"},
      {"a}b", "a}b"},
      {"{x}", "{x}"},
      {"{0", "{0"},
      {"{0:F2", "{0:F2"},
      {"{ 0}", "{ 0}"},
      {"{-1}", "{-1}"},
      {"{0,}", "{0,}"},
      {"{0,99999}", "{0,99999}"},  // absurd padding
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"{0:{1}}", "{0:{1}}"},
      {"{}", "{}"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(format(c.pattern, 7), c.out) << c.pattern;
  EXPECT_EQ(format("{0:D2}", 1.5), "{0:D2}");  // "D" on a fractional number
  EXPECT_EQ(format("{0}"), "{0}");
}

// The record of warned patterns outlives a single call, so the patterns here must not be used by
// another test, or the counts would shift.
TEST(Format, WarnsOncePerFaultyPattern) {
  WarningCapture capture;
  const std::string pattern = "WarnsOnce {3} and {4}";
  EXPECT_EQ(format(pattern, 1), pattern);
  EXPECT_EQ(format(pattern, 1), pattern);
  // Two bad placeholders in two calls still make one line, since the pattern is the key.
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_NE(capture.lines[0].find(pattern), std::string::npos);

  EXPECT_EQ(format("WarnsOnce other {0:Z9}", 1), "WarnsOnce other {0:Z9}");
  EXPECT_EQ(capture.lines.size(), 2u);
}

TEST(Format, GoodPatternsLogNothing) {
  WarningCapture capture;
  EXPECT_EQ(format("{0:F1} {1:D2} {{ok}}", 1.25f, 3), "1.3 03 {ok}");
  EXPECT_TRUE(capture.lines.empty());
}

TEST(FormatText, TakesPreparedArguments) {
  EXPECT_EQ(
      formatText("{0} {1:F1} {2}", {FormatArg{std::int64_t{3}}, FormatArg{2.25}, FormatArg{"s"}}),
      "3 2.3 s");
  // toFormatArg keeps the value as a float; widened to a double it would read 0.10000000149011612.
  EXPECT_EQ(formatText("{0}", {toFormatArg(0.1f)}), "0.1");
  EXPECT_EQ(formatText("none", {}), "none");
}

}  // namespace
}  // namespace eng
