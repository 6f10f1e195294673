#pragma once
// The stand-in of the publisher backend: every request of the SDK's endpoint table, answered
// from the reply data, with each input validated and served files confined to the data
// folder's "files" folder. Requests are handled one at a time.

#include <filesystem>
#include <memory>
#include <string>

#include "app/backend/EventLog.h"
#include "app/backend/ReplyData.h"

namespace httplib {
class Server;
}

namespace backend {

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
  void stop();
  // "http://ADDRESS:PORT" once bound.
  std::string address() const;

 private:
  void routes();
  std::unique_ptr<httplib::Server> server_;
  ReplyData data_;
  std::filesystem::path dataDir_;
  EventLog log_;
  std::string bindAddress_;
  int port_ = -1;
};

}  // namespace backend
