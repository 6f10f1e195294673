/*
 * Splits tagged text into coloured runs by scanning from one '<' to the next, with a stack of
 * colours whose top colours the text being appended. Stripping runs the same parser and joins the
 * texts, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

namespace eng {

std::vector<TextRun> parseRichText(std::string_view text, const Color& base) {
  std::vector<TextRun> runs;
  // The base colour is the bottom entry and is never popped, so stack.back() is valid throughout
  // and a surplus closing tag stays literal.
  std::vector<Color> stack{base};
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    if (!runs.empty() && runs.back().color == stack.back())
      runs.back().text.append(piece);
    else
      runs.push_back({std::string(piece), stack.back()});
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) {
      append(text.substr(i));
      break;
    }
    append(text.substr(i, lt - i));
    const std::size_t gt = text.find('>', lt);
    if (gt == std::string_view::npos) {
      append(text.substr(lt));
      break;
    }
    const std::string_view tag = text.substr(lt + 1, gt - lt - 1);
    constexpr std::string_view kOpen = "color=";
    if (tag.substr(0, kOpen.size()) == kOpen) {
      std::string_view value = tag.substr(kOpen.size());
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      if (auto c = Color::parse(value)) {
        stack.push_back(*c);
        i = gt + 1;
        continue;
      }
    } else if (tag == "/color" && stack.size() > 1) {
      stack.pop_back();
      i = gt + 1;
      continue;
    }
    append(text.substr(lt, 1));  // not a tag of ours: keep the '<' and go on after it
    // Stepping past one character, not past the '>', lets a colour tag that begins before that '>'
    // still be recognised.
    i = lt + 1;
  }
  return runs;
}

std::string stripRichText(std::string_view text) {
  std::string out;
  for (const auto& r : parseRichText(text, Color::white()))
    out += r.text;
  return out;
}

}  // namespace eng
