#pragma once
// Reports the install referrer that the platform side hands over.

#include <string>
#include <string_view>

#include "Http/HttpsClient.h"
#include "engine/core/Event.h"

namespace Quorvex {

class AndroidReferrerRequester : public Http::HttpsClient {
 public:
  eng::Event<> onMessageReceive;
  std::string message;  // the install referrer

  // Called by the platform side with the referrer.
  void onNativeMessageReceive(std::string_view referrer);
  // Sends the referrer report; its outcome is not used.
  void request();
};

}  // namespace Quorvex
