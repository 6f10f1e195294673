/*
 * Answers the SDK's requests over HTTP: the constructor registers the handlers, bind() fixes the
 * address and port, and listen() then serves with them. A handler cuts the path or query into
 * pieces, checks them before converting them, records an event and sends JSON or a file. Refusals
 * go out through refuse() before anything is recorded. Handlers can run at once on several
 * workers, so the log and the random source share one mutex, while the reply data and the folder
 * are constant.
 */
#include "app/backend/BackendServer.h"

#include <httplib.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/backend/PooledHttpServer.h"
#include "app/backend/RequestChecks.h"

namespace backend {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxReferrer = 2048;

// The dump is compact ASCII, and bytes that are not valid UTF-8 become a replacement character
// instead of making dump() throw. The status is repeated in a STATUS header.
void reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_header("STATUS", std::to_string(status));
  res.set_content(body.dump(-1, ' ', true, json::error_handler_t::replace), "application/json");
}

void refuse(httplib::Response& res, int status, std::string_view why) {
  reply(res, status, json{{"error", why}});
}

// Empty pieces are kept, so "7/a/" gives "7", "a" and "", and an empty path gives one empty piece.
// The result is thus never empty and seg[0] can be read without a check.
std::vector<std::string> segments(const std::string& path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const auto slash = path.find('/', start);
    // At the last piece slash is npos, and npos minus start is still at least as long as what is
    // left, so substr() takes the rest.
    out.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) return out;
    start = slash + 1;
  }
}

// An optional minus and one to ten digits. That can exceed an int, as 9999999999 does, but fits
// the long long the caller converts it to.
bool isRid(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return !s.empty() && s.size() <= 10 && s.find_first_not_of("0123456789") == std::string::npos;
}

bool isWildcard(const std::string& address) {
  return address.empty() || address == "0.0.0.0" || address == "::";
}

// An IPv6 address needs brackets, so that its own colons stay apart from the one before the port.
std::string urlOf(const std::string& host, int port) {
  const bool v6 = host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// What the error body says for the statuses the HTTP library decides by itself.
std::string_view whyOf(int status) {
  switch (status) {
    case 400:
      return "the request is malformed";
    case 404:
      return "no such request";
    case 405:
      return "only GET and HEAD are served";
    case 413:
      return "the request body is too large";
    case 414:
      return "the request line is too long";
    default:
      return "the request failed";
  }
}

bool isToken(std::string_view s) {
  return !s.empty() && s.size() <= 32 &&
         s.find_first_not_of(
             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&'*+-.^_`|~") ==
             std::string_view::npos;
}

// A request line of three parts whose method is neither GET nor HEAD.
bool isUnknownMethodLine(const httplib::Request& req) {
  return isToken(req.method) && req.method != "GET" && req.method != "HEAD" &&
         !req.target.empty() && req.version.rfind("HTTP/1.", 0) == 0;
}

}  // namespace

BackendServer::BackendServer(ReplyData data, std::filesystem::path dataDir, EventLog log)
    : server_(std::make_unique<PooledHttpServer>()),
      data_(std::move(data)),
      dataDir_(std::move(dataDir)),
      log_(std::move(log)) {
  server_->set_payload_max_length(4096);
  // The handlers installed here capture this, so the object must stay where it was built.
  routes();
}

BackendServer::~BackendServer() = default;

int BackendServer::bind(const std::string& address, int port) {
  bindAddress_ = address;
  // Port 0 lets the system choose, and the port it chose is kept, since address() and the links
  // handed out are built from port_. Both members are written without the lock, so this must come
  // before serving starts.
  port_ =
      port == 0 ? server_->bindAnyPort(address) : (server_->bindPort(address, port) ? port : -1);
  return port_;
}

bool BackendServer::listen() {
  return server_->serve();
}

void BackendServer::stop() {
  server_->stop();
}

bool BackendServer::running() const {
  return server_->is_running();
}

std::string BackendServer::address() const {
  return urlOf(bindAddress_, port_);
}

std::string BackendServer::linkBase(const httplib::Request& req) const {
  if (isWildcard(bindAddress_) && !req.local_addr.empty()) return urlOf(req.local_addr, port_);
  return address();
}

void BackendServer::record(const nlohmann::json& event) {
  std::lock_guard lock(mutex_);
  log_.record(event);
}

// Fills a template of the version 4 UUID form: each x becomes a random hex digit, the 4 stays, and
// y becomes 8, 9, a or b, since 8 plus 0 to 3 indexes those. It takes the same non-recursive mutex
// as record(), so neither may be called while that lock is held.
std::string BackendServer::newUuid() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::uniform_int_distribution<int> hex(0, 15);
  std::string s = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  std::lock_guard lock(mutex_);
  for (char& c : s) {
    if (c == 'x') c = kHex[hex(rng_)];
    if (c == 'y') c = kHex[8 + hex(rng_) % 4];
  }
  return s;
}

