// The SDK's reply checks and its promotion and access data: any reply and any JSON body is
// judged or read without a fault. The first line is the "STATUS" header, the rest the body.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "Http/Endpoints.h"
#include "Http/ReplyCheck.h"
#include "Promotion/PromotionData.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::log::setLevel(eng::LogLevel::Off);
  const auto [status, body] = fuzz::firstLine(fuzz::text(data, size));
  (void)Quorvex::Http::isSuccessStatus(status);
  // URL building: every piece is percent-encoded, so none can add a path level of its own.
  const std::string url =
      Quorvex::Http::Endpoints::installIdentifier("https://backend.example", 1, status, body);
  if (std::count(url.begin(), url.end(), '/') != 9) std::abort();
  eng::http::HttpResponse reply;
  reply.status = 200;
  reply.headers.push_back({"STATUS", std::string(status)});
  reply.body = std::string(body);
  (void)Quorvex::Http::checkReply(reply, "request failed: ", "response failed: ");
  const eng::Json json = eng::Json::parse(body, nullptr, false, true);
  if (!json.is_discarded()) {
    // What the access data loader does with a successful reply.
    Quorvex::PromotionData::setData(json);
    (void)Quorvex::PromotionData::isPromotionDataNull();
    Quorvex::PromotionData::clear();
  }
  return 0;
}
