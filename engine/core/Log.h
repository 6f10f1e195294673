#pragma once
// Levelled logging with pluggable sinks. Thread-safe: any thread may log.
// The default sink writes to stderr; tests add a capturing sink (see engine/testing).
// Warning and error lines carry the source file and line of their call site; the text stays
// exactly the message.

#include <fmt/format.h>

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/SourceLocation.h"

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  const char* file = "";  // the call site, as the compiler names it; "" when unknown
  int line = 0;
};

using LogSink = std::function<void(const LogLine&)>;

namespace log {

// Lines below this level are dropped before they reach any sink.
void setLevel(LogLevel level);
LogLevel level();
// Parses "debug", "info", "warning", "error", "off"; false when unknown.
bool parseLevel(std::string_view text, LogLevel& out);

// Adds a sink; returns an id for removeSink. The stderr sink is id 0 and can be removed too.
int addSink(LogSink sink);
void removeSink(int id);

void write(LogLevel level, std::string text, const char* file = "", int line = 0);

// The stderr sink's text of a line, without the newline: the level's prefix, the message and,
// for warnings and errors, " (file:line)" with the file below the source tree.
std::string consoleLine(const LogLine& line);

// A format string together with the place it was written, taken as the call's first argument.
template <typename... Args>
struct LocatedFormat {
  template <typename S>
  requires std::convertible_to<const S&, std::string_view>
  consteval LocatedFormat(  // NOLINT(google-explicit-constructor): stands in for the literal
      const S& text, SourceLocation at = SourceLocation::current())
      : format(text), where(at) {}

  fmt::format_string<Args...> format;
  SourceLocation where;
};
template <typename... Args>
using located_format_string = LocatedFormat<std::type_identity_t<Args>...>;

template <typename... Args>
void debug(fmt::format_string<Args...> f, Args&&... args) {
  if (level() <= LogLevel::Debug)
    write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
  if (level() <= LogLevel::Info) write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void warning(located_format_string<Args...> f, Args&&... args) {
  if (level() <= LogLevel::Warning)
    write(LogLevel::Warning, fmt::format(f.format, std::forward<Args>(args)...),
          f.where.file_name(), static_cast<int>(f.where.line()));
}
template <typename... Args>
void error(located_format_string<Args...> f, Args&&... args) {
  if (level() <= LogLevel::Error)
    write(LogLevel::Error, fmt::format(f.format, std::forward<Args>(args)...), f.where.file_name(),
          static_cast<int>(f.where.line()));
}

}  // namespace log
}  // namespace eng
