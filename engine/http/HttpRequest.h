#pragma once
// One request as the caller describes it: a GET, or a form POST whose fields the client
// url-encodes into the body. No other request headers.

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace eng::http {

struct HttpRequest {
  enum class Method { Get, PostForm };

  std::string url;
  Method method = Method::Get;
  // The fields of a form POST, in order (names and values are percent-encoded on sending).
  // An empty list sends an empty form.
  std::vector<std::pair<std::string, std::string>> form{};
  // Both lead to a failed response when they run out; nothing waits forever.
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{30'000};  // all redirects included
  // Redirects are followed by the client, to https targets only (a loopback http server may
  // also redirect to another loopback http address). A POST redirected by 301, 302 or 303
  // continues as a GET; by 307 or 308 it is sent again with its form.
  int maxRedirects = 5;
  // A reply body larger than this fails the request instead of filling memory.
  std::size_t maxBodyBytes = 4u << 20;
};

}  // namespace eng::http
