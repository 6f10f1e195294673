#pragma once
// The stand-in of the publisher backend: every request of the SDK's endpoint table, answered
// from the reply data, with each input validated and served files confined to the data
// folder's "files" folder. A poller holds the connections and a few workers answer complete
// requests, several at once, so slow or idle clients cannot hold up the others.

#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "app/backend/EventLog.h"
#include "app/backend/ReplyData.h"

namespace httplib {
struct Request;
}

namespace backend {

class PooledHttpServer;

class BackendServer {
 public:
  BackendServer(ReplyData data, std::filesystem::path dataDir, EventLog log);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Binds the listening socket; the port (a free one for 0), or -1 when it cannot.
  int bind(const std::string& address, int port);
  // Serves until stop(); call after bind().
  bool listen();
  // Call once running(): a stop() before the server listens is not seen.
  void stop();
  bool running() const;
  // "http://ADDRESS:PORT" once bound.
  std::string address() const;

 private:
  void routes();
  // The base of the links it hands out: its own address, or for a wildcard bind the address
  // the request came in on; never what the request says in its Host header.
  std::string linkBase(const httplib::Request& req) const;
  void record(const nlohmann::json& event);
  std::string newUuid();

  std::unique_ptr<PooledHttpServer> server_;
  const ReplyData data_;
  const std::filesystem::path dataDir_;
  std::mutex mutex_;  // the workers share the log and the identifier source
  EventLog log_;
  std::mt19937_64 rng_{std::random_device{}()};
  std::string bindAddress_;
  int port_ = -1;
};

}  // namespace backend
