/*
 * Reduces an HTTP response to success with optional data, or failure with a reason. The checks run
 * from the transport inwards to the JSON, so the reason names the outermost layer that failed.
 */
#include "core/save/BackupReply.h"

#include "engine/http/HttpResponse.h"

namespace core {
namespace {

bool isSuccessCode(const eng::Json& code) {
  if (code.is_number_integer()) return code.get<long long>() == 2000;
  if (code.is_number_unsigned()) return code.get<unsigned long long>() == 2000;
  if (code.is_string()) return code.get<std::string>() == "2000";
  return false;
}

BackupReply failed(std::string why) {
  BackupReply r;
  r.why = std::move(why);
  return r;
}

}  // namespace

BackupReply readBackupReply(const eng::http::HttpResponse& response) {
  if (!response.transportOk()) return failed(response.error);
  if (!response.statusIs2xx()) return failed("HTTP status " + std::to_string(response.status));
  if (response.body.empty()) return failed("empty reply");
  // With exceptions off, malformed text yields a value that is not an object, so the next check
  // catches it as well.
  const eng::Json json = eng::Json::parse(response.body, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return failed("the reply is not a JSON object");
  const auto code = json.find("result_code");
  if (code == json.end()) return failed("the reply has no result_code");
  // Cut to 40 characters to keep a long value from flooding the log.
  if (!isSuccessCode(*code)) return failed("result_code " + code->dump().substr(0, 40));
  const auto result = json.find("result");
  if (result == json.end()) return failed("a success without result");
  BackupReply r;
  r.ok = true;
  // A result without a data object is still a success; data then stays empty.
  if (result->is_object())
    if (const auto data = result->find("data"); data != result->end() && data->is_object())
      r.data = *data;
  return r;
}

}  // namespace core
