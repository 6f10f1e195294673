/*
 * Table tests for the region helpers: two lookups that compare codes exactly, and a clean-up step
 * that makes raw input fit for them.
 */
#include "quorvex.platform.advertisement/Runtime/AdUtils.h"

#include <gtest/gtest.h>

namespace {

using Quorvex::Platform::Advertisement::AdUtils;

TEST(AdUtils, RegionTests) {
  struct Case {
    const char* code;
    bool eu;
    bool us;
  };
  // Lower case "fr" and "us" match nothing, so a code has to be normalised before it is looked up.
  const Case cases[] = {
      {"EU", true, false},  {"GB", true, false},  {"FR", true, false},  {"DE", true, false},
      {"IS", true, false},  {"LI", true, false},  {"NO", true, false},  {"US", false, true},
      {"KR", false, false}, {"CH", false, false}, {"fr", false, false}, {"us", false, false},
      {"", false, false},   {"ZZ", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdUtils::IsEU(c.code), c.eu) << c.code;
    EXPECT_EQ(AdUtils::IsUS(c.code), c.us) << c.code;
  }
  EXPECT_EQ(AdUtils::EU_CODES.size(), 31u);
  EXPECT_EQ(AdUtils::EU_CODES[0], "AT");
  EXPECT_EQ(AdUtils::EU_CODES[27], "GB");
}

TEST(AdUtils, RegionCodesAreNormalisedToTwoUpperCaseLetters) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Outer white space is dropped and letters are raised, so " us\n" becomes "US". Anything that
  // isn't then exactly two ASCII letters becomes "ZZ", which neither lookup accepts. "é" takes two
  // bytes in UTF-8, so a check of the length alone would let it through.
  const Case cases[] = {
      {"de", "DE"},  {" us\n", "US"}, {"Kr", "KR"},  {"GB", "GB"}, {"", "ZZ"},      {"D", "ZZ"},
      {"DEU", "ZZ"}, {"1A", "ZZ"},    {"D E", "ZZ"}, {"é", "ZZ"},  {"\tfr ", "FR"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AdUtils::NormalizeRegionCode(c.in), c.out) << "'" << c.in << "'";
}

}  // namespace
