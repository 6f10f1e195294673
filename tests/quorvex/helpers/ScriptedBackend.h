#pragma once
// A backend for the SDK's tests on 127.0.0.1: it records the raw target of every request and
// answers through a replaceable responder. By default it behaves like the publisher backend
// for game 5: install identifier "u-1", access data with an image promotion, events {}.

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/http/helpers/LoopbackServer.h"

namespace fttest {

struct CannedReply {
  int status = 200;
  std::string statusHeader = "200";            // empty: no STATUS header
  std::vector<std::string> moreStatusHeaders;  // further STATUS headers after that one
  std::string body = "{}";
  std::string contentType = "application/json";
  std::string location;  // for redirects
};

inline CannedReply jsonReply(std::string body) {
  CannedReply c;
  c.body = std::move(body);
  return c;
}
inline CannedReply statusReply(int status, std::string statusHeader, std::string body = "{}") {
  CannedReply c;
  c.status = status;
  c.statusHeader = std::move(statusHeader);
  c.body = std::move(body);
  return c;
}
inline CannedReply redirectReply(std::string location) {
  CannedReply c = statusReply(302, "302", "");
  c.location = std::move(location);
  return c;
}

class ScriptedBackend {
 public:
  using Responder = std::function<CannedReply(const httplib::Request&)>;

  ScriptedBackend() {
    server_.server().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Responder r;
      {
        std::lock_guard lock(mutex_);
        targets_.push_back(req.target);
        r = responder_;
      }
      const CannedReply c = r ? r(req) : standard(req);
      res.status = c.status;
      if (!c.statusHeader.empty()) res.set_header("STATUS", c.statusHeader);
      for (const auto& more : c.moreStatusHeaders)
        res.set_header("STATUS", more);
      if (!c.location.empty()) res.set_header("Location", c.location);
      res.set_content(c.body, c.contentType);
    });
    server_.start();
  }

  std::string host() const { return server_.base(); }
  std::string url(const std::string& path) const { return server_.url(path); }

  void respond(Responder r) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(r);
  }
  std::vector<std::string> targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
  }
  void clearTargets() {
    std::lock_guard lock(mutex_);
    targets_.clear();
  }

  // The publisher backend's usual answers.
  static CannedReply standard(const httplib::Request& req) {
    const std::string& p = req.path;
    if (p.find("/i/android/") != std::string::npos) return jsonReply(R"({"uuid":"u-1"})");
    if (p.size() > 2 && p.substr(p.size() - 2) == "/a")
      return jsonReply(R"({"cp":{"gameId":42,"type":"image","resourceUrls":["x"],"rid":7}})");
    return {};
  }

 private:
  LoopbackServer server_;
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
  Responder responder_;
};

}  // namespace fttest
