#pragma once
// A cpp-httplib server that cannot be starved by its clients: a ConnectionPoller holds every
// connection and gathers request heads, and a bounded pool of workers handles complete heads
// only, so a worker never waits on the network. Handlers run on the workers, several at once.

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "app/backend/ConnectionPoller.h"

namespace backend {

struct ServeLimits {
  PollerLimits connections;
  std::size_t workers = 4;
  std::size_t maxQueued = 64;  // heads waiting for a worker; beyond, "busy"
};

class PooledHttpServer : public httplib::Server {
 public:
  explicit PooledHttpServer(ServeLimits limits = {});
  ~PooledHttpServer() override;

  // As bind_to_port / bind_to_any_port, with a listen backlog that takes a burst of clients.
  bool bindPort(const std::string& host, int port);
  int bindAnyPort(const std::string& host);
  // Serves until stop(); the poller and the workers live as long as this call.
  bool serve();

 private:
  bool process_and_close_socket(socket_t sock) override;
  bool dispatch(ConnectionPoller::Id id, GatheredRequest request);
  void widenBacklog();
  void warmUp();

  const ServeLimits limits_;
  std::unique_ptr<ConnectionPoller> poller_;
  std::unique_ptr<httplib::ThreadPool> workers_;
  std::atomic<std::size_t> queued_{0};
};

}  // namespace backend
