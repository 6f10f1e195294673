// Rich-text tags, line breaking, alignment and best fit.
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLayout.h"

namespace eng {
namespace {

// Every character (UTF-8 code point) is 10 pixels wide; lines are 20 apart.
TextMetrics fixed(int perChar = 10) {
  TextMetrics m;
  m.lineHeight = 2 * perChar;
  m.width = [perChar](std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
      if ((c & 0xC0) != 0x80) ++n;
    return n * perChar;
  };
  return m;
}

std::vector<std::string> lines(const TextBlock& b) {
  std::vector<std::string> out;
  for (const auto& l : b.lines) {
    std::string s;
    for (const auto& r : l.runs)
      s += r.text;
    out.push_back(s);
  }
  return out;
}

TEST(RichText, ParsesColourTagsAndKeepsEverythingElse) {
  const Color base = Color::white();
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  } cases[] = {
      {"plain", {{"plain", base}}},
      {"a<color=red>b</color>c", {{"a", base}, {"b", Color::red()}, {"c", base}}},
      {"<color=#00FF0080>g</color>", {{"g", Color::fromBytes(0, 255, 0, 128)}}},
      {"<color=green>x<color=white>y</color>z</color>",
       {{"x", Color::green()}, {"y", base}, {"z", Color::green()}}},
      {"<b>bold</b> <color=nope>", {{"<b>bold</b> <color=nope>", base}}},
      {"1 < 2 </color>", {{"1 < 2 </color>", base}}},
      {"<color=\"red\">q</color>", {{"q", Color::red()}}},
      {"unclosed <color=red", {{"unclosed <color=red", base}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseRichText(c.text, base), c.runs) << c.text;
  EXPECT_EQ(stripRichText("<color=red>HP</color> 10"), "HP 10");
}

TEST(TextLayout, BreaksAtNewlinesAndSpacesAndInsideLongWords) {
  const auto runs = parseRichText("one two three\nfour", Color::white());
  EXPECT_EQ(lines(layoutText(runs, fixed(), {})),
            (std::vector<std::string>{"one two three", "four"}));
  EXPECT_EQ(lines(layoutText(runs, fixed(), {80})),
            (std::vector<std::string>{"one two", "three", "four"}));
  // Korean without spaces, and one word too long for the line, break between characters.
  EXPECT_EQ(lines(layoutText({{"가나다라마바", Color::white()}}, fixed(), {40})),
            (std::vector<std::string>{"가나다라", "마바"}));
  EXPECT_EQ(lines(layoutText({{"ab abcdefgh", Color::white()}}, fixed(), {50})),
            (std::vector<std::string>{"ab", "abcde", "fgh"}));
}

TEST(TextLayout, ColoursSurviveALineBreakAndLinesAlign) {
  const auto runs = parseRichText("aa <color=red>bb cc</color>", Color::white());
  const TextBlock b = layoutText(runs, fixed(), {50, 1, TextAnchor::UpperRight});
  ASSERT_EQ(b.lines.size(), 2u);
  EXPECT_EQ(b.lines[1].runs[0].text, "cc");
  EXPECT_EQ(b.lines[1].runs[0].color, Color::red());
  EXPECT_EQ(b.lines[1].runs[0].x, 30);  // right-aligned in a 50-pixel block
  EXPECT_EQ(b.lines[1].y, 20);
  EXPECT_EQ(b.height, 40);
  const TextBlock centred = layoutText(runs, fixed(), {50, 1.5f, TextAnchor::MiddleCenter});
  EXPECT_EQ(centred.lines[1].runs[0].x, 15);
  EXPECT_EQ(centred.height, 30 + 20);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
  const auto runs = parseRichText("abcd efgh", Color::white());
  const auto metricsFor = [](int size) { return fixed(size); };
  // At size s a character is s wide and a line 2s tall: one line of 9 characters.
  EXPECT_EQ(bestFitSize(runs, 4, 40, 200, 20, 1, metricsFor), 10);
  // Two lines of 4 characters: 4s wide and 4s tall.
  EXPECT_EQ(bestFitSize(runs, 4, 40, 60, 60, 1, metricsFor), 15);
  EXPECT_EQ(bestFitSize(runs, 4, 40, 5, 5, 1, metricsFor), 4);  // nothing fits: the minimum
}

TEST(Fonts, TheDefaultFontCoversKoreanAndLatinAndCachesPictures) {
  FontLibrary fonts;
  ASSERT_TRUE(fonts.available()) << "fonts-nanum is needed";
  const TextMetrics m = fonts.metrics(fonts.defaultFont(), 24);
  EXPECT_GT(m.width("가"), 10);
  EXPECT_GT(m.width("W"), 10);
  EXPECT_GT(m.lineHeight, 20);
  TextCache cache(fonts);
  TextRequest r;
  r.text = "<color=red>빨강</color> red";
  r.size = 24;
  const TextPicture& a = cache.get(r);
  EXPECT_FALSE(a.image.empty());
  EXPECT_EQ(&cache.get(r), &a);
  EXPECT_EQ(cache.renders(), 1u);
  r.color = Color::green();
  EXPECT_NE(cache.get(r).id, a.id);  // another colour is another picture
  // A picture unused for longer than the age limit is dropped.
  for (int i = 0; i < 3; ++i)
    cache.collect(1);
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace eng
