#pragma once
// Whether a backend reply counts as a success, decided exactly: the final reply's HTTP status
// is 2xx and its one "STATUS" header is exactly the integer 200, 301 or 302 (the backend's own
// status; redirects themselves are followed by the HTTP client). More than one "STATUS" header
// is a failure.

#include <string>
#include <string_view>

#include "engine/http/HttpResponse.h"

namespace Quorvex::Http {

// True for the texts "200", "301" and "302" (white space around them allowed), nothing else.
bool isSuccessStatus(std::string_view statusHeader);

struct ReplyVerdict {
  bool ok = false;
  std::string failLine;  // the error line to log when !ok
};

// requestFail and responseFail are the two line prefixes of the caller (GET or texture):
// requestFail + the transport error, or responseFail + the "STATUS" text.
ReplyVerdict checkReply(const eng::http::HttpResponse& reply, std::string_view requestFail,
                        std::string_view responseFail);

}  // namespace Quorvex::Http
