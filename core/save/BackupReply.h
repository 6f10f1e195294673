#pragma once
// How the backup client reads a reply of the backup service. Success is exactly result_code
// 2000 (a number or the text "2000") in a 2xx reply whose body is a JSON object with a
// `result`; everything else (transport errors, time-outs, other statuses, empty or non-object
// bodies, a missing code) is a failure, so every request ends in exactly one callback.

#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace eng::http {
struct HttpResponse;
}

namespace core {

struct BackupReply {
  bool ok = false;
  std::optional<eng::Json> data;  // member `data` of `result` when it is an object
  std::string why;                // of a failure, for the log (never the address)
};

BackupReply readBackupReply(const eng::http::HttpResponse& response);

}  // namespace core
