/*
 * Turns a backend reply into a verdict plus the line to log. checkReply runs its tests in a fixed
 * order, so the first failure decides the text: transport, missing STATUS, repeated STATUS, STATUS
 * value, then HTTP status. Only a transport failure uses the requestFail prefix.
 */
#include "Http/ReplyCheck.h"

#include <charconv>

#include "Http/QuorvexHttpConfig.h"

namespace Quorvex::Http {
namespace {

std::string_view trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

}  // namespace

bool isSuccessStatus(std::string_view statusHeader) {
  const std::string_view t = trim(statusHeader);
  // from_chars would accept a leading minus, so the first character must already be a digit.
  if (t.empty() || t.front() < '0' || t.front() > '9') return false;  // no sign, no space
  int code = 0;
  const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), code);
  // Stopping before the end rejects "200 OK"; a number too large for int sets ec.
  if (ec != std::errc{} || ptr != t.data() + t.size()) return false;
  return code == 200 || code == 301 || code == 302;
}

ReplyVerdict checkReply(const eng::http::HttpResponse& reply, std::string_view requestFail,
                        std::string_view responseFail) {
  if (!reply.transportOk()) return {false, std::string(requestFail) + reply.error};
  const auto status = reply.header(QuorvexHttpConfig::RES_STATUS);
  const std::string httpCode = "HTTP " + std::to_string(reply.status);
  if (!status) return {false, std::string(responseFail) + "(no STATUS header, " + httpCode + ")"};
  // Two verdicts in one reply cannot be trusted, whichever comes last.
  if (const auto count = reply.headerCount(QuorvexHttpConfig::RES_STATUS); count > 1)
    return {false, std::string(responseFail) + "(" + std::to_string(count) + " STATUS headers, " +
                       httpCode + ")"};
  if (!isSuccessStatus(*status)) return {false, std::string(responseFail) + std::string(*status)};
  // STATUS "200" on an HTTP 500 reply still fails, logged as responseFail + "200 (HTTP 500)".
  if (!reply.statusIs2xx())
    return {false, std::string(responseFail) + std::string(*status) + " (" + httpCode + ")"};
  return {true, {}};
}

}  // namespace Quorvex::Http
