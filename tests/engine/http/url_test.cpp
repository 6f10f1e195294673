/*
 * Runs tables of inputs through percent encoding, path segment encoding and the rule that decides
 * which URLs may be used. The loops stream the failing input into the message, so a broken row
 * names itself. The tests share no state and need no engine.
 */
#include <gtest/gtest.h>

#include "engine/http/Url.h"

namespace {

using eng::http::encodePathSegment;
using eng::http::isAllowedUrl;
using eng::http::percentEncode;

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"/?#&=+%", "%2F%3F%23%26%3D%2B%25"},
      {"utm_source=x&y", "utm_source%3Dx%26y"},
      {"\xED\x95\x9C", "%ED%95%9C"},  // UTF-8 bytes one by one
      {"a\nb", "a%0Ab"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(percentEncode(c.in), c.out) << c.in;
}

TEST(PercentEncode, PathSegmentsOfDotsCannotClimb) {
  // Dots are encoded when "." or ".." is the whole segment. In "../x" they stay, because the slash
  // turned into %2F already keeps the text one segment.
  EXPECT_EQ(encodePathSegment(".."), "%2E%2E");
  EXPECT_EQ(encodePathSegment("."), "%2E");
  EXPECT_EQ(encodePathSegment("a..b"), "a..b");
  EXPECT_EQ(encodePathSegment("../x"), "..%2Fx");
  EXPECT_EQ(encodePathSegment(""), "");
}

TEST(TransportPolicy, HttpsAnywherePlainHttpOnlyToLoopback) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://backend.example.com/v3/l/1", true},
      {"HTTPS://BACKEND.EXAMPLE.COM/", true},
      {"http://127.0.0.1:8080/v3", true},
      {"http://127.4.5.6/", true},
      {"http://localhost:1/", true},
      {"http://[::1]:9/", true},
      {"http://backend.example.com/v3", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://10.0.0.1/", false},
      {"http://0x7f000001/", true},  // the transport reads it as 127.0.0.1
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"market://details?id=x", false},
      {"127.0.0.1/x", false},
      {"", false},
      {"http://127.0.0.1/a b", false},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(isAllowedUrl(c.url, &why), c.allowed) << c.url;
    // A refusal must give a reason and an allowed URL must leave it empty. The string is new for
    // every row, so an earlier reason cannot leak in.
    EXPECT_EQ(why.empty(), c.allowed) << c.url;
  }
}

}  // namespace
