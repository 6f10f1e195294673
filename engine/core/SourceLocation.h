#pragma once
// The place in the source a call was written, taken as a default argument. The standard type
// where the library has it; otherwise (libstdc++ 12 under clang 14) the compiler's built-ins,
// which give the file, the line and the bare function name.

#include <source_location>
#include <version>

namespace eng {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
struct SourceLocation {
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          const char* function = __builtin_FUNCTION(),
                                          unsigned line = __builtin_LINE()) {
    return {file, function, line};
  }
  constexpr const char* file_name() const { return file_; }
  constexpr const char* function_name() const { return function_; }
  constexpr unsigned line() const { return line_; }
  const char* file_;
  const char* function_;
  unsigned line_;
};
#endif

}  // namespace eng
