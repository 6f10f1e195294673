#pragma once
// The HTTP client of the game: GETs and form POSTs run by libcurl without blocking the frame. As a
// frame service it advances every transfer once a frame (in the input phase) and completes the
// operations there, so results always reach the main thread in a later frame than the request.
//
//   auto op = world().http()->get({.url = url});
//   co_await eng::wait::operation(op);
//   if (op->response().transportOk()) ...
//
// Headless engines pace the network to their frames: at the end of each frame the client
// waits until every transfer asked for has ended (its reply, an error or one of its own
// time-outs), and the next frame's input phase completes them. A reply is seen one frame after
// its request whatever the machine's speed, as picture decoding is. Windows keep real time:
// replies land in whichever frame is running when they arrive.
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
  // Runs the transfers already asked for (queued ones start) until each has ended, and leaves
  // their completion to the next poll. Blocks for as long as the slowest takes, bounded by its
  // time-outs. The headless engine calls it at the end of every frame.
  void settle();
  void settle(World& world) override;

  // Transfers queued or running (abandoned ones until the next poll drops them).
  std::size_t activeCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::http
