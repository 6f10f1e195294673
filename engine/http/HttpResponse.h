#pragma once
// What came back from a GET: either a transport error, or the final reply (after redirects)
// with its status, headers and body.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::http {

struct HttpHeader {
  std::string name;
  std::string value;  // without surrounding white space
};

struct HttpResponse {
  // Non-empty when no reply was received (refused URL, connection, TLS, time-out, size cap).
  std::string error;
  int status = 0;  // the final reply's HTTP status
  std::vector<HttpHeader> headers;
  std::string body;
  int redirects = 0;  // redirects followed to reach the final reply

  bool transportOk() const { return error.empty(); }
  bool statusIs2xx() const { return status >= 200 && status < 300; }
  // The last header of that name, compared without regard to case.
  std::optional<std::string_view> header(std::string_view name) const;
  // How many headers of that name came, compared without regard to case.
  std::size_t headerCount(std::string_view name) const;
};

}  // namespace eng::http
