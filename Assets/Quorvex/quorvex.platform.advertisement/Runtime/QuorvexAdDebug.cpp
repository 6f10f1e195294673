/*
 * Builds the ad layer's log lines and passes them to the engine log. Each public call fixes a
 * level and goes through one of the two write helpers, which let Format shorten the caller's file
 * and function names. No state is kept between calls.
 */
#include "quorvex.platform.advertisement/Runtime/QuorvexAdDebug.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace {

void write(eng::LogLevel level, std::string_view message, std::string_view tag,
           const QuorvexAdDebug::Where& where) {
  eng::log::write(level,
                  QuorvexAdDebug::Format(message, tag, where.file_name(), where.function_name()),
                  where.file_name(), static_cast<int>(where.line()));
}

// A caller given by hand has no line number, so the engine log gets only the text.
void write(eng::LogLevel level, std::string_view message, std::string_view tag,
           std::string_view file, std::string_view member) {
  eng::log::write(level, QuorvexAdDebug::Format(message, tag, file, member));
}

}  // namespace

void QuorvexAdDebug::Log(std::string_view message, std::string_view tag, const Where& where) {
  write(eng::LogLevel::Info, message, tag, where);
}

void QuorvexAdDebug::LogWarning(std::string_view message, std::string_view tag,
                                const Where& where) {
  write(eng::LogLevel::Warning, message, tag, where);
}

void QuorvexAdDebug::LogError(std::string_view message, std::string_view tag, const Where& where) {
  write(eng::LogLevel::Error, message, tag, where);
}

void QuorvexAdDebug::Log(std::string_view message, std::string_view tag,
                         std::string_view callerFilePath, std::string_view callerMember) {
  write(eng::LogLevel::Info, message, tag, callerFilePath, callerMember);
}

void QuorvexAdDebug::LogWarning(std::string_view message, std::string_view tag,
                                std::string_view callerFilePath, std::string_view callerMember) {
  write(eng::LogLevel::Warning, message, tag, callerFilePath, callerMember);
}

void QuorvexAdDebug::LogError(std::string_view message, std::string_view tag,
                              std::string_view callerFilePath, std::string_view callerMember) {
  write(eng::LogLevel::Error, message, tag, callerFilePath, callerMember);
}

std::string QuorvexAdDebug::Format(std::string_view message, std::string_view tag,
                                   std::string_view callerFilePath, std::string_view callerMember) {
  return fmt::format("Quorvex [{}] {}.{}:: {}", tag, FileName(callerFilePath),
                     MemberName(callerMember), message);
}

// Returns a view into `path`, valid only as long as that string.
std::string_view QuorvexAdDebug::FileName(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  // Done after the folder is cut, so a dot in a folder name does no harm: "lib.v2/Foo.cpp" gives
  // "Foo". The first dot counts, so "Foo.g.cpp" gives "Foo" as well.
  const auto dot = path.find('.');
  if (dot != std::string_view::npos) path = path.substr(0, dot);
  return path;
}

std::string_view QuorvexAdDebug::MemberName(std::string_view name) {
  // Inside a lambda the signature names the enclosing function first.
  if (const auto lambda = name.find("::<lambda"); lambda != std::string_view::npos)
    name = name.substr(0, lambda);
  // The parameter list starts at the first '(' outside template brackets.
  int depth = 0;
  // Cut the parameters before looking for "::", since their types may contain it: "void
  // A::Load(std::string)" would otherwise end as "string)". The depth count skips the '(' in a
  // return type such as "std::function<void()>".
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<') ++depth;
    if (c == '>' && depth > 0) --depth;
    if (c == '(' && depth == 0) {
      name = name.substr(0, i);
      break;
    }
  }
  if (const auto colons = name.rfind("::"); colons != std::string_view::npos)
    name.remove_prefix(colons + 2);
  // A return type is still in front when the function has no scope: "int main" becomes "main".
  if (const auto space = name.rfind(' '); space != std::string_view::npos)
    name.remove_prefix(space + 1);
  // "Load<int>" becomes "Load"; a name that begins with '<' is kept whole.
  if (const auto angle = name.find('<'); angle != std::string_view::npos && angle > 0)
    name = name.substr(0, angle);  // template arguments of the member
  return name;
}
