#pragma once
// One thread holds every open connection of the stand-in. It gathers each request head without
// blocking anyone, hands complete heads to the workers and sends back their replies. A client
// that is slow, idle or never reads costs a slot here, never a worker; each connection has a
// deadline to bring its request head and another to take its reply.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace backend {

struct PollerLimits {
  std::chrono::milliseconds readTimeout{5000};   // from accept to the end of the request head
  std::chrono::milliseconds writeTimeout{5000};  // from the reply being ready to its last byte
  std::size_t maxHeadBytes = 16 * 1024;
  std::size_t maxConnections = 512;
};

// A complete request head (through its blank line) and the two ends of its connection.
struct GatheredRequest {
  std::string head;
  std::string remoteIp;
  int remotePort = -1;
  std::string localIp;
  int localPort = -1;
};

class ConnectionPoller {
 public:
  using Id = std::uint64_t;
  // Called on the poller's thread with each complete head; the answer comes later through
  // reply(). False when no worker can take it: the client is told the server is busy.
  using Dispatch = std::function<bool(Id, GatheredRequest)>;

  ConnectionPoller(PollerLimits limits, Dispatch dispatch);
  ~ConnectionPoller();  // stops and closes every connection
  ConnectionPoller(const ConnectionPoller&) = delete;
  ConnectionPoller& operator=(const ConnectionPoller&) = delete;

  // From any thread. The poller owns the socket from now on.
  void add(int fd);
  // From any thread: the whole reply to the request handed out as `id` (empty: none).
  void reply(Id id, std::string bytes);
  void stop();

 private:
  enum class Phase { Reading, Working, Writing, Closing };
  struct Connection {
    int fd = -1;
    Phase phase = Phase::Reading;
    std::string in;
    std::string out;
    std::size_t sent = 0;
    std::chrono::steady_clock::time_point deadline;
    GatheredRequest ends;  // the addresses; the head is filled in when it is complete
  };

  void run();
  void takeNewWork();
  void open(int fd);
  void onReadable(Id id, Connection& c);
  void onWritable(Id id, Connection& c);
  void answer(Id id, Connection& c, std::string bytes);
  void close(Id id);
  void expire();
  void wake();

  const PollerLimits limits_;
  const Dispatch dispatch_;
  int wakeFd_ = -1;

  std::mutex mutex_;  // guards the three below, handed over from other threads
  std::vector<int> incoming_;
  std::vector<std::pair<Id, std::string>> replies_;
  bool stopping_ = false;

  // Only the poller's thread touches these.
  std::map<Id, Connection> connections_;
  Id nextId_ = 1;

  std::thread thread_;
};

}  // namespace backend
