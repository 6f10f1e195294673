/*
 * Converts consent answers to and from their stored text. Parsing cuts the text at each semicolon,
 * walks the pieces two at a time as id and value, and keeps the pairs in which both halves parse,
 * in their stored order and with repeated ids left in. Formatting ends each answer with a
 * semicolon, which parsing sees as one extra empty piece and skips.
 */
#include "Permission/PermissionSaveData.h"

#include <charconv>
#include <vector>

namespace Quorvex {
namespace {

// The pieces are views into the caller's text, so they are valid only as long as it is. Empty
// pieces are kept to preserve the pairing: "175;True;" gives "175", "True" and "".
std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(';', start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

// Only `a` is folded to lower case, and only for ASCII letters, so `b` must be passed in lower
// case.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != b[i]) return false;
  }
  return true;
}

// The end check refuses trailing characters such as "17x", and an id too large for int fails
// through `ec`. A leading minus is accepted, a plus or a blank is not.
std::optional<int> parseId(std::string_view text) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<bool> parseAgree(std::string_view text) {
  if (equalsNoCase(text, "true")) return true;
  if (equalsNoCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace

std::optional<PermissionResults> ParsePermissionSaveData(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::vector<std::string_view> pieces = split(text);
  if (pieces.size() < 2) return std::nullopt;
  PermissionResults answers;
  // Pairing goes by position, so a lost piece shifts what follows: "175;192;True;" is read as 175
  // with "192" and "True" with "", and neither pair survives.
  for (std::size_t i = 0; i < pieces.size(); i += 2) {
    const std::string_view value = i + 1 < pieces.size() ? pieces[i + 1] : std::string_view{};
    if (pieces[i].empty() || value.empty()) continue;
    const std::optional<int> id = parseId(pieces[i]);
    const std::optional<bool> agree = parseAgree(value);
    if (!id || !agree) continue;
    answers.push_back({*id, *agree});
  }
  if (answers.empty()) return std::nullopt;
  return answers;
}

std::string FormatPermissionSaveData(const PermissionResults& answers) {
  std::string out;
  for (const PermissionResultData& a : answers)
    out += std::to_string(a.clauseId) + ";" + (a.isAgree ? "True" : "False") + ";";
  return out;
}

}  // namespace Quorvex
