#pragma once
// Levelled logging with pluggable sinks. Thread-safe: any thread may log.
// The default sink writes to stderr; tests add a capturing sink (see engine/testing).

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  const char* file = "";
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
void warning(fmt::format_string<Args...> f, Args&&... args) {
  if (level() <= LogLevel::Warning)
    write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
  if (level() <= LogLevel::Error)
    write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace log
}  // namespace eng
