// How the stand-in serves its connections: methods it refuses, error bodies, the addresses in
// its links, many requests at once, and clients that are slow, idle or never finish.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/backend/helpers/BackendFixture.h"
#include "app/backend/helpers/RawConnection.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using fttest::kZeroId;
using fttest::RawConnection;
using nlohmann::json;

// The status line's code, the headers and the body of a whole raw reply.
struct RawReply {
  // Stays 0 when the text does not begin as an HTTP/1.1 reply, for example when nothing arrived.
  int status = 0;
  std::string headers;
  std::string body;
};

// Splits at the first blank line and takes the body as it came, without regard to Content-Length
// or chunks. With no blank line, headers holds the whole text and body stays empty.
RawReply parse(const std::string& raw) {
  RawReply r;
  // "HTTP/1.1 " is 9 characters and the code takes 3 more, so anything under 12 bytes has no full
  // code to read.
  if (raw.rfind("HTTP/1.1 ", 0) != 0 || raw.size() < 12) return r;
  r.status = std::stoi(raw.substr(9, 3));
  const auto end = raw.find("\r\n\r\n");
  r.headers = raw.substr(0, end);
  if (end != std::string::npos) r.body = raw.substr(end + 4);
  return r;
}

class BackendServingTest : public fttest::BackendFixture {
 protected:
  // Opens a new connection for each request and reads until the server closes it or 5 s have
  // passed. A failed connect is only recorded, since ASSERT cannot be used in a function that
  // returns a value.
  RawReply exchange(const std::string& request) {
    RawConnection c(port_);
    EXPECT_TRUE(c.connected());
    c.send(request);
    return parse(c.readAll(5s));
  }
  // Parsing with exceptions off turns a body that is not JSON into a discarded value, so the
  // result is an empty string and the comparison in the test fails instead of throwing.
  std::string error(const RawReply& r) {
    const json j = json::parse(r.body, nullptr, false);
    return j.is_object() && j.contains("error") ? j["error"].get<std::string>() : "";
  }
};

TEST_F(BackendServingTest, OnlyGetAndHeadAreServedAndABodyIsNeverAwaited) {
  const char* requests[] = {
      // Announces a body that never comes: the refusal must not wait for it.
      "POST /v3/l/1/i/android/DE/x HTTP/1.1\r\nHost: a\r\nContent-Length: 100\r\n\r\n",
      "PUT /files/promo_1.png HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\n\r\nabc",
      "DELETE /files/promo_1.png HTTP/1.1\r\nHost: a\r\n\r\n",
      "PATCH /v3 HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n",
      "OPTIONS * HTTP/1.1\r\nHost: a\r\n\r\n",
      "BREW /pot HTTP/1.1\r\nHost: a\r\n\r\n",  // a method nobody knows is still a method
  };
  for (const char* request : requests) {
    const auto start = Clock::now();
    const RawReply r = exchange(request);
    // The bound is below the 5 s limit of readAll, so a server that held the connection open for
    // the missing body would fail here.
    EXPECT_LT(Clock::now() - start, 3s) << request;
    EXPECT_EQ(r.status, 405) << request;
    EXPECT_NE(r.headers.find("Allow: GET, HEAD"), std::string::npos) << r.headers;
    EXPECT_NE(r.headers.find("STATUS: 405"), std::string::npos) << r.headers;
    EXPECT_EQ(error(r), "only GET and HEAD are served") << request;
  }
  const RawReply head = exchange("HEAD /files/promo_1.png HTTP/1.1\r\nHost: a\r\n\r\n");
  EXPECT_EQ(head.status, 200);
  EXPECT_TRUE(head.body.empty());
  // Neither the refusals nor the HEAD leave a record, whereas a GET of the same picture logs a
  // "file" event.
  EXPECT_TRUE(events().empty());
}

TEST_F(BackendServingTest, AnErrorBodySaysWhatWasWrong) {
  // The order of the checks shows in the messages: the id x is no valid id either, yet game 9 is
  // reported first, and so is the region de. The 9000-letter request line comes to 9014 bytes,
  // below the 16384 allowed for the head, so it meets the limit of the line itself.
  const struct {
    std::string request;
    int status;
    std::string error;
  } cases[] = {
      {"GET /nothing HTTP/1.1\r\nHost: a\r\n\r\n", 404, "no such request"},
      {"GET /v3/l/9/i/android/DE/x HTTP/1.1\r\n\r\n", 404, "unknown game"},
      {"GET /v3/l/1/i/android/de/x HTTP/1.1\r\n\r\n", 400, "the region is not a region code"},
      {"HELLO\r\n\r\n", 400, "the request is malformed"},
      {"GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", 414, "the request line is too long"},
      {"GET / HTTP/1.1\r\nX-Big: " + std::string(20000, 'b') + "\r\n\r\n", 431,
       "the request head is longer than 16384 bytes"},
  };
  for (const auto& c : cases) {
    const RawReply r = exchange(c.request);
    EXPECT_EQ(r.status, c.status) << c.request.substr(0, 40);
    EXPECT_NE(r.headers.find("STATUS: " + std::to_string(c.status)), std::string::npos)
        << r.headers;
    EXPECT_EQ(error(r), c.error) << c.request.substr(0, 40);
  }
}

TEST_F(BackendServingTest, LinksUseItsOwnAddressNeverTheHostHeader) {
  const RawReply r = exchange(std::string("GET /v3/l/1/") + kZeroId +
                              "/a HTTP/1.1\r\nHost: evil.example:81\r\n\r\n");
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(json::parse(r.body)["cp"]["resourceUrls"][0],
            "http://127.0.0.1:" + std::to_string(port_) + "/files/promo_1.png");
}

