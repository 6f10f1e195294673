#pragma once
// A GET in flight. Await it in a sequence (co_await eng::wait::operation(op)); it is done in a
// later frame than the one that asked for it, on the main thread. Dropping every reference
// before it is done abandons the transfer: it completes into nothing.

#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/http/HttpResponse.h"

namespace eng::http {

class HttpOperation final : public AsyncOperation {
 public:
  // Valid once isDone().
  const HttpResponse& response() const { return response_; }

  void finish(HttpResponse response) {
    if (isDone()) return;
    response_ = std::move(response);
    complete();
  }

 private:
  HttpResponse response_;
};

}  // namespace eng::http
