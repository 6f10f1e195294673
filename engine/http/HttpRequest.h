#pragma once
// One GET as the caller describes it. No request headers and no body: the backends the game
// talks to take everything in the URL.

#include <chrono>
#include <cstddef>
#include <string>

namespace eng::http {

struct HttpRequest {
  std::string url;
  // Both lead to a failed response when they run out; nothing waits forever.
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{30'000};  // all redirects included
  // Redirects are followed by the client, to https targets only (a loopback http server may
  // also redirect to another loopback http address).
  int maxRedirects = 5;
  // A reply body larger than this fails the request instead of filling memory.
  std::size_t maxBodyBytes = 4u << 20;
};

}  // namespace eng::http
