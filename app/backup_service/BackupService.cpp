/*
 * Turns HTTP requests into BackupStore calls and their outcomes into JSON replies. One handler
 * takes every GET and POST: it splits the raw target, decodes the id, and then chooses the action
 * from the resource and the method. It keeps a reference to the store, so the store must outlive
 * the server's use of the routes. The command-line parser is independent of this and stops at the
 * first error.
 */
#include "app/backup_service/BackupService.h"

#include <httplib.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "app/backup_service/BackupStore.h"

namespace backupsvc {
namespace {

using nlohmann::json;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `data` counts only with code 2000, where null becomes an empty object. Any other code gets an
// empty "result" without "data".
void reply(httplib::Response& res, int status, int code, json data = nullptr) {
  json body{{"result_code", code}};
  if (code == 2000)
    body["result"] = json{{"data", data.is_null() ? json::object() : data}};
  else
    body["result"] = json::object();
  res.status = status;
  res.set_content(body.dump(), "application/json");
}
void badInput(httplib::Response& res) {
  reply(res, 400, 4000);
}
void notFound(httplib::Response& res) {
  reply(res, 404, 4040);
}
void storageError(httplib::Response& res) {
  reply(res, 500, 5000);
}

// Splits a raw target "/backup/{id}/[save/|load/]" into the raw id and the resource; the
// segments are read before any decoding, so an escaped "/" can never move them.
bool splitTarget(const std::string& target, std::string& rawId, std::string& resource) {
  std::string_view path(target);
  if (const auto q = path.find('?'); q != std::string_view::npos) path = path.substr(0, q);
  constexpr std::string_view prefix = "/backup/";
  if (!path.starts_with(prefix)) return false;
  path.remove_prefix(prefix.size());
  const auto slash = path.find('/');
  // The slash after the id is required: "/backup/ab" fails, while "/backup/ab/save/" gives "ab"
  // and "save/". An empty id passes here and is refused by decodeId.
  if (slash == std::string_view::npos) return false;
  rawId = std::string(path.substr(0, slash));
  resource = std::string(path.substr(slash + 1));
  return resource.empty() || resource == "save/" || resource == "load/";
}

}  // namespace

// Decodes exactly once, so "%2541" becomes "%41" and not "A". A "+" stays a plus sign.
std::optional<std::string> decodeId(std::string_view raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '%') {
      // Both hex digits must exist: in "a%4" the sign is at 1 and the size is 3, so 1 + 2 >= 3
      // refuses it.
      if (i + 2 >= raw.size()) return std::nullopt;
      const int hi = hexValue(raw[i + 1]);
      const int lo = hexValue(raw[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    const auto u = static_cast<unsigned char>(c);
    // The test sees the decoded character, so "%2F" is refused like a plain "/". Being unsigned,
    // bytes above 0x7F compare as large values and fail as well.
    if (u < 0x20 || u > 0x7E || c == '/') return std::nullopt;
    out += c;
    // Checked after each addition: 128 characters pass, and an overlong segment stops the loop
    // early.
    if (out.size() > 128) return std::nullopt;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

void addBackupRoutes(httplib::Server& server, BackupStore& store,
                     std::function<std::int64_t()> now) {
  // Percent-encoding can turn one byte into three, so the body limit is 3149824 bytes for content
  // of 1048576. The exact limit is applied to the decoded content in the handler.
  server.set_payload_max_length(kMaxContentBytes * 3 + 4096);  // an encoded form of the limit
  auto handle = [&store, now](const httplib::Request& req, httplib::Response& res) {
    std::string rawId, resource;
    if (!splitTarget(req.target, rawId, resource)) return notFound(res);
    const std::optional<std::string> id = decodeId(rawId);
    if (!id) return badInput(res);
    const bool post = req.method == "POST";
    // Saving comes before the lookup because it needs no earlier backup.
    if (resource.empty() && post) {
      if (!req.has_param("content") || !req.has_param("saved_at")) return badInput(res);
      const std::string content = req.get_param_value("content");
      const std::string savedAt = req.get_param_value("saved_at");
      // The test for empty content must come first, as back() on an empty string is undefined.
      if (content.empty() || content.size() > kMaxContentBytes || content.back() != '#' ||
          savedAt.empty() || savedAt.size() > 64)
        return badInput(res);
      if (!store.save(*id, content, savedAt)) return storageError(res);
      return reply(res, 200, 2000, json{{"saved_at", savedAt}});
    }
    // find returns nothing both for an unknown id and for a failed query; the flag keeps a storage
    // failure from being answered as 404.
    bool error = false;
    const std::optional<BackupRecord> record = store.find(*id, &error);
    if (error) return storageError(res);
    const std::int64_t t = now();
    // With loadedAt 1000 the cool-down ends at 87400, so t = 87300 leaves 100 seconds and any
    // later time than the end leaves 0. A backup that was never loaded also gives 0.
    const std::int64_t left =
        record && record->loadedAt
            ? std::max<std::int64_t>(0, *record->loadedAt + kCooldownSeconds - t)
            : 0;
    // Answered before the check for a record, so an id without a backup gets a cooltime of 0 and
    // not 404.
    if (resource == "load/" && !post) return reply(res, 200, 2000, json{{"cooltime", left}});
    if (!record) return notFound(res);
    // A POST on the bare id has returned above, so this is the read. It does not start the
    // cool-down; only the POST on "load/" does.
    if (resource.empty()) {
      if (left > 0) return reply(res, 429, 4290);
      return reply(res, 200, 2000,
                   json{{"content", record->content}, {"saved_at", record->savedAt}});
    }
    if (resource == "save/" && !post)
      return reply(res, 200, 2000, json{{"saved_at", record->savedAt}});
    if (resource == "load/" && post) {
      if (!store.recordLoad(*id, t)) return storageError(res);
      return reply(res, 200, 2000);
    }
    // What remains is a POST to "save/" for an id that has a backup.
    return badInput(res);
  };
  // The pattern matches every path, which leaves routing to splitTarget and gives unknown paths
  // the same JSON 404.
  server.Get(R"(/.*)", handle);
  server.Post(R"(/.*)", handle);
}

const char* serviceUsageText() {
  return "Usage: fivetowers-backup-service [options]\n"
         "  --port N     port to listen on (default 8471; 0 picks a free one)\n"
         "  --db FILE    the SQLite file of the backups (default\n"
         "               ~/.local/share/fivetowers/backup-service.sqlite)\n"
         "  --bind ADDR  address to listen on (default 127.0.0.1)\n"
         "  --help       this text\n";
}

// A repeated option overrides the earlier one. --help does not end the parsing, so a bad option
// after it still sets the error.
ParsedServiceOptions parseServiceOptions(const std::vector<std::string>& args) {
  ParsedServiceOptions r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      // Moves the loop's index past the value, so it is not read as an option. The next argument
      // is taken even if it starts with "--".
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      r.options.help = true;
    } else if (a == "--port") {
      if (!value(v)) return r;
      int port = -1;
      const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), port);
      // The whole text must be consumed: "80x" stops at the x and is refused. A number too large
      // for an int is caught through ec, and 70000 by the range.
      if (ec != std::errc{} || ptr != v.data() + v.size() || port < 0 || port > 65535) {
        r.error = "--port needs a number from 0 to 65535, not \"" + v + "\"";
        return r;
      }
      r.options.port = port;
    } else if (a == "--db") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--db needs a file name";
        return r;
      }
      r.options.db = v;
    } else if (a == "--bind") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--bind needs an address";
        return r;
      }
      r.options.bind = v;
    } else {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
  }
  return r;
}

}  // namespace backupsvc
