/*
 * Checks the helpers that build request addresses, tidy a region code, vet store links and
 * identifiers, and judge replies, mostly with tables of inputs and expected results. No world or
 * backend is needed, since the functions work on the values passed in. Two rules run through the
 * tests: a value from outside may fill its own path piece or query value but never open a new one,
 * and a reply counts as a success only if the transport, the HTTP status and a single STATUS
 * header agree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Http/Endpoints.h"
#include "Http/HttpsClient.h"
#include "Http/Parameter.h"
#include "Http/ReplyCheck.h"
#include "Session/UUIDLoader.h"
#include "Utilities/Util.h"

namespace {

using namespace Quorvex;
using namespace Quorvex::Http;

// Has no closing slash, because each piece is added with its own leading one.
constexpr const char* kHost = "https://backend.example";

TEST(Endpoints, TableOfTheBackendRequests) {
  // The promotion type becomes one letter in the path: i, b, s, v or p. A value without a letter,
  // such as 9, gives an empty piece, which is why that address reads "c//1".
  const struct {
    std::string built;
    const char* expected;
  } cases[] = {
      {Endpoints::installIdentifier(kHost, 12, "DE", UUIDLoader::VALUE_DEFAULT_ADVERTISING_ID),
       "https://backend.example/v3/l/12/i/android/DE/00000000-0000-0000-0000-000000000000"},
      {Endpoints::accessData(kHost, 12, "u-1"), "https://backend.example/v3/l/12/u-1/a"},
      {Endpoints::installReferrer(kHost, 12, "u-1", "utm_source=x"),
       "https://backend.example/v3/l/12/u-1/r?referrer=utm_source%3Dx"},
      {Endpoints::click(kHost, 12, "u-1", PromotionType::IMAGE, 42),
       "https://backend.example/v3/l/12/u-1/c/i/42"},
      {Endpoints::click(kHost, 12, "u-1", PromotionType::BADGE, 42),
       "https://backend.example/v3/l/12/u-1/c/b/42"},
      {Endpoints::expose(kHost, 12, "u-1", PromotionType::SLIDE, 42),
       "https://backend.example/v3/l/12/u-1/e/s/42"},
      {Endpoints::expose(kHost, 12, "u-1", PromotionType::VIDEO, 1),
       "https://backend.example/v3/l/12/u-1/e/v/1"},
      {Endpoints::click(kHost, 12, "u-1", PromotionType::PLAYABLE, 1),
       "https://backend.example/v3/l/12/u-1/c/p/1"},
      {Endpoints::click(kHost, 12, "u-1", static_cast<PromotionType>(9), 1),
       "https://backend.example/v3/l/12/u-1/c//1"},
      {Endpoints::purchase(kHost, 12, "u-1", "gold_pack_1"),
       "https://backend.example/v3/l/12/u-1/p/gold_pack_1"},
      {Endpoints::watchedAd(kHost, 12, "u-1", "i"), "https://backend.example/v3/l/12/u-1/ad/i"},
      {Endpoints::watchedAd(kHost, 12, "u-1", "r"), "https://backend.example/v3/l/12/u-1/ad/r"},
      // The privacy path ends in an empty piece: two slashes before the query.
      {Endpoints::privacyPolicy(kHost, 12, "DE", 3),
       "https://backend.example/v3/privacyPolicy//?gameId=12&cc=DE&version=3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.built, c.expected);
}

TEST(Endpoints, HostileValuesStayInsideTheirPiece) {
  // Left as they are, "&e=f" would be a second parameter and "#d" would cut the address short.
  EXPECT_EQ(Endpoints::installReferrer(kHost, 1, "u", "a/b?c#d..&e=f"),
            "https://backend.example/v3/l/1/u/r?referrer=a%2Fb%3Fc%23d..%26e%3Df");
  EXPECT_EQ(Endpoints::purchase(kHost, 1, "u", "../x?y#z"),
            "https://backend.example/v3/l/1/u/p/..%2Fx%3Fy%23z");
  // There is nothing else to escape in this piece, and a plain ".." would mean the parent path, so
  // the dots are encoded.
  EXPECT_EQ(Endpoints::purchase(kHost, 1, "u", ".."), "https://backend.example/v3/l/1/u/p/%2E%2E");
  // The builder escapes the identifier itself and does not rely on isValidUUID() having refused it
  // earlier.
  EXPECT_EQ(Endpoints::accessData(kHost, 1, "a/../b"),
            "https://backend.example/v3/l/1/a%2F..%2Fb/a");
  EXPECT_EQ(Endpoints::privacyPolicy(kHost, 1, "D&E", 0),
            "https://backend.example/v3/privacyPolicy//?gameId=1&cc=D%26E&version=0");
}

TEST(UrlPieces, AddResourceAndResourceIdOf) {
  std::string url = "https://h";
  HttpsClient::addResource(url, 7);
  HttpsClient::addResource(url, "a b");
  // An empty piece still adds its slash; this is how an address comes to end in "/".
  HttpsClient::addResource(url, "");
  EXPECT_EQ(url, "https://h/7/a%20b/");
  // Takes what follows the last slash: the whole text if there is none, nothing if the address
  // ends in one.
  EXPECT_EQ(HttpsClient::resourceIdOf("https://cdn.example/img/pic.png"), "pic.png");
  EXPECT_EQ(HttpsClient::resourceIdOf("pic.png"), "pic.png");
  EXPECT_EQ(HttpsClient::resourceIdOf("https://cdn.example/img/"), "");
}

TEST(Parameter, FirstThenLaterParameters) {
  // The first parameter is joined with "?", each later one with "&".
  EXPECT_EQ(Parameter("u").addParamater("a", 1).addParamater("b", 2).getUrl(), "u?a=1&b=2");
  EXPECT_EQ(Parameter("u").addParamater("k", std::vector<std::string>{"x", "y"}).getUrl(),
            "u?k=x,y");
  EXPECT_EQ(Parameter("u").addParamater("k", std::vector<std::string>{}).getUrl(), "u?k=");
  // A comma inside an element is encoded while the joining commas stay plain, so "a,b" and "c&d"
  // can still be told apart as two elements.
  EXPECT_EQ(Parameter("u").addParamater("k", std::vector<std::string>{"a,b", "c&d"}).getUrl(),
            "u?k=a%2Cb,c%26d");
  // Written as a difference because 2147483648 does not fit an int. The lowest int has no positive
  // counterpart, so it cannot be printed by negating it first.
  EXPECT_EQ(Parameter("u").addParamater("rid", -2147483647 - 1).getUrl(), "u?rid=-2147483648");
  // A space becomes %20 and a real plus %2B, as a bare "+" in a query is often read as a space.
  EXPECT_EQ(Parameter("u").addParamater("q", "a b+c").getUrl(), "u?q=a%20b%2Bc");
  Parameter p("u");
  EXPECT_TRUE(p.isFirstParameter());
  p.addParamater("a", "1");
  EXPECT_FALSE(p.isFirstParameter());
}

TEST(Util, GetRegion) {
  // Exactly two ASCII letters pass, in upper case; the rest becomes "ZZ". The entry "\xC3\xA9" is
  // a single accented letter stored in two bytes: it has the right length and must fail on the
  // letter test.
  const struct {
    const char* code;
    const char* region;
  } cases[] = {{"", "ZZ"},   {"DEU", "ZZ"}, {"de", "DE"},       {"d1", "ZZ"}, {"DE", "DE"},
               {"kR", "KR"}, {" d", "ZZ"},  {"\xC3\xA9", "ZZ"}, {"Z", "ZZ"}};
  for (const auto& c : cases)
    EXPECT_EQ(Util::regionOf(c.code), c.region) << '"' << c.code << '"';
}

TEST(Util, StoreLinksOnlyHttpsOrMarket) {
  const struct {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://store.example/app", true},  {"market://details?id=com.example.game", true},
      {"HTTPS://STORE.EXAMPLE/", true},     {"http://store.example/app", false},
      {"javascript:alert(1)", false},       {"file:///etc/passwd", false},
      {"intent://x#Intent;end", false},     {"https://", false},
      {"https://store.example/a b", false}, {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Util::isOpenableStoreLink(c.url), c.openable) << c.url;
  EXPECT_FALSE(Util::goMarket("http://store.example/app"));  // refused before any opener
}

TEST(ReplyCheck, StatusHeaderIsAnExactInteger) {
  // Blanks around the number are ignored, blanks inside it and signs are not. The value must match
  // as a whole, so "2001" and "1200" fail although they contain 200, while "0200" is still 200.
  // The redirects 301 and 302 count as success.
  const struct {
    const char* header;
    bool ok;
  } cases[] = {{"200", true},   {"301", true},   {"302", true},     {" 200 ", true},
               {"2001", false}, {"1200", false}, {"200 OK", false}, {"+200", false},
               {"404", false},  {"", false},     {"abc", false},    {"20 0", false},
               {"-200", false}, {"0200", true}};
  for (const auto& c : cases)
    EXPECT_EQ(isSuccessStatus(c.header), c.ok) << '"' << c.header << '"';
}

TEST(ReplyCheck, TransportAndStatusDecideTogether) {
  eng::http::HttpResponse r;
  r.error = "Could not connect";
  // A transport error decides first and is reported with the request prefix; all later failures
  // use the reply prefix.
  EXPECT_EQ(checkReply(r, "REQ : ", "RES ").failLine, "REQ : Could not connect");

  // Clears the error too, which would otherwise decide every check below.
  r = {};
  r.status = 200;
  // HTTP 200 alone is not enough; the backend's own header must be there.
  EXPECT_EQ(checkReply(r, "REQ : ", "RES ").failLine, "RES (no STATUS header, HTTP 200)");
  r.headers = {{"STATUS", "404"}};
  EXPECT_EQ(checkReply(r, "REQ : ", "RES ").failLine, "RES 404");
  r.headers = {{"STATUS", "200"}};
  EXPECT_TRUE(checkReply(r, "REQ : ", "RES ").ok);
  r.status = 500;
  // The reverse case: a good header does not make up for a bad HTTP status, and the line names
  // both.
  EXPECT_EQ(checkReply(r, "REQ : ", "RES ").failLine, "RES 200 (HTTP 500)");
}

TEST(ReplyCheck, MoreThanOneStatusHeaderFails) {
  // Header names are matched without regard to case, so the "status" in the third row counts as
  // the second one, while Content-Type is passed over.
  const struct {
    std::vector<eng::http::HttpHeader> headers;
    const char* failLine;
  } cases[] = {
      // The last one must not decide, nor do they count when they agree.
      {{{"STATUS", "404"}, {"STATUS", "200"}}, "RES (2 STATUS headers, HTTP 200)"},
      {{{"STATUS", "200"}, {"STATUS", "200"}}, "RES (2 STATUS headers, HTTP 200)"},
      {{{"STATUS", "200"}, {"Content-Type", "text/plain"}, {"status", "200"}},
       "RES (2 STATUS headers, HTTP 200)"},
      {{{"STATUS", "200"}, {"STATUS", "302"}, {"STATUS", "200"}},
       "RES (3 STATUS headers, HTTP 200)"},
  };
  for (const auto& c : cases) {
    eng::http::HttpResponse r;
    // Kept good in each row, so that only the number of headers can make the check fail.
    r.status = 200;
    r.headers = c.headers;
    const auto verdict = checkReply(r, "REQ : ", "RES ");
    EXPECT_FALSE(verdict.ok) << c.failLine;
    EXPECT_EQ(verdict.failLine, c.failLine);
  }
}

TEST(UUIDLoader, ValidIdentifiers) {
  EXPECT_TRUE(UUIDLoader::isValidUUID("u-1"));
  EXPECT_TRUE(UUIDLoader::isValidUUID("2203dc49-6edd-490f-99d9-e7b98cd3c25a"));
  // 64 characters is the longest form allowed, and 65 is refused. Letters, digits and hyphens pass
  // in any grouping, as "u-1" shows; the underscore, blank, dot and slash do not.
  EXPECT_TRUE(UUIDLoader::isValidUUID(std::string(64, 'a')));
  EXPECT_FALSE(UUIDLoader::isValidUUID(std::string(65, 'a')));
  EXPECT_FALSE(UUIDLoader::isValidUUID(""));
  EXPECT_FALSE(UUIDLoader::isValidUUID("../x"));
  EXPECT_FALSE(UUIDLoader::isValidUUID("a b"));
  EXPECT_FALSE(UUIDLoader::isValidUUID("a_b"));
}

}  // namespace
