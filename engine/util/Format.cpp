/*
 * Fills the numbered placeholders of a pattern in one pass from left to right. formatText copies
 * plain stretches, folds doubled braces and hands any other '{' to readPlaceholder, whose result
 * selects the argument, its number specifier and its padding. A fault does not end the pass: the
 * faulty piece is copied as written and warnOnce reports it. The set of patterns already reported
 * is the one piece of state that outlives a call, and a mutex guards it across threads.
 */
#include "engine/util/Format.h"

#include <charconv>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/util/NumberFormat.h"
#include "engine/util/Numbers.h"

namespace eng {
namespace {

// Placeholder indices and alignments above these are treated as broken syntax; they keep
// a garbled pattern from asking for a huge padding.
constexpr std::size_t kMaxIndex = 1'000'000;
constexpr int kMaxAlignment = 1000;
// Distinct faulty patterns remembered for warn-once; later ones are not reported.
constexpr std::size_t kMaxWarnedPatterns = 256;

// Keyed by the pattern's text alone, so a second fault in the same pattern stays silent. The lock
// covers the set but is released before logging, so a slow log does not hold up other threads.
void warnOnce(std::string_view pattern, std::size_t at, const char* why) {
  static std::mutex mutex;
  static std::unordered_set<std::string> warned;
  {
    std::lock_guard lock(mutex);
    if (warned.size() >= kMaxWarnedPatterns) return;
    if (!warned.emplace(pattern).second) return;
  }
  log::warning("Format pattern \"{}\": {} at {}, left as written", pattern, why, at);
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Characters shown, counting a UTF-8 sequence as one.
std::size_t shownLength(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a Korean syllable of
    // three bytes counts as one.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// The specifier is a view into the pattern, so a Placeholder must not outlive the pattern's text.
struct Placeholder {
  std::size_t index = 0;
  int alignment = 0;
  std::string_view specifier;
  std::size_t end = 0;  // one past the closing '}'
};

// Reads "{index[,alignment][:specifier]}" starting at the '{' at `at`; nullopt when malformed.
std::optional<Placeholder> readPlaceholder(std::string_view p, std::size_t at) {
  Placeholder ph;
  std::size_t i = at + 1;
  auto skipSpaces = [&] {
    while (i < p.size() && p[i] == ' ')
      ++i;
  };
  if (i >= p.size() || !isDigit(p[i])) return std::nullopt;
  while (i < p.size() && isDigit(p[i])) {
    ph.index = ph.index * 10 + static_cast<std::size_t>(p[i] - '0');
    // Tested after each digit, so the index stays far below overflow however long the run of
    // digits is. The width below is guarded in the same way.
    if (ph.index > kMaxIndex) return std::nullopt;
    ++i;
  }
  skipSpaces();
  if (i < p.size() && p[i] == ',') {
    ++i;
    skipSpaces();
    // A minus sign asks for left alignment and is kept as a negative number: "{0,-8}" gives -8.
    const bool left = i < p.size() && p[i] == '-';
    if (left) ++i;
    if (i >= p.size() || !isDigit(p[i])) return std::nullopt;
    int width = 0;
    while (i < p.size() && isDigit(p[i])) {
      width = width * 10 + (p[i] - '0');
      if (width > kMaxAlignment) return std::nullopt;
      ++i;
    }
    ph.alignment = left ? -width : width;
    skipSpaces();
  }
  if (i < p.size() && p[i] == ':') {
    const std::size_t start = ++i;
    while (i < p.size() && p[i] != '}') {
      // An opening brace inside a specifier means the closing one was forgotten. In "{0:F1 {1}"
      // the first brace is then copied as text and "{1}" is still filled.
      if (p[i] == '{') return std::nullopt;
      ++i;
    }
    ph.specifier = p.substr(start, i - start);
  }
  if (i >= p.size() || p[i] != '}') return std::nullopt;
  ph.end = i + 1;
  return ph;
}

// An empty result means that the number formatter refused the specifier, and the caller then keeps
// the placeholder as written.
std::optional<std::string> formatArg(const FormatArg& arg, std::string_view specifier) {
  if (const auto* i = std::get_if<std::int64_t>(&arg)) return formatInteger(*i, specifier);
  if (const auto* d = std::get_if<double>(&arg)) return formatDouble(*d, specifier);
  return std::get<std::string>(arg);
}

void appendAligned(std::string& out, const std::string& text, int alignment) {
  // Text longer than the width is not cut. "42" gets three spaces in front with alignment 5, and
  // three behind with -5.
  const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
  const std::size_t shown = shownLength(text);
  const std::size_t pad = shown < width ? width - shown : 0;
  if (alignment > 0) out.append(pad, ' ');
  out += text;
  if (alignment < 0) out.append(pad, ' ');
}

}  // namespace

FormatArg toFormatArg(float v) {
  // Infinities and NaN have no decimal digits to go through, so they are widened directly.
  if (!std::isfinite(v)) return static_cast<double>(v);
  // The double nearest to the float's shortest text prints and rounds like the float did.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  double wide = v;
  std::from_chars(buf, res.ptr, wide);
  return wide;
}

std::string formatText(std::string_view pattern, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t i = 0;
  while (i < pattern.size()) {
    const std::size_t brace = pattern.find_first_of("{}", i);
    if (brace == std::string_view::npos) {
      out.append(pattern, i);
      break;
    }
    out.append(pattern, i, brace - i);
    i = brace;
    // Tested before anything else, so "{{0}}" comes out as "{0}" and is not taken for a
    // placeholder.
    const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == pattern[i];
    if (doubled) {
      out += pattern[i];
      i += 2;
      continue;
    }
    if (pattern[i] == '}') {
      warnOnce(pattern, i, "lone '}'");
      out += '}';
      ++i;
      continue;
    }
    const auto ph = readPlaceholder(pattern, i);
    if (!ph) {
      warnOnce(pattern, i, "malformed placeholder");
      // Just the brace is consumed; the text after it is scanned again. "{x}" thus passes through
      // as '{', "x" and a lone '}', and its second warning is suppressed because the pattern is
      // already remembered.
      out += '{';
      ++i;
      continue;
    }
    const std::string_view written = pattern.substr(i, ph->end - i);
    if (ph->index >= args.size()) {
      warnOnce(pattern, i, "argument index out of range");
      out += written;
    } else if (auto text = formatArg(args.begin()[ph->index], ph->specifier)) {
      appendAligned(out, *text, ph->alignment);
    } else {
      warnOnce(pattern, i, "format specifier does not fit the argument");
      out += written;
    }
    // Continues behind the placeholder in the pattern, so braces inside an argument's text are not
    // interpreted.
    i = ph->end;
  }
  return out;
}

}  // namespace eng
