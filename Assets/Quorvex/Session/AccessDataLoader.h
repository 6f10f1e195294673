#pragma once
// Asks the backend for this install's access data (the cross-promotion content).

#include <functional>

#include "Http/HttpsClient.h"

namespace Quorvex {

class AccessDataLoader : public Http::HttpsClient {
 public:
  std::function<void(bool)> onReceiveAccess;

  // The callback learns whether the reply held usable cross-promotion data.
  void request(std::function<void(bool)> onReceive);

 protected:
  using HttpsClient::onGETResponseSuccess;
  void onGETResponseSuccess(const eng::Json& json) override;
  void onGETResponseFail() override;
};

}  // namespace Quorvex
