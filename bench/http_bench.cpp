// The per-frame cost of the HTTP client (its poll runs in every frame, busy or not) and the
// work done on the main thread for each promotion picture: PNG decode and encode, cache name.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/crypto/Sha256.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Url.h"
#include "engine/image/Png.h"

namespace {

// A loopback port that accepts connections and never answers: transfers stay in flight.
class SilentPort {
 public:
  // The socket is only put into listening mode and accept is not called anywhere: the kernel
  // completes the handshakes of queued connections by itself. The backlog of 128 leaves room for
  // the largest run, which starts 64 requests.
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port stays zero from the value initialisation, so bind picks a free one and runs cannot
    // clash over a fixed number.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 128);
    // Reads the chosen port back into the same address struct; the URL can only be built after
    // this call.
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/v3/l/1/u/a";
  }
  ~SilentPort() { ::close(fd_); }
  const std::string& url() const { return url_; }

 private:
  int fd_ = -1;
  std::string url_;
};

void BM_HttpPoll(benchmark::State& state) {
  // Declared before the client, so it is destroyed after it: the port stays open for as long as
  // the client and its operations exist.
  SilentPort port;
  eng::http::HttpClient client;
  std::vector<std::shared_ptr<eng::http::HttpOperation>> ops;
  // With an argument of 0 nothing is requested, and the loop below measures the poll of an idle
  // client.
  for (int i = 0; i < state.range(0); ++i)
    ops.push_back(client.get({.url = port.url()}));
  // These polls are untimed, which keeps connection set-up out of the measured loop.
  for (int i = 0; i < 20; ++i)
    client.poll();  // connected and waiting
  for (auto _ : state)
    client.poll();
  // Should match the argument; a lower count means that transfers ended and the run timed fewer
  // than intended.
  state.counters["in_flight"] = static_cast<double>(client.activeCount());
}
BENCHMARK(BM_HttpPoll)->Arg(0)->Arg(8)->Arg(64);

// Fills the buffer byte by byte, alpha included, with a repeatable pattern. Byte 3 becomes 21;
// byte 512 becomes 1, because 3584 ^ 1 is 3585 and the cast keeps the low eight bits.
eng::RgbaImage picture(int side) {
  eng::RgbaImage img{side, side,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 4))};
  for (std::size_t i = 0; i < img.rgba.size(); ++i)
    img.rgba[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
  return img;
}

void BM_PngDecode(benchmark::State& state) {
  // Encoded once outside the loop, so only decoding is timed.
  const std::string bytes = *eng::png::encode(picture(static_cast<int>(state.range(0))));
  for (auto _ : state)
    benchmark::DoNotOptimize(eng::png::decode(bytes));
  state.counters["png_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PngDecode)->Arg(256)->Arg(1024);

void BM_PngEncode(benchmark::State& state) {
  const eng::RgbaImage img = picture(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(eng::png::encode(img));
}
BENCHMARK(BM_PngEncode)->Arg(256)->Arg(1024);

void BM_CacheNameAndEncoding(benchmark::State& state) {
  const std::string url = "https://cdn.backend.example/promotion/2024/07/slide_3.png";
  // Both calls share one iteration, so the reported time is their sum.
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::crypto::sha256Hex(url));
    benchmark::DoNotOptimize(eng::http::percentEncode("utm_source=store&utm_medium=a/b"));
  }
}
BENCHMARK(BM_CacheNameAndEncoding);

}  // namespace
