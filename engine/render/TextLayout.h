#pragma once
// Line breaking and alignment of rich text, independent of how glyphs are drawn: the caller
// gives a measure of a piece of text in pixels and a line height.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/render/TextAnchor.h"

namespace eng {

struct TextMetrics {
  std::function<int(std::string_view)> width;  // pixel width of a run of one line
  int lineHeight = 0;                          // pixels from one baseline to the next
};

struct LaidOutRun {
  std::string text;
  Color color;
  int x = 0;  // from the left edge of the block
};

struct LaidOutLine {
  std::vector<LaidOutRun> runs;
  int width = 0;
  int y = 0;  // top of the line, from the top of the block
};

struct TextBlock {
  std::vector<LaidOutLine> lines;
  int width = 0;   // the widest line, or the wrap width when aligning inside one
  int height = 0;  // lines × line height × spacing
};

struct LayoutOptions {
  int wrapWidth = 0;  // <= 0: break only at "\n"
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;  // horizontal part aligns lines in the block
};

// Breaks at "\n" and, with a wrap width, at spaces; a word wider than the line is broken
// between characters (so Korean and unspaced text wrap too).
TextBlock layoutText(const std::vector<TextRun>& runs, const TextMetrics& metrics,
                     const LayoutOptions& options);

// The largest size in [minSize, maxSize] whose layout fits `boxWidth` × `boxHeight`
// (minSize when none fits). `metricsFor` gives the metrics at a size.
int bestFitSize(const std::vector<TextRun>& runs, int minSize, int maxSize, int boxWidth,
                int boxHeight, float lineSpacing,
                const std::function<TextMetrics(int size)>& metricsFor);

}  // namespace eng
