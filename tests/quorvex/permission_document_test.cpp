// The consent document carried in the program, read for a device region.
#include <gtest/gtest.h>

#include <string>

#include "Permission/PermissionJson.h"
#include "Settings/SdkSettings.h"
#include "engine/core/Json.h"

namespace Quorvex {
namespace {

// Builds the consent document from the default settings and checks what PermissionJson::Read makes
// of it for a region. Read turns the region into one of the keys KR, EU or US, takes the texts and
// clauses under that key, and reports in the state whether that worked. The failure tests damage
// the same document, so a case shows the effect of that one change.
std::string shippedDocument() {
  return PermissionJson::permissionJsonData(SdkSettings{});
}

struct RegionCase {
  const char* region;  // normalised, as the manager passes it
  const char* key;
  const char* title;
  int firstPage, secondPage;
};

// Regions without a key of their own, such as JP or the unknown ZZ, fall back to US, while GB and
// NO count as EU. gdprIndex is 192 for all of them, though only the EU clauses include that page.
TEST(PermissionDocument, TheRegionPicksItsTextsAndClauses) {
  const RegionCase cases[] = {
      {"KR", "KR", "게임 이용 약관", 175, 176},     {"FR", "EU", "Terms & Conditions", 175, 192},
      {"GB", "EU", "Terms & Conditions", 175, 192}, {"NO", "EU", "Terms & Conditions", 175, 192},
      {"JP", "US", "Terms & Conditions", 175, 176}, {"ZZ", "US", "Terms & Conditions", 175, 176},
      {"US", "US", "Terms & Conditions", 175, 176},
  };
  const std::string doc = shippedDocument();
  for (const RegionCase& c : cases) {
    SCOPED_TRACE(c.region);
    const PermissionDocument d = PermissionJson::Read(doc, c.region);
    ASSERT_EQ(d.state, PermissionState::PermissionSuccessed);
    EXPECT_EQ(d.regionKey, c.key);
    EXPECT_EQ(d.texts.title, c.title);
    EXPECT_EQ(d.gdprIndex, 192);
    // Stops the test here on a wrong count, since the next lines index both clauses.
    ASSERT_EQ(d.clauses.size(), 2u);
    EXPECT_EQ(d.clauses[0].pageIndex, c.firstPage);
    EXPECT_EQ(d.clauses[1].pageIndex, c.secondPage);
  }
}

TEST(PermissionDocument, KoreanTextsClausesFontsAndSettingsPages) {
  const PermissionDocument kr = PermissionJson::Read(shippedDocument(), "KR");
  EXPECT_EQ(kr.texts.allAgree, "모두 동의하고 시작");
  EXPECT_EQ(kr.texts.agree, "{0} 에 동의하셨습니다.");
  EXPECT_EQ(kr.texts.timeFormat, "yyyy/MM/dd HH:mm:ss");
  EXPECT_EQ(kr.texts.fontName, "NotoSansCJKkr-Regular SDF");
  EXPECT_EQ(kr.clauses[0].text, "(필수) 이용약관");
  EXPECT_EQ(kr.clauses[1].text, "(필수) 개인 정보 수집 및 이용 동의");
  EXPECT_TRUE(kr.clauses[0].compulsory && kr.clauses[1].compulsory);
  EXPECT_EQ(kr.clauses[1].pageUrl, SdkSettings{}.permissionUrls.at("KR")[1]);

  // DE is read under the EU key, where the second clause is optional and the date starts with the
  // month.
  const PermissionDocument eu = PermissionJson::Read(shippedDocument(), "DE");
  EXPECT_EQ(eu.clauses[1].text, "(Optionnel) Privacy Policy (EU)");
  EXPECT_FALSE(eu.clauses[1].compulsory);
  EXPECT_EQ(eu.texts.timeFormat, "MM/dd/yyyy HH:mm:ss");
  EXPECT_EQ(eu.texts.fontName, "NotoSans-Regular SDF");

  // The pages come from the settings, by region and position.
  SdkSettings settings;
  settings.permissionUrls["EU"] = {"https://pages.example/terms", "https://pages.example/gdpr"};
  const PermissionDocument custom =
      PermissionJson::Read(PermissionJson::permissionJsonData(settings), "DE");
  EXPECT_EQ(custom.clauses[1].pageUrl, "https://pages.example/gdpr");
}

TEST(PermissionDocument, MissingRegionsAndBrokenDocumentsFail) {
  eng::Json doc = eng::Json::parse(shippedDocument());
  // JP falls back to US, so with that entry gone nothing is found for it, which is a different
  // state from a load error. KR has its own entry and still succeeds.
  doc.erase("US");
  EXPECT_EQ(PermissionJson::Read(doc.dump(), "JP").state, PermissionState::PermissionJsonNotFound);
  EXPECT_EQ(PermissionJson::Read(doc.dump(), "KR").state, PermissionState::PermissionSuccessed);

  EXPECT_EQ(PermissionJson::Read("{ \"US\": [", "US").state, PermissionState::PermissionLoadError);
  EXPECT_EQ(PermissionJson::Read("", "US").state, PermissionState::PermissionLoadError);
  // Valid JSON isn't enough: the top level has to be an object with the region keys.
  EXPECT_EQ(PermissionJson::Read("[1, 2]", "US").state, PermissionState::PermissionLoadError);

  // A member of the wrong type is a parse failure too.
  const auto broken = [](auto change) {
    // Parses a new copy for each call, so that one change can't carry over into the next case.
    eng::Json d = eng::Json::parse(shippedDocument());
    change(d);
    return PermissionJson::Read(d.dump(), "US").state;
  };
  EXPECT_EQ(broken([](eng::Json& d) { d["US"][0]["Page"] = "175"; }),
            PermissionState::PermissionLoadError);
  EXPECT_EQ(broken([](eng::Json& d) { d["US"][1]["compulsory"] = 1; }),
            PermissionState::PermissionLoadError);
  EXPECT_EQ(broken([](eng::Json& d) { d["US_Text"]["Title"] = 5; }),
            PermissionState::PermissionLoadError);
  // The EU_GDPR number is checked even when the region read is US.
  EXPECT_EQ(broken([](eng::Json& d) { d["EU_GDPR"] = "192"; }),
            PermissionState::PermissionLoadError);
  // The key is present but holds an object instead of the clause array, so this is a load error
  // and not PermissionJsonNotFound.
  EXPECT_EQ(broken([](eng::Json& d) { d["US"] = eng::Json::object(); }),
            PermissionState::PermissionLoadError);
  // A missing text fails in the same way as one of the wrong type.
  EXPECT_EQ(broken([](eng::Json& d) { d["US_Text"].erase("Start"); }),
            PermissionState::PermissionLoadError);
}

}  // namespace
}  // namespace Quorvex
