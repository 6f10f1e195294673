// The stored consent answers: read leniently, written back in one form.
#include <gtest/gtest.h>

#include "Permission/PermissionSaveData.h"

namespace Quorvex {
namespace {

struct SaveCase {
  const char* stored;
  PermissionResults expected;  // empty: no answers at all
};

// The text is a run of number and word pairs split by semicolons, and a pair that cannot be read
// is dropped without harming its neighbours: "x;True;175;True;" still yields 175. The letter case
// of the word does not matter, the closing semicolon may be absent, and a space after the number
// spoils the pair.
TEST(PermissionSaveData, StoredTextsReadAsAnswersOrNone) {
  const SaveCase cases[] = {
      {"175;True;192;False;", {{175, true}, {192, false}}},
      {"175", {}},
      {"", {}},
      {";;", {}},
      {"175;True;176;", {{175, true}}},  // the second pair has no value
      {"175;true;192;FALSE;", {{175, true}, {192, false}}},
      {"x;True;175;True;", {{175, true}}},
      {"99999999999;True;", {}},  // beyond 32 bits
      {"175;yes;176;True;", {{176, true}}},
      {"-5;True", {{-5, true}}},
      {"175 ;True;", {}},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.stored);
    const auto read = ParsePermissionSaveData(c.stored);
    if (c.expected.empty()) {
      // No readable pair means an empty optional, not an optional that holds an empty set.
      EXPECT_FALSE(read.has_value());
    } else {
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(*read, c.expected);
    }
  }
}

TEST(PermissionSaveData, AnswersAreWrittenBackInTheStoredForm) {
  const auto read = ParsePermissionSaveData("175;True;192;False;");
  ASSERT_TRUE(read);
  EXPECT_EQ(FormatPermissionSaveData(*read), "175;True;192;False;");
  EXPECT_EQ(FormatPermissionSaveData(*ParsePermissionSaveData("175;true;192;FALSE")),
            "175;True;192;False;");
  // Without answers nothing is written, not even a semicolon.
  EXPECT_EQ(FormatPermissionSaveData({}), "");
}

}  // namespace
}  // namespace Quorvex