void BackendServer::routes() {
  httplib::Server& s = *server_;

  // The path after the prefix reads game id, uuid, kind and the kind's own values; an install has
  // "i" in place of the uuid, as it is asking for one. The number of pieces is part of the match,
  // so a known kind with a piece too many falls through to the final 404.
  s.Get(R"(/v3/l/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    const auto seg = segments(req.matches[1]);
    if (!isGameId(seg[0])) return refuse(res, 400, "the game id is not a number");
    if (std::stoi(seg[0]) != data_.gameId) return refuse(res, 404, "unknown game");
    const int game = data_.gameId;

    if (seg.size() == 5 && seg[1] == "i") {
      if (seg[2] != "android" && seg[2] != "ios") return refuse(res, 400, "unknown platform");
      if (!isRegion(seg[3])) return refuse(res, 400, "the region is not a region code");
      if (!isAdvertisingId(seg[4])) return refuse(res, 400, "not an advertising identifier");
      const std::string issued = newUuid();
      record({{"event", "install"},
              {"gameId", game},
              {"platform", seg[2]},
              {"region", seg[3]},
              {"advertisingId", seg[4]},
              {"uuid", issued}});
      return reply(res, 200, json{{"uuid", issued}});
    }
    // The size is tested first because seg[1] and seg[2] are read from here on.
    if (seg.size() < 3 || !isUuid(seg[1])) return refuse(res, 404, "no such request");
    const std::string& uuid = seg[1];
    const std::string& kind = seg[2];

    if (kind == "a" && seg.size() == 3) {
      record({{"event", "access"}, {"gameId", game}, {"uuid", uuid}});
      return reply(res, 200, data_.accessFor(linkBase(req)));
    }
    if (kind == "r" && seg.size() == 3) {
      const std::string referrer = req.get_param_value("referrer");
      if (referrer.size() > kMaxReferrer) return refuse(res, 400, "the referrer is too long");
      record({{"event", "referrer"}, {"gameId", game}, {"uuid", uuid}, {"referrer", referrer}});
      return reply(res, 200, json::object());
    }
    if ((kind == "c" || kind == "e") && seg.size() == 5) {
      if (!isPromotionLetter(seg[3])) return refuse(res, 400, "unknown promotion kind");
      if (!isGameId(seg[4])) return refuse(res, 400, "the promoted game id is not a number");
      json event{{"event", kind == "c" ? "click" : "expose"},
                 {"gameId", game},
                 {"uuid", uuid},
                 {"type", seg[3]},
                 {"promotedGameId", std::stoi(seg[4])}};
      // The rid is optional, but one that is present has to be valid; an empty one is refused. The
      // event is recorded only after this check.
      if (req.has_param("rid")) {
        const std::string rid = req.get_param_value("rid");
        if (!isRid(rid)) return refuse(res, 400, "the rid is not a number");
        event["rid"] = std::stoll(rid);
      }
      record(event);
      return reply(res, 200, json::object());
    }
    if (kind == "p" && seg.size() == 4) {
      if (!isProductCode(seg[3])) return refuse(res, 400, "not a product code");
      record({{"event", "purchase"}, {"gameId", game}, {"uuid", uuid}, {"product", seg[3]}});
      return reply(res, 200, json::object());
    }
    if (kind == "ad" && seg.size() == 4) {
      if (seg[3] != "i" && seg[3] != "r") return refuse(res, 400, "unknown ad kind");
      record({{"event", "watchedAd"}, {"gameId", game}, {"uuid", uuid}, {"ad", seg[3]}});
      return reply(res, 200, json::object());
    }
    return refuse(res, 404, "no such request");
  });

  // The SDK asks for "/v3/privacyPolicy//?..." (an empty last piece); one slash is fine too.
  s.Get(R"(/v3/privacyPolicy//?)", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string game = req.get_param_value("gameId");
    const std::string cc = req.get_param_value("cc");
    const std::string version = req.get_param_value("version");
    if (!isGameId(game)) return refuse(res, 400, "the game id is not a number");
    if (std::stoi(game) != data_.gameId) return refuse(res, 404, "unknown game");
    if (!isRegion(cc)) return refuse(res, 400, "the region is not a region code");
    if (!isGameId(version)) return refuse(res, 400, "the version is not a number");
    record({{"event", "privacyPolicy"},
            {"gameId", data_.gameId},
            {"cc", cc},
            {"version", std::stoi(version)}});
    return reply(res, 200,
                 json{{"success", true},
                      {"accepted", data_.needsAcceptance(cc)},
                      {"version", data_.privacyVersion},
                      {"privacyPolicy", data_.privacyText}});
  });

  s.Get(R"(/files/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    // The name from the URL is used as a path only through fileInside(), whose empty result
    // becomes a 404.
    const auto file = fileInside(dataDir_ / "files", req.matches[1].str());
    if (!file) return refuse(res, 404, "no such file");
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream bytes;
    if (!(bytes << in.rdbuf())) return refuse(res, 500, "cannot read the file");
    res.status = 200;
    res.set_header("STATUS", "200");
    // Downloads are logged; a HEAD only asks about the file.
    if (req.method == "GET") record({{"event", "file"}, {"name", req.matches[1].str()}});
    const bool png = file->extension() == ".png";
    res.set_content(bytes.str(), png ? "image/png" : "application/octet-stream");
  });

  // Only GET and HEAD are served: any other method is refused before its body is read.
  s.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    // Unhandled lets the library go on to the routes above; Handled ends the request with the
    // refusal below.
    if (req.method == "GET" || req.method == "HEAD")
      return httplib::Server::HandlerResponse::Unhandled;
    res.set_header("Allow", "GET, HEAD");
    refuse(res, 405, whyOf(405));
    return httplib::Server::HandlerResponse::Handled;
  });
  s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    // A body already present, such as one from refuse(), carries a more exact reason and is kept.
    if (!res.body.empty()) return;
    // The library refuses a method it does not know as malformed; in a well-formed request
    // line it is a method all the same.
    if (res.status == 400 && isUnknownMethodLine(req)) {
      res.set_header("Allow", "GET, HEAD");
      res.status = 405;
    }
    refuse(res, res.status, whyOf(res.status));
  });
  // The exception's text is not passed on; the client gets the same fixed sentence for each one.
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    refuse(res, 500, "the request could not be answered");
  });
}

}  // namespace backend
