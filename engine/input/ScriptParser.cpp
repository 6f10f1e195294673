/*
 * Turns script text into ScriptActions, one per line that is neither blank nor a # comment.
 * parseScript cuts out each line, splitWords breaks it into words, and parseLine checks them and
 * fills the action. parseLine reports a problem as text, to which parseScript adds the line number
 * and the line itself. Actions gather in a local vector and reach the caller only once every line
 * has passed.
 */
#include "engine/input/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"

namespace eng {
namespace {

// For a quoted word, start is the offset of the opening quote, not of its first character.
struct Word {
  std::string text;
  std::size_t start = 0;  // where it starts in the line
};

// Words split at blanks; a word in double quotes may hold blanks, \" and \\. False on a quote
// left open.
bool splitWords(std::string_view line, std::vector<Word>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    if (i >= line.size()) break;
    Word w;
    w.start = i;
    // A quote is special only at the start of a word: a"b is one bare word. The closing quote ends
    // the word at once, so "a"b gives two words, a and b.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Any other backslash is kept as it stands, so "C:\dir" needs no doubling.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          w.text += line[i++];
          continue;
        }
        w.text += c;
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t')
        w.text += line[i++];
    }
    out.push_back(std::move(w));
  }
  return true;
}

// Finite numbers only: "nan" and "inf" parse, but no time or screen point can be either.
bool number(std::string_view s, double& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole word must be used up, so "1.5s" is refused although its first three characters
  // parse.
  return r.ec == std::errc{} && r.ptr == s.data() + s.size() && std::isfinite(out);
}

std::optional<ScriptState> stateByName(std::string_view name) {
  static constexpr std::pair<std::string_view, ScriptState> kStates[] = {
      {"active", ScriptState::Active},
      {"inactive", ScriptState::Inactive},
      {"interactable", ScriptState::Interactable},
      {"locked", ScriptState::Locked},
      {"text", ScriptState::Text}};
  for (const auto& [n, s] : kStates)
    if (n == name) return s;
  return std::nullopt;
}

// One non-blank, non-comment line; an empty string when it is good.
std::string parseLine(std::string_view line, const std::vector<Word>& w, ScriptAction& a) {
  using Kind = ScriptAction::Kind;
  // w[0] exists because parseScript skips blank lines before splitting.
  if (!number(w[0].text, a.at) || a.at < 0) return "a time in seconds comes first";
  if (w.size() < 2) return "missing action";
  const std::string_view verb = w[1].text;
  const auto point = [&]() {
    double x = 0, y = 0;
    if (w.size() != 4 || !number(w[2].text, x) || !number(w[3].text, y)) return false;
    a.point = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  };
  if (verb == "tap" || verb == "press" || verb == "move") {
    if (!point()) return "expects x and y";
    a.kind = verb == "tap" ? Kind::Tap : verb == "press" ? Kind::Press : Kind::Move;
  } else if (verb == "release" || verb == "back") {
    if (w.size() != 2) return "takes nothing more";
    a.kind = verb == "release" ? Kind::Release : Kind::Back;
  } else if (verb == "tap-object" || verb == "press-object") {
    if (w.size() != 3) return "expects one object name";
    a.kind = verb == "tap-object" ? Kind::TapObject : Kind::PressObject;
    a.text = w[2].text;
  } else if (verb == "key") {
    const auto k = w.size() == 3 ? ScriptedInput::keyByName(w[2].text) : std::nullopt;
    if (!k) return "unknown key";
    a.kind = Kind::Key;
    a.key = *k;
  } else if (verb == "text") {
    // The rest of the line as it stands, blanks and quotes included.
    const std::size_t at = w[1].start + verb.size();
    a.kind = Kind::Text;
    // One character after the verb is the separator and the rest is typed: in `1 text  hi` the
    // verb starts at 2, at is 6, and the text from 7 on is " hi" with one blank. The min keeps
    // substr in range when the line ends with the verb, which gives empty text.
    a.text = std::string(line.substr(std::min(line.size(), at + 1)));
  } else if (verb == "wait-for") {
    if (w.size() != 3 && w.size() != 4) return "expects an object name and maybe seconds";
    a.kind = Kind::WaitFor;
    a.text = w[2].text;
    // Without a fourth word the timeout keeps its default of 10 seconds.
    if (w.size() == 4 && (!number(w[3].text, a.timeout) || !(a.timeout > 0)))
      return "the seconds to wait must be a number above 0";
  } else if (verb == "expect") {
    // Needs exactly five words, so `0 expect pref active` still asks about an object named pref.
    if (w.size() == 5 && w[2].text == "pref") {
      a.kind = Kind::ExpectPref;
      a.text = w[3].text;
      a.value = w[4].text;
    } else {
      const auto s = w.size() >= 4 ? stateByName(w[3].text) : std::nullopt;
      if (!s) return "expects an object name and active, inactive, interactable, locked or text";
      // The state text needs a fifth word and the others must not have one: `2 expect Ok active
      // now` gives "takes nothing more".
      if ((*s == ScriptState::Text) != (w.size() == 5))
        return *s == ScriptState::Text ? "expects the text in quotes" : "takes nothing more";
      a.kind = Kind::ExpectObject;
      a.text = w[2].text;
      a.state = *s;
      if (w.size() == 5) a.value = w[4].text;
    }
  } else if (verb == "screenshot") {
    if (w.size() != 3 || w[2].text.empty()) return "expects one file path";
    a.kind = Kind::Screenshot;
    a.text = w[2].text;
  } else {
    return "unknown action";
  }
  return {};
}

}  // namespace

bool parseScript(std::string_view script, std::vector<ScriptAction>& out, std::string& error) {
  std::vector<ScriptAction> parsed;
  int lineNo = 0;
  std::size_t start = 0;
  // The <= also covers a last line without a newline: for "a\nb", 3 characters long, start goes 0,
  // 2, 4 and then stops. After a final newline it sees one empty line, which is skipped.
  while (start <= script.size()) {
    std::size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    std::string_view line = script.substr(start, end - start);
    start = end + 1;
    // Counted before the skip below, so blank and comment lines count too and messages match the
    // line numbers of the script.
    ++lineNo;
    // Lines ending in \r\n would otherwise carry the \r into the last word or the typed text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    std::vector<Word> w;
    const bool closed = splitWords(line, w);
    ScriptAction a;
    a.line = lineNo;
    const std::string why = closed ? parseLine(line, w, a) : "a quote is left open";
    if (!why.empty()) {
      error = fmt::format("line {}: {} ({})", lineNo, why, line);
      return false;
    }
    parsed.push_back(std::move(a));
  }
  out = std::move(parsed);
  return true;
}

}  // namespace eng
