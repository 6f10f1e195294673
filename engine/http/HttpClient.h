#pragma once
// The HTTP client of the game: GETs and form POSTs run by libcurl without blocking the frame. As a
// frame service it advances every transfer once a frame (in the input phase) and completes the
// operations there, so results always reach the main thread in a later frame than the request.
//
//   auto op = world().http()->get({.url = url});
//   co_await eng::wait::operation(op);
//   if (op->response().transportOk()) ...
//
// Policy, the same for every caller: https with peer and host verification; plain http only
// to loopback hosts; redirects followed here, limited in number and to https; connect and
// total time-outs; a cap on the body size. Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/http/HttpOperation.h"
#include "engine/http/HttpRequest.h"

namespace eng::http {

// The url-encoded body of a form: name=value pairs joined by "&", both percent-encoded.
std::string encodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

class HttpClient final : public FrameService {
 public:
  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues the request (a GET unless request.method says otherwise); the transfer begins at
  // the next poll. Never completes synchronously.
  std::shared_ptr<HttpOperation> get(HttpRequest request);
  // Queues a form POST of `request.form` to `request.url`, under the same policy.
  std::shared_ptr<HttpOperation> postForm(HttpRequest request);

  // Advances the transfers and completes those that ended. The engine calls it each frame.
  void poll();
  void input(World& world) override;

  // Transfers queued or running (abandoned ones until the next poll drops them).
  std::size_t activeCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::http
