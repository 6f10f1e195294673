#pragma once
// A whole HTTP reply written without the HTTP library, for the answers the connection poller
// gives by itself (time-out, oversized head, busy): the same JSON error body and "STATUS"
// header as every other reply of the stand-in, and the connection closed after it.

#include <string>
#include <string_view>

namespace backend {

// {"error": why} as the body of `status` `reason`.
std::string plainErrorReply(int status, std::string_view reason, std::string_view why);

}  // namespace backend
