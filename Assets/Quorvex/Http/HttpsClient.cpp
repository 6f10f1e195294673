/*
 * Runs GETs as coroutines on the component: each takes the world's HTTP client, waits for the
 * operation, lets checkReply judge the reply and ends in one virtual handler, whose default passes
 * a bool to the matching callback. The JSON path parses the body first, and the image path decodes
 * it, on a worker or in place. GETs read their target from the url member, while downloads carry
 * their own URL and publish it only around their handlers.
 */
#include "Http/HttpsClient.h"

#include <memory>

#include "Http/QuorvexHttpConfig.h"
#include "Http/ReplyCheck.h"
#include "Utilities/Logger.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Url.h"
#include "engine/image/Png.h"
#include "engine/image/PngDecodeWorker.h"

namespace Quorvex::Http {
namespace {

// The request texts end in a colon before a reason; the response texts end in a space, as the
// status follows them.
constexpr std::string_view kGetRequestFail = "Https GET request FAIL : ";
constexpr std::string_view kGetResponseFail = "Https GET response FAIL ";
constexpr std::string_view kTextureRequestFail = "Https Texture request FAIL : ";
constexpr std::string_view kTextureResponseFail = "Https Texture response FAIL ";

}  // namespace

std::string HttpsClient::resolve(std::string_view path) {
  return QuorvexHttpConfig::HOST() + std::string(path);
}

// The separator is written raw and only the piece is encoded, so a slash inside a value does not
// split the path.
void HttpsClient::addResource(std::string& target, std::string_view resource) {
  target += QuorvexHttpConfig::SLASH;
  target += eng::http::encodePathSegment(resource);
}

void HttpsClient::addResource(std::string& target, int resource) {
  target += QuorvexHttpConfig::SLASH;
  target += std::to_string(resource);
}

// "a/b/12" gives "12" and "a/b/" gives an empty string. A query is not cut off: "a/12?x=1" gives
// "12?x=1".
std::string HttpsClient::resourceIdOf(std::string_view text) {
  const auto slash = text.rfind('/');
  return std::string(slash == std::string_view::npos ? text : text.substr(slash + 1));
}

void HttpsClient::sendGETRequest(std::string target, bool isResponseJson) {
  // Set before the sequence starts, because the coroutine reads this member and takes no URL as an
  // argument.
  url = std::move(target);
  startSequence(sendGETRequestCoroutine(isResponseJson));
}

// Every path that runs to its end calls exactly one of the three GET handlers.
eng::Sequence HttpsClient::sendGETRequestCoroutine(bool isResponseJson) {
  eng::http::HttpClient* client = world().http();
  if (!client) {
    co_await eng::wait::nextFrame();  // failures, too, arrive in a later frame
    Logger::error(std::string(kGetRequestFail) + "no HTTP client");
    onGETResponseFail();
    co_return;
  }
  // The cap of 1,048,576 bytes holds for plain replies too, not just for JSON.
  const auto op = client->get({.url = url,
                               .connectTimeout = connectTimeout,
                               .totalTimeout = totalTimeout,
                               .maxBodyBytes = kMaxJsonBytes});
  co_await eng::wait::operation(op);
  const auto& reply = op->response();
  const ReplyVerdict verdict = checkReply(reply, kGetRequestFail, kGetResponseFail);
  if (!verdict.ok) {
    Logger::error(verdict.failLine);
    onGETResponseFail();
    co_return;
  }
  // A plain reply succeeds on checkReply's verdict alone; its body is not looked at.
  if (!isResponseJson) {
    onGETResponseSuccess();
    co_return;
  }
  // With exceptions off, malformed text yields a discarded value, which is not an object. Broken
  // JSON and valid non-objects such as "[1]" thus share the fail path below.
  const eng::Json json = eng::Json::parse(reply.body, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    Logger::error(std::string(kGetResponseFail) + std::string(*reply.header("STATUS")) +
                  " (the reply is not a JSON object)");
    onGETResponseFail();
    co_return;
  }
  onGETResponseSuccess(json);
}

eng::Sequence HttpsClient::sendTextureRequestCoroutine(std::string imageUrl) {
  // Several downloads may be in flight: each reply says whose it is while its handler runs.
  const std::string requestUrl = imageUrl;
  // Nothing suspends between setting and clearing the URL, so another download cannot overwrite it
  // while the handler runs. The lambda uses the copy because imageUrl is moved into the request
  // further down.
  const auto fail = [this, &requestUrl] {
    textureReplyUrl_ = requestUrl;
    onTextureResponseFail();
    textureReplyUrl_.clear();
  };
  eng::http::HttpClient* client = world().http();
  if (!client) {
    co_await eng::wait::nextFrame();
    Logger::error(std::string(kTextureRequestFail) + "no HTTP client");
    fail();
    co_return;
  }
  // The cap of 4,194,304 bytes applies to the file as downloaded, not to the decoded pixels.
  const auto op = client->get({.url = std::move(imageUrl),
                               .connectTimeout = connectTimeout,
                               .totalTimeout = totalTimeout,
                               .maxBodyBytes = kMaxImageBytes});
  co_await eng::wait::operation(op);
  const auto& reply = op->response();
  const ReplyVerdict verdict = checkReply(reply, kTextureRequestFail, kTextureResponseFail);
  if (!verdict.ok) {
    Logger::error(verdict.failLine);
    fail();
    co_return;
  }
  // A picture of the promotion's size takes longer to decode than a frame lasts: a worker
  // decodes it. Headless runs (a fake clock) decode here, so what they do is tied to their
  // frames and not to the worker's speed; nobody watches their frames.
  std::optional<eng::RgbaImage> image;
  std::string why;
  if (dynamic_cast<const eng::FakeClock*>(&world().clock())) {
    image = eng::png::decode(reply.body, &why);
  } else {
    // One worker serves all later downloads of this component; a component that loads no pictures
    // never creates it.
    if (!decoder_) decoder_ = std::make_unique<eng::png::DecodeWorker>();
    const std::shared_ptr<eng::png::DecodeJob> job = decoder_->decode(reply.body);
    // The frame keeps the job alive; the test holds a plain pointer (no owning copy in the
    // awaited expression, which this compiler's coroutines can release twice).
    const eng::png::DecodeJob* pending = job.get();
    co_await eng::wait::until([pending] { return pending->done(); });
    image = job->take();
    why = job->why();
  }
  // Both ways of decoding meet here: an empty image means failure, with the reason in why.
  if (!image) {
    Logger::error(std::string(kTextureResponseFail) + std::string(*reply.header("STATUS")) + " (" +
                  why + ")");
    fail();
    co_return;
  }
  // Filled only after a successful decode, so the fail handler does not see the bytes of a
  // rejected picture. Cleared right after the handler: an override that needs the file later must
  // copy it.
  downloadedPng_ = reply.body;
  textureReplyUrl_ = requestUrl;
  onTextureResponseSuccess(*image);
  textureReplyUrl_.clear();
  downloadedPng_.clear();
}

// An override that does not call this base version also silences onTextureResponse. The test is
// needed because calling an empty std::function throws.
void HttpsClient::onTextureResponseSuccess(const eng::RgbaImage& texture) {
  (void)texture;
  if (onTextureResponse) onTextureResponse(true);
}
void HttpsClient::onTextureResponseFail() {
  if (onTextureResponse) onTextureResponse(false);
}
void HttpsClient::onGETResponseSuccess() {
  if (onGETResponse) onGETResponse(true);
}
// The default drops the JSON and reports the same true as a plain reply; a subclass must override
// this to read the data.
void HttpsClient::onGETResponseSuccess(const eng::Json& json) {
  (void)json;
  if (onGETResponse) onGETResponse(true);
}
void HttpsClient::onGETResponseFail() {
  if (onGETResponse) onGETResponse(false);
}

}  // namespace Quorvex::Http
