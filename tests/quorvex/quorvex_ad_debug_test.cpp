/*
 * Checks the debug log's line format, which puts a tag, the file name without folder and
 * extension, and the calling member in front of the message. File and member are cut out of a path
 * and a compiler's function signature, and both are filled in at the call site unless given.
 */
#include "quorvex.platform.advertisement/Runtime/QuorvexAdDebug.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace {

TEST(QuorvexAdDebug, LineNamesTagFileAndMember) {
  EXPECT_EQ(QuorvexAdDebug::Format("ReloadDelayMs: 2000", "AdManager",
                                   "/src/Runtime/MaxMediation.cs", "ReloadRewardVideo"),
            "Quorvex [AdManager] MaxMediation.ReloadRewardVideo:: ReloadDelayMs: 2000");
}

TEST(QuorvexAdDebug, MemberNamesFromCompilerSignatures) {
  struct Case {
    const char* signature;
    const char* member;
  };
  // The member is the last name before the parameter list, without return type, scope or a
  // trailing lambda part; parentheses inside a return type, as in std::function<void(int)>, must
  // not be taken for that list.
  const Case cases[] = {
      {"void Quorvex::Platform::Advertisement::MaxMediation::ReloadRewardVideo(bool)",
       "ReloadRewardVideo"},
      {"Quorvex::Platform::Advertisement::MaxMediation::Initialize()::<lambda(bool)>",
       "Initialize"},
      {"static T A::B::x(T) [with T = int]", "x"},
      {"std::function<void(int)> A::Make(int)", "Make"},
      {"void BindEvents()", "BindEvents"},
      {"BindEvents", "BindEvents"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuorvexAdDebug::MemberName(c.signature), c.member) << c.signature;
  EXPECT_EQ(QuorvexAdDebug::FileName("a/b/AdManager.cpp"), "AdManager");
  EXPECT_EQ(QuorvexAdDebug::FileName("C:\\x\\GoToDemeScene.cs"), "GoToDemeScene");
}

// The names of this function and this file are part of the expected lines, so renaming either
// breaks the test below. The lambda logs under the enclosing function.
void BindEvents() {
  QuorvexAdDebug::Log("isSuccess: True", "AdManager");
  [] { QuorvexAdDebug::LogWarning("from a lambda", "AdManager"); }();
}

TEST(QuorvexAdDebug, TheCallSiteFillsInFileAndMemberAtEachLevel) {
  eng::testing::LogCapture logs;
  BindEvents();
  QuorvexAdDebug::LogError("given by hand", "Tag", "dir/Other.cpp", "Member");
  EXPECT_TRUE(
      logs.contains("Quorvex [AdManager] quorvex_ad_debug_test.BindEvents:: isSuccess: True",
                    eng::LogLevel::Info));
  EXPECT_TRUE(logs.contains("Quorvex [AdManager] quorvex_ad_debug_test.BindEvents:: from a lambda",
                            eng::LogLevel::Warning));
  EXPECT_TRUE(logs.contains("Quorvex [Tag] Other.Member:: given by hand", eng::LogLevel::Error));
}

}  // namespace
