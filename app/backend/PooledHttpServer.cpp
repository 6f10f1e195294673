#include "app/backend/PooledHttpServer.h"

#include <sys/socket.h>

#include <mutex>

#include "app/backend/GatheredStream.h"
#include "app/backend/PlainReply.h"

namespace backend {
namespace {

constexpr int kBacklog = 128;

// Accepted sockets go straight to the poller, so the accepting thread runs that hand-over
// itself; no queue of its own.
class HandOver : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

}  // namespace

PooledHttpServer::PooledHttpServer(ServeLimits limits) : limits_(limits) {
  new_task_queue = [] { return new HandOver; };  // the library takes ownership
}

PooledHttpServer::~PooledHttpServer() = default;

bool PooledHttpServer::bindPort(const std::string& host, int port) {
  if (!bind_to_port(host, port)) return false;
  widenBacklog();
  return true;
}

int PooledHttpServer::bindAnyPort(const std::string& host) {
  const int port = bind_to_any_port(host);
  if (port > 0) widenBacklog();
  return port;
}

void PooledHttpServer::widenBacklog() {
  // The library listens with a backlog of 5; listening again on the socket only widens it.
  ::listen(svr_sock_, kBacklog);
}

bool PooledHttpServer::serve() {
  warmUp();
  poller_ = std::make_unique<ConnectionPoller>(
      limits_.connections,
      [this](ConnectionPoller::Id id, GatheredRequest r) { return dispatch(id, std::move(r)); });
  workers_ = std::make_unique<httplib::ThreadPool>(limits_.workers);
  const bool ok = listen_after_bind();
  workers_->shutdown();  // finishes what was handed out; its replies are dropped below
  poller_->stop();
  workers_.reset();
  poller_.reset();
  return ok;
}

void PooledHttpServer::warmUp() {
  // The library builds a few tables (function-local statics) the first time it reads a
  // request. Reading one here, once for the process and before any worker exists, builds them
  // under std::call_once: every later reader, on whatever thread, is ordered after that in a
  // way ThreadSanitizer sees (it cannot see the library's own uninstrumented guard checks).
  static std::once_flag once;
  std::call_once(once, [this] {
    GatheredRequest request;
    request.head = "GET / HTTP/1.1\r\nHost: warm-up\r\n\r\n";
    GatheredStream stream(request);
    bool closed = false;
    process_request(stream, /*close_connection=*/true, closed, [](httplib::Request&) {});
  });
}

bool PooledHttpServer::process_and_close_socket(socket_t sock) {
  poller_->add(sock);
  return true;
}

bool PooledHttpServer::dispatch(ConnectionPoller::Id id, GatheredRequest request) {
  if (queued_.load() >= limits_.maxQueued) return false;
  ++queued_;
  workers_->enqueue([this, id, request = std::move(request)] {
    std::string reply;
    try {
      GatheredStream stream(request);
      bool closed = false;
      process_request(stream, /*close_connection=*/true, closed, [](httplib::Request&) {});
      reply = stream.takeReply();
    } catch (const std::exception&) {
      reply = plainErrorReply(500, "Internal Server Error", "the request could not be answered");
    }
    --queued_;
    poller_->reply(id, std::move(reply));
  });
  return true;
}

}  // namespace backend