TEST_F(BackendServingTest, BoundToEveryAddressLinksNameTheOneTheClientReached) {
  std::string error;
  auto data = backend::ReplyData::load(dir_ / "data", error);
  ASSERT_TRUE(data) << error;
  // A second server beside the fixture's, with its own copy of the reply data and a log that is
  // not opened here.
  backend::BackendServer wide(std::move(*data), dir_ / "data", backend::EventLog{});
  const int port = wide.bind("0.0.0.0", 0);
  ASSERT_GT(port, 0);
  std::thread serving([&] { wide.listen(); });
  while (!wide.running())
    std::this_thread::sleep_for(1ms);
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(5, 0);
  const auto r = client.Get((std::string("/v3/l/1/") + kZeroId + "/a").c_str(),
                            httplib::Headers{{"Host", "evil.example"}});
  // Stopped and joined before the reply is asserted: an ASSERT that returned with the thread still
  // joinable would end the whole test program.
  wide.stop();
  serving.join();
  ASSERT_TRUE(r);
  EXPECT_EQ(json::parse(r->body)["cp"]["resourceUrls"][0],
            "http://127.0.0.1:" + std::to_string(port) + "/files/promo_1.png");
}

TEST_F(BackendServingTest, RequestsAtOnceAreAllAnsweredAndLoggedWhole) {
  constexpr int kThreads = 8;
  constexpr int kEach = 20;
  std::vector<std::thread> clients;
  // One list per client thread, all created up front, so the threads append without a lock.
  std::vector<std::vector<std::string>> uuids(kThreads);
  for (int t = 0; t < kThreads; ++t)
    clients.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", port_);
      c.set_read_timeout(5, 0);
      for (int i = 0; i < kEach; ++i)
        if (auto r = c.Get((std::string("/v3/l/1/i/android/DE/") + kZeroId).c_str());
            r && r->status == 200)
          uuids[t].push_back(json::parse(r->body)["uuid"]);
    });
  for (auto& c : clients)
    c.join();
  // A repeated id collapses in the set and a failed request adds none, so either one brings the
  // size below 8 * 20 = 160.
  std::set<std::string> distinct;
  for (const auto& list : uuids)
    distinct.insert(list.begin(), list.end());
  EXPECT_EQ(distinct.size(), std::size_t{kThreads * kEach});
  const auto logged = events();  // every line parses: no two records mixed
  ASSERT_EQ(logged.size(), std::size_t{kThreads * kEach});
  for (const auto& e : logged)
    EXPECT_EQ(distinct.count(e["uuid"].get<std::string>()), 1u);
}

TEST_F(BackendServingTest, FiftySlowClientsCannotStarveAWellFormedRequest) {
  constexpr int kSlow = 50;
  constexpr auto kHold = 10s;
  // Half send a request a byte at a time and never finish it, half connect and say nothing.
  std::vector<std::unique_ptr<RawConnection>> slow;
  std::vector<std::string> heard(kSlow);
  for (int i = 0; i < kSlow; ++i) {
    // Held by pointer because a RawConnection can be neither copied nor moved, which a growing
    // vector would need.
    slow.push_back(std::make_unique<RawConnection>(port_));
    ASSERT_TRUE(slow.back()->connected());
    if (i % 2 == 0) slow.back()->send("GET /v3/l/1/i/android/DE/");
  }
  int asked = 0;
  int answered = 0;
  auto slowest = Clock::duration::zero();
  const auto start = Clock::now();
  // The schedule advances by 500 ms from the planned time, not from the end of the last answer.
  // That gives about 19 requests in 10 s, and the check for at least 15 leaves room for a slow
  // machine.
  auto nextAsk = start + 500ms;
  for (int round = 0; Clock::now() - start < kHold && round < 1000; ++round) {
    for (int i = 0; i < kSlow; ++i) {
      heard[i] += slow[i]->takeAvailable();
      // One more byte each round, about every 100 ms, until the server replies. A time-out that
      // started again with every byte would never cut these clients off.
      if (i % 2 == 0 && heard[i].empty()) slow[i]->send("0");
    }
    if (Clock::now() >= nextAsk) {
      nextAsk += 500ms;
      ++asked;
      // A new client each time, so that every request needs a new connection while the slow ones
      // hold theirs; the measured time includes connecting.
      httplib::Client client("127.0.0.1", port_);
      client.set_connection_timeout(5, 0);
      client.set_read_timeout(5, 0);
      const auto sent = Clock::now();
      const auto r = client.Get("/v3/privacyPolicy//?gameId=1&cc=DE&version=0");
      slowest = std::max(slowest, Clock::now() - sent);
      if (r && r->status == 200) ++answered;
    }
    std::this_thread::sleep_for(100ms);
  }
  int cut = 0;
  // A silent client has to get a 408 as well, although it never sent a byte.
  for (int i = 0; i < kSlow; ++i)
    cut += parse(heard[i]).status == 408 ? 1 : 0;
  const auto slowestMs = std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count();
  std::printf(
      "slow clients: %d held for 10 s, %d cut by the read time-out; well-formed "
      "requests: %d of %d answered, the slowest in %lld ms\n",
      kSlow, cut, answered, asked, static_cast<long long>(slowestMs));
  EXPECT_GE(asked, 15);
  EXPECT_EQ(answered, asked);
  EXPECT_LT(slowest, 1s);
  // Every slow client was told it took too long before the hold was over.
  EXPECT_EQ(cut, kSlow);
}

}  // namespace
