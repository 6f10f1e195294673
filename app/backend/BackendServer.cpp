#include "app/backend/BackendServer.h"

#include <httplib.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/backend/RequestChecks.h"

namespace backend {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxReferrer = 2048;

void reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_header("STATUS", std::to_string(status));
  res.set_content(body.dump(-1, ' ', true, json::error_handler_t::replace), "application/json");
}

void refuse(httplib::Response& res, int status, std::string_view why) {
  reply(res, status, json{{"error", why}});
}

std::vector<std::string> segments(const std::string& path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const auto slash = path.find('/', start);
    out.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) return out;
    start = slash + 1;
  }
}

std::string newUuid() {
  static std::mt19937_64 rng{std::random_device{}()};
  std::uniform_int_distribution<int> hex(0, 15);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  for (char& c : s) {
    if (c == 'x') c = kHex[hex(rng)];
    if (c == 'y') c = kHex[8 + hex(rng) % 4];
  }
  return s;
}

bool isRid(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return !s.empty() && s.size() <= 10 && s.find_first_not_of("0123456789") == std::string::npos;
}

bool isHostHeader(std::string_view s) {
  return !s.empty() && s.size() <= 100 &&
         s.find_first_not_of(
             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.:[]-") ==
             std::string_view::npos;
}

}  // namespace

BackendServer::BackendServer(ReplyData data, std::filesystem::path dataDir, EventLog log)
    : server_(std::make_unique<httplib::Server>()),
      data_(std::move(data)),
      dataDir_(std::move(dataDir)),
      log_(std::move(log)) {
  // One worker and no kept-alive connections: requests are handled strictly one at a time.
  server_->new_task_queue = [] { return new httplib::ThreadPool(1); };
  server_->set_keep_alive_max_count(1);
  server_->set_read_timeout(5, 0);
  server_->set_write_timeout(5, 0);
  server_->set_payload_max_length(4096);
  routes();
}

BackendServer::~BackendServer() = default;

int BackendServer::bind(const std::string& address, int port) {
  bindAddress_ = address;
  port_ = port == 0 ? server_->bind_to_any_port(address)
                    : (server_->bind_to_port(address, port) ? port : -1);
  return port_;
}

bool BackendServer::listen() {
  return server_->listen_after_bind();
}

void BackendServer::stop() {
  server_->stop();
}

std::string BackendServer::address() const {
  const bool v6 = bindAddress_.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + bindAddress_ + "]" : bindAddress_) + ":" + std::to_string(port_);
}

void BackendServer::routes() {
  httplib::Server& s = *server_;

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
      log_.record({{"event", "install"},
                   {"gameId", game},
                   {"platform", seg[2]},
                   {"region", seg[3]},
                   {"advertisingId", seg[4]},
                   {"uuid", issued}});
      return reply(res, 200, json{{"uuid", issued}});
    }
    if (seg.size() < 3 || !isUuid(seg[1])) return refuse(res, 404, "no such request");
    const std::string& uuid = seg[1];
    const std::string& kind = seg[2];

    if (kind == "a" && seg.size() == 3) {
      log_.record({{"event", "access"}, {"gameId", game}, {"uuid", uuid}});
      std::string base = address();
      if (const std::string host = req.get_header_value("Host"); isHostHeader(host))
        base = "http://" + host;
      return reply(res, 200, data_.accessFor(base));
    }
    if (kind == "r" && seg.size() == 3) {
      const std::string referrer = req.get_param_value("referrer");
      if (referrer.size() > kMaxReferrer) return refuse(res, 400, "the referrer is too long");
      log_.record(
          {{"event", "referrer"}, {"gameId", game}, {"uuid", uuid}, {"referrer", referrer}});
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
      if (req.has_param("rid")) {
        const std::string rid = req.get_param_value("rid");
        if (!isRid(rid)) return refuse(res, 400, "the rid is not a number");
        event["rid"] = std::stoll(rid);
      }
      log_.record(event);
      return reply(res, 200, json::object());
    }
    if (kind == "p" && seg.size() == 4) {
      if (!isProductCode(seg[3])) return refuse(res, 400, "not a product code");
      log_.record({{"event", "purchase"}, {"gameId", game}, {"uuid", uuid}, {"product", seg[3]}});
      return reply(res, 200, json::object());
    }
    if (kind == "ad" && seg.size() == 4) {
      if (seg[3] != "i" && seg[3] != "r") return refuse(res, 400, "unknown ad kind");
      log_.record({{"event", "watchedAd"}, {"gameId", game}, {"uuid", uuid}, {"ad", seg[3]}});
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
    log_.record({{"event", "privacyPolicy"},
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
    const auto file = fileInside(dataDir_ / "files", req.matches[1].str());
    if (!file) return refuse(res, 404, "no such file");
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream bytes;
    if (!(bytes << in.rdbuf())) return refuse(res, 500, "cannot read the file");
    res.status = 200;
    res.set_header("STATUS", "200");
    const bool png = file->extension() == ".png";
    res.set_content(bytes.str(), png ? "image/png" : "application/octet-stream");
  });

  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) refuse(res, res.status, "no such request");
  });
}

}  // namespace backend
