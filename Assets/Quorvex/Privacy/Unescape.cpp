/*
 * Copies the text in one pass, replacing the backslash sequences it knows. Each resolved sequence
 * moves i to its last character and the loop steps past it, so output is not read again: two
 * backslashes followed by n give one backslash and an n, not a line break.
 */
#include "Privacy/Unescape.h"

#include <cctype>
#include <cstdint>

namespace Quorvex::Privacy {
namespace {

// Handles values up to 0xFFFF, the most that four hex digits can give. For example 0xE9 takes the
// two-byte branch and becomes 0xC3 0xA9.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// After a false return value may hold a partial number, so it counts only when true is returned.
bool hex4(std::string_view s, std::uint32_t& value) {
  if (s.size() < 4) return false;
  value = 0;
  for (int i = 0; i < 4; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
    if (!std::isxdigit(c)) return false;
    // Setting bit 0x20 folds upper case to lower, so 'A' and 'a' both give 10.
    value =
        value * 16 + static_cast<std::uint32_t>(std::isdigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return true;
}

}  // namespace

std::string unescapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[i + 1];
    std::uint32_t cp = 0;
    switch (next) {
      case 'n':
        out += '\n';
        ++i;
        break;
      case 't':
        out += '\t';
        ++i;
        break;
      case 'r':
        out += '\r';
        ++i;
        break;
      case '"':
        out += '"';
        ++i;
        break;
      case '\\':
        out += '\\';
        ++i;
        break;
      case '/':
        out += '/';
        ++i;
        break;
      // i + 1 is a valid index here, so i + 2 is at most the size and substr cannot throw; a short
      // tail is refused by hex4().
      case 'u':
        // A surrogate half is no character of its own: it stays as sent.
        if (hex4(text.substr(i + 2), cp) && (cp < 0xD800 || cp > 0xDFFF)) {
          appendUtf8(out, cp);
          // Lands on the last digit; the loop's own increment then leaves the six-character
          // sequence.
          i += 5;
        } else {
          out += '\\';
        }
        break;
      default:
        // Only the backslash is written and i stays on it, so the next pass copies the following
        // character as plain text.
        out += '\\';
        break;
    }
  }
  return out;
}

}  // namespace Quorvex::Privacy
