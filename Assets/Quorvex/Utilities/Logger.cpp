/*
 * Joins a prefix and the message into one line and passes it to the engine log with its level. The
 * four public methods differ in prefix, level and whether they carry a call site.
 */
#include "Utilities/Logger.h"

#include <string>

#include "engine/core/Log.h"

namespace Quorvex {
namespace {

void write(eng::LogLevel level, std::string_view prefix, std::string_view message,
           const char* file = "", int lineNumber = 0) {
  // Checked first, so a line below the engine's threshold costs no string.
  if (eng::log::level() > level) return;
  std::string line(prefix);
  line += message;
  eng::log::write(level, std::move(line), file, lineNumber);
}

}  // namespace

void Logger::info(std::string_view m) {
  write(eng::LogLevel::Info, "[QUORVEX] I : ", m);
}
void Logger::warning(std::string_view m, const eng::SourceLocation& where) {
  write(eng::LogLevel::Warning, "[QUORVEX] W : ", m, where.file_name(),
        static_cast<int>(where.line()));
}
void Logger::error(std::string_view m, const eng::SourceLocation& where) {
  write(eng::LogLevel::Error, "[QUORVEX] E : ", m, where.file_name(),
        static_cast<int>(where.line()));
}
void Logger::debug(std::string_view m) {
  write(eng::LogLevel::Info, "[QUORVEX] D : ", m);
}

}  // namespace Quorvex
