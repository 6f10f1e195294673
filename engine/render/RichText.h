#pragma once
// Rich-text colour tags: "<color=#RRGGBB>", "<color=#RRGGBBAA>" and named colours
// ("<color=white>", "<color=red>", "<color=green>", ...), closed by "</color>" and nestable.
// Anything else, including a malformed tag, stays literal text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

struct TextRun {
  std::string text;
  Color color;
  bool operator==(const TextRun&) const = default;
};

// Runs in order; neighbouring runs of one colour are merged; "\n" stays inside the run text.
std::vector<TextRun> parseRichText(std::string_view text, const Color& base);
// The text with every recognised tag removed.
std::string stripRichText(std::string_view text);

}  // namespace eng
