#pragma once
// The SDK's log lines, each behind its level's prefix ("[QUORVEX] I : " and so on). Debug lines
// go out at information level. Warnings and errors carry their call site.

#include <source_location>
#include <string_view>

namespace Quorvex {

class Logger {
 public:
  static constexpr bool isDebugMode = true;

  static void info(std::string_view message);
  static void warning(std::string_view message,
                      const std::source_location& where = std::source_location::current());
  static void error(std::string_view message,
                    const std::source_location& where = std::source_location::current());
  static void debug(std::string_view message);
};

}  // namespace Quorvex
