/*
 * Encodes text for use in URLs and decides which URLs may be fetched. Parsing is left to libcurl's
 * URL API, the library that also does the fetching, and isAllowedUrl() judges the resulting scheme
 * and host: https to any host, http only to loopback. The helpers keep libcurl's handles and
 * strings in owning pointers, so early returns leak nothing.
 */
#include "engine/http/Url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace eng::http {
namespace {

bool unreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlStringDeleter {
  void operator()(char* s) const { curl_free(s); }
};

std::optional<std::string> part(CURLU* u, CURLUPart which) {
  char* raw = nullptr;
  // Flags of 0 ask for the part as it stands, without decoding. A part the URL lacks is reported
  // as an error and becomes nullopt.
  if (curl_url_get(u, which, &raw, 0) != CURLUE_OK || !raw) return std::nullopt;
  std::unique_ptr<char, CurlStringDeleter> owned(raw);
  return std::string(raw);
}

}  // namespace

// Works byte by byte, so a UTF-8 "é" (C3 A9) becomes "%C3%A9" and a space "%20".
std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string encodePathSegment(std::string_view text) {
  // percentEncode() leaves dots alone, so a segment of dots only is handled here: ".." becomes
  // "%2E%2E", while "a.b" passes unchanged. Empty text stays empty.
  if (!text.empty() && text.find_first_not_of('.') == std::string_view::npos) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
      out += "%2E";
    return out;
  }
  return percentEncode(text);
}

std::optional<UrlParts> parseUrl(std::string_view url) {
  // Control characters and spaces are never part of a URL we send.
  if (url.empty() || std::any_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
      }))
    return std::nullopt;
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u) return std::nullopt;
  const std::string text(url);
  // With no flags set, libcurl does not guess a missing scheme, so "example.com/x" is refused.
  if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto scheme = part(u.get(), CURLUPART_SCHEME);
  auto host = part(u.get(), CURLUPART_HOST);
  if (!scheme || !host || host->empty()) return std::nullopt;
  return UrlParts{lower(*scheme), *host};
}

bool isLoopbackHost(std::string_view host) {
  const std::string h = lower(host);
  if (h == "localhost") return true;
  std::array<unsigned char, 16> addr{};
  if (::inet_pton(AF_INET, h.c_str(), addr.data()) == 1) return addr[0] == 127;
  // libcurl returns an IPv6 host in its brackets, which inet_pton does not accept: "[::1]" is
  // tested as "::1".
  if (h.size() > 2 && h.front() == '[' && h.back() == ']') {
    const std::string inner = h.substr(1, h.size() - 2);
    if (::inet_pton(AF_INET6, inner.c_str(), addr.data()) == 1) {
      static constexpr std::array<unsigned char, 16> kLoopback6{0, 0, 0, 0, 0, 0, 0, 0,
                                                                0, 0, 0, 0, 0, 0, 0, 1};
      return addr == kLoopback6;
    }
  }
  return false;
}

// Writes to why only on refusal, and why may be null.
bool isAllowedUrl(std::string_view url, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  const auto parts = parseUrl(url);
  if (!parts) return fail("not an absolute URL");
  if (parts->scheme == "https") return true;
  if (parts->scheme == "http") {
    if (isLoopbackHost(parts->host)) return true;
    return fail("plain http is allowed only to this machine (127.0.0.1); use https");
  }
  return fail("only https and http URLs are fetched");
}

}  // namespace eng::http
