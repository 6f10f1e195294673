/*
 * Breaks coloured runs into lines and places them inside a block. layoutText() cuts the runs into
 * tokens, feeds them to a LineBuilder that appends finished lines to the block, and then sets x
 * and y once all widths are known. bestFitSize() repeats that whole layout at falling font sizes,
 * since a different size can break lines elsewhere.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// One unbreakable piece: a word, a space or a newline, in one colour.
struct Token {
  std::string text;
  Color color;
  bool space = false;
  bool newline = false;
};

// Byte count of a UTF-8 character from its first byte: 0xEA gives 3. A byte that cannot start a
// character counts as 1, so the caller's loop still advances.
std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// The end of a run also ends a token, because a token has a single colour.
std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
  std::vector<Token> out;
  for (const TextRun& r : runs) {
    std::size_t i = 0;
    while (i < r.text.size()) {
      const char c = r.text[i];
      if (c == '\n') {
        out.push_back({"", r.color, false, true});
        ++i;
      } else if (c == ' ') {
        out.push_back({" ", r.color, true, false});
        ++i;
      } else {
        std::size_t j = i;
        while (j < r.text.size() && r.text[j] != ' ' && r.text[j] != '\n')
          ++j;
        out.push_back({r.text.substr(i, j - i), r.color, false, false});
        i = j;
      }
    }
  }
  return out;
}

// Collects one line at a time and writes into the caller's block; it keeps references to the
// metrics and the block, so both must outlive it.
class LineBuilder {
 public:
  LineBuilder(const TextMetrics& m, TextBlock& block) : m_(m), block_(block) {}

  int width() const { return width_; }
  bool empty() const { return line_.runs.empty(); }
  void add(const std::string& text, const Color& color) {
    if (text.empty()) return;
    if (!line_.runs.empty() && line_.runs.back().color == color) {
      line_.runs.back().text += text;
    } else {
      line_.runs.push_back({text, color, 0});
    }
    width_ = measureLine();
  }
  // Measures the joined text instead of adding widths, since a run measured whole may differ from
  // the sum of its parts.
  int widthWith(const std::string& text, const Color& color) const {
    LaidOutLine copy = line_;
    if (!copy.runs.empty() && copy.runs.back().color == color)
      copy.runs.back().text += text;
    else
      copy.runs.push_back({text, color, 0});
    return measure(copy);
  }
  // Pushes a line even when it is empty, so two newlines in a row keep a blank line and empty text
  // still yields one line.
  void finish() {
    // Trailing spaces do not count toward the line's width.
    while (!line_.runs.empty()) {
      auto& t = line_.runs.back().text;
      while (!t.empty() && t.back() == ' ')
        t.pop_back();
      if (!t.empty()) break;
      line_.runs.pop_back();
    }
    line_.width = measure(line_);
    block_.lines.push_back(std::move(line_));
    line_ = {};
    width_ = 0;
  }

 private:
  int measure(const LaidOutLine& l) const {
    int w = 0;
    for (const auto& r : l.runs)
      w += m_.width(r.text);
    return w;
  }
  int measureLine() const { return measure(line_); }
  const TextMetrics& m_;
  TextBlock& block_;
  LaidOutLine line_;
  int width_ = 0;
};

}  // namespace

TextBlock layoutText(const std::vector<TextRun>& runs, const TextMetrics& metrics,
                     const LayoutOptions& options) {
  TextBlock block;
  LineBuilder line(metrics, block);
  const int wrap = options.wrapWidth;
  for (const Token& t : tokenize(runs)) {
    if (t.newline) {
      line.finish();
      continue;
    }
    if (t.space) {
      if (!line.empty()) line.add(t.text, t.color);  // a wrapped line never starts with a space
      continue;
    }
    if (wrap <= 0 || line.widthWith(t.text, t.color) <= wrap) {
      line.add(t.text, t.color);
      continue;
    }
    // At 10 pixels per character and wrap 50, "ab cde" would be 60 wide, so "cde" moves down and
    // the first line ends at 20 without its space.
    if (!line.empty() && metrics.width(t.text) <= wrap) {
      line.finish();
      line.add(t.text, t.color);
      continue;
    }
    // Too wide for any line: it starts a line of its own and breaks between characters.
    if (!line.empty()) line.finish();
    std::size_t i = 0;
    while (i < t.text.size()) {
      const std::size_t n = utf8Length(static_cast<unsigned char>(t.text[i]));
      const std::string ch = t.text.substr(i, n);
      // An empty line takes its character even if that is wider than the wrap, so no blank lines
      // appear. At 10 pixels each and wrap 50, 12 characters give lines of 5, 5 and 2, and the
      // last stays open for the next word.
      if (!line.empty() && line.widthWith(ch, t.color) > wrap) line.finish();
      line.add(ch, t.color);
      i += n;
    }
  }
  line.finish();

  const int step = static_cast<int>(std::lround(metrics.lineHeight * options.lineSpacing));
  int widest = 0;
  for (const auto& l : block.lines)
    widest = std::max(widest, l.width);
  // Taking the larger value keeps the free space below from going negative when one character
  // exceeds the wrap. With wrap 200, a centred line of 120 starts at x 40.
  block.width = wrap > 0 ? std::max(wrap, widest) : widest;
  const float hf = horizontalFactor(options.alignment);
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    LaidOutLine& l = block.lines[i];
    l.y = static_cast<int>(i) * step;
    int x = static_cast<int>(std::lround((block.width - l.width) * hf));
    for (auto& r : l.runs) {
      r.x = x;
      x += metrics.width(r.text);
    }
  }
  // Spacing applies between lines only: three lines of height 40 at spacing 1.5 give 2 * 60 + 40 =
  // 160.
  block.height = block.lines.empty()
                     ? 0
                     : static_cast<int>(block.lines.size() - 1) * step + metrics.lineHeight;
  return block;
}

int bestFitSize(const std::vector<TextRun>& runs, int minSize, int maxSize, int boxWidth,
                int boxHeight, float lineSpacing,
                const std::function<TextMetrics(int size)>& metricsFor) {
  if (maxSize < minSize) std::swap(minSize, maxSize);
  // Stops above minSize, which is returned without being tried because it is the answer either
  // way.
  for (int size = maxSize; size > minSize; --size) {
    const TextMetrics m = metricsFor(size);
    const TextBlock b = layoutText(runs, m, {boxWidth, lineSpacing, TextAnchor::UpperLeft});
    int widest = 0;
    for (const auto& l : b.lines)
      widest = std::max(widest, l.width);
    // With a positive box width, wrapping already keeps lines inside unless a single character is
    // too wide; the width test catches that case.
    if (widest <= boxWidth && b.height <= boxHeight) return size;
  }
  return minSize;
}

}  // namespace eng
