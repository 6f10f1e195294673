#pragma once
// The ad layer's logger. Every line reads
//   Quorvex [tag] File.Member:: message
// where File is the calling source file without folder and extension and Member the calling
// function (the enclosing one when called from a lambda). Any thread.

#include <source_location>
#include <string>
#include <string_view>

class QuorvexAdDebug {
 public:
  static void Log(std::string_view message, std::string_view tag,
                  const std::source_location& where = std::source_location::current());
  static void LogWarning(std::string_view message, std::string_view tag,
                         const std::source_location& where = std::source_location::current());
  static void LogError(std::string_view message, std::string_view tag,
                       const std::source_location& where = std::source_location::current());

  // The same with the caller given by hand.
  static void Log(std::string_view message, std::string_view tag, std::string_view callerFilePath,
                  std::string_view callerMember);
  static void LogWarning(std::string_view message, std::string_view tag,
                         std::string_view callerFilePath, std::string_view callerMember);
  static void LogError(std::string_view message, std::string_view tag,
                       std::string_view callerFilePath, std::string_view callerMember);

  static std::string Format(std::string_view message, std::string_view tag,
                            std::string_view callerFilePath, std::string_view callerMember);
  // "src/ads/MaxMediation.cpp" -> "MaxMediation".
  static std::string_view FileName(std::string_view path);
  // A compiler's function signature -> the bare member name:
  // "void A::B::Reload(bool)" -> "Reload", "A::B::Init()::<lambda(bool)>" -> "Init".
  static std::string_view MemberName(std::string_view functionName);
};
