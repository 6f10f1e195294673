/*
 * Holds the deployment settings and takes new values from JSON or the command line. Both roads
 * check a value before storing it, so a bad one leaves the earlier setting in place. The host and
 * the game id pass through helpers here that trim or parse them. Since later values overwrite
 * earlier ones, the data file has to be applied before the command line.
 */
#include "Settings/SdkSettings.h"

#include <charconv>
#include <cstdint>

#include "Utilities/Logger.h"
#include "engine/core/Resources.h"
#include "engine/http/Url.h"

namespace Quorvex {
namespace {

// Removes every slash at the end, so "HOST//" becomes "HOST" and a path beginning with "/" can be
// appended without doubling it.
std::string withoutTrailingSlash(std::string host) {
  while (!host.empty() && host.back() == '/')
    host.pop_back();
  return host;
}

// The reason the host cannot be used, or "".
std::string hostProblem(const std::string& host) {
  std::string why;
  if (!eng::http::isAllowedUrl(host, &why)) return why;
  // Request paths are appended to the host, and after a "?" or "#" they would no longer count as
  // path.
  if (host.find_first_of("?#") != std::string::npos) return "it holds a query or a fragment";
  return {};
}

// Writes out only on success, so callers can pass the live setting directly.
bool parseGameId(std::string_view text, int& out) {
  int v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used: "12a" stops at "a" and is refused, as are an empty text, "+5" and
  // " 5". "2147483648" overflows int and is reported through ec; "-1" is still accepted.
  if (ec != std::errc{} || ptr != text.data() + text.size() || v < -1) return false;
  out = v;
  return true;
}

}  // namespace

bool isHttpsUrl(std::string_view url) {
  // The parser already refuses spaces and control characters.
  const auto parts = eng::http::parseUrl(url);
  return parts && parts->scheme == "https";
}

SdkSettings& SdkSettings::instance() {
  static SdkSettings settings;
  return settings;
}

void SdkSettings::apply(const eng::Json& json) {
  if (!json.is_object()) {
    Logger::warning("SDK settings are not a JSON object; defaults kept");
    return;
  }
  // Leaves out untouched for a missing or non-text entry, which is what lets the later calls pass
  // the members themselves.
  auto text = [&](const char* key, std::string& out) {
    if (!json.contains(key)) return;
    if (json[key].is_string())
      out = json[key].get<std::string>();
    else
      Logger::warning(std::string("SDK setting \"") + key + "\" is not a text; kept");
  };
  if (json.contains("backendHost")) {
    // A separate variable keeps the current host intact until the new one has passed; a non-text
    // entry leaves it empty, which is refused below.
    std::string h;
    text("backendHost", h);
    h = withoutTrailingSlash(h);
    if (const std::string why = hostProblem(h); !h.empty() && why.empty())
      host = h;
    else
      Logger::warning("SDK setting \"backendHost\" is not usable (" + why + "); kept " + host);
  }
  if (json.contains("gameId")) {
    // Unsigned values are compared as unsigned: 2^64 - 1 read as signed would be -1, the id
    // that turns the cross promotion off.
    const eng::Json& id = json["gameId"];
    // The unsigned case is asked first because such numbers may count as integers too. A fraction
    // such as 5.0 matches neither case and is refused.
    const bool fits = id.is_number_unsigned() ? id.get<std::uint64_t>() <= 0x7FFFFFFFu
                      : id.is_number_integer()
                          ? id.get<std::int64_t>() >= -1 && id.get<std::int64_t>() <= 0x7FFFFFFF
                          : false;
    if (fits)
      gameId = id.get<int>();
    else
      Logger::warning("SDK setting \"gameId\" is not a whole number from -1 to 2147483647 (" +
                      id.dump() + "); kept " + std::to_string(gameId));
  }
  if (json.contains("adTrackingEnabled")) {
    if (json["adTrackingEnabled"].is_boolean())
      adTrackingEnabled = json["adTrackingEnabled"].get<bool>();
    else
      Logger::warning("SDK setting \"adTrackingEnabled\" is not true or false; kept");
  }
  text("advertisingId", advertisingId);
  text("installReferrer", installReferrer);
  text("appVersion", appVersion);
  if (json.contains("permissionUrls")) applyPermissionUrls(json["permissionUrls"]);
}

void SdkSettings::applyPermissionUrls(const eng::Json& urls) {
  if (!urls.is_object()) {
    Logger::warning("SDK setting \"permissionUrls\" is not a JSON object; kept");
    return;
  }
  // Each region is taken or refused on its own, and regions not named here keep their pages. An
  // accepted list replaces the old one whole, so an empty list clears that region.
  for (const auto& [region, list] : urls.items()) {
    std::vector<std::string> pages;
    bool usable = list.is_array();
    if (usable)
      for (const eng::Json& page : list) {
        if (!page.is_string() || !isHttpsUrl(page.get<std::string>())) {
          // One bad page refuses the region's entire list: pages belong to clauses by position,
          // and leaving one out would shift those after it.
          usable = false;
          break;
        }
        pages.push_back(page.get<std::string>());
      }
    if (usable)
      permissionUrls[region] = std::move(pages);
    else
      Logger::warning("SDK setting \"permissionUrls\"." + region +
                      " is not a list of https addresses; kept");
  }
}

bool SdkSettings::loadDataFile() {
  const auto json = eng::resources::loadJson("settings/quorvex");
  // Nothing has been changed at this point, so the settings stay as they were.
  if (!json) return false;
  apply(*json);
  return true;
}

// Collects all other arguments in their order and keeps only the first error, yet goes on reading
// so that every option of its own is removed.
std::string applySettingsOverrides(SdkSettings& settings, std::vector<std::string>& args) {
  std::vector<std::string> rest;
  std::string error;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--backend-host" && a != "--game-id") {
      rest.push_back(a);
      continue;
    }
    // The option is the last argument; it is reported and dropped rather than passed on.
    if (i + 1 >= args.size()) {
      if (error.empty()) error = a + " needs a value";
      continue;
    }
    // The next argument is taken as the value whatever it looks like: "--game-id --backend-host"
    // tries to read "--backend-host" as the number.
    const std::string v = args[++i];
    if (a == "--backend-host") {
      const std::string h = withoutTrailingSlash(v);
      if (const std::string why = hostProblem(h); h.empty() || !why.empty()) {
        if (error.empty()) error = "--backend-host \"" + v + "\" is not usable: " + why;
      } else {
        settings.host = h;
      }
    } else if (!parseGameId(v, settings.gameId) && error.empty()) {
      // The id is parsed before the error is looked at, so a good id still applies after an
      // earlier bad option.
      error = "--game-id needs a whole number from -1 up, not \"" + v + "\"";
    }
  }
  // Replaced even when there is an error. The reference a points into the old list, so this has to
  // wait until the loop is over.
  args = std::move(rest);
  return error;
}

const char* settingsUsageText() {
  return "  --backend-host URL  the publisher backend (https, or http://127.0.0.1:PORT for the\n"
         "                      local fivetowers-backend)\n"
         "  --game-id N         the game's id at the backend (-1: cross promotion off)\n";
}

}  // namespace Quorvex
