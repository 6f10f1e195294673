#pragma once
// URL helpers shared by every HTTP caller: escaping of path segments and query values, and the
// transport policy (https anywhere, plain http only to this machine).

#include <optional>
#include <string>
#include <string_view>

namespace eng::http {

// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~, so a value
// can never add a path segment, a query, a fragment or a parameter.
std::string percentEncode(std::string_view text);
// percentEncode for one path segment; a segment made only of dots ("." or "..") is escaped as
// well, since URL parsers would otherwise resolve it against the path.
std::string encodePathSegment(std::string_view text);

struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // as the URL names it; IPv6 hosts keep their brackets
};

// Splits an absolute URL the way the transport will read it; nothing when it is not one.
std::optional<UrlParts> parseUrl(std::string_view url);

// "localhost", 127.0.0.0/8 and ::1.
bool isLoopbackHost(std::string_view host);

// The transport policy: https to any host, http only to a loopback host. Otherwise false, with
// the reason in `why` when given.
bool isAllowedUrl(std::string_view url, std::string* why = nullptr);

}  // namespace eng::http
