/*
 * Builds a whole HTTP error reply by hand, with a JSON body like the one refuse() sends. The body
 * is made first because Content-Length needs its size in bytes.
 */
#include "app/backend/PlainReply.h"

#include <nlohmann/json.hpp>

namespace backend {

std::string plainErrorReply(int status, std::string_view reason, std::string_view why) {
  const std::string body =
      nlohmann::json{{"error", why}}.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  const std::string code = std::to_string(status);
  std::string out = "HTTP/1.1 " + code + " ";
  out.append(reason);
  out += "\r\nSTATUS: " + code +
         "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
  return out;
}

}  // namespace backend
