#pragma once
// The SDK's log lines, each behind its level's prefix ("[QUORVEX] I : " and so on). Debug lines
// go out at information level. Warnings and errors carry their call site.

#include <string_view>

#include "engine/core/SourceLocation.h"

namespace Quorvex {

class Logger {
 public:
  static constexpr bool isDebugMode = true;

  static void info(std::string_view message);
  static void warning(std::string_view message,
                      const eng::SourceLocation& where = eng::SourceLocation::current());
  static void error(std::string_view message,
                    const eng::SourceLocation& where = eng::SourceLocation::current());
  static void debug(std::string_view message);
};

}  // namespace Quorvex
