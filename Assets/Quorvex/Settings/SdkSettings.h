#pragma once
// The deployment settings of the SDK's backend road: where the publisher's backend is, this
// game's id there, what the stand-in platform layer reports (advertising identifier, install
// referrer) and where the cache lives. Read from the data file "settings/quorvex.json" at start,
// then overridden from the command line. Set once on the main thread before the first scene.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace Quorvex {

struct SdkSettings {
  // The backend's base URL, without a trailing "/": https, or http to this machine only.
  std::string host = "http://127.0.0.1:8470";
  // The game's id at the backend; -1 keeps the cross promotion and its start-up idle.
  int gameId = -1;
  // Our stand-in of the platform's advertising-identifier query.
  bool adTrackingEnabled = false;
  std::string advertisingId;
  // Our stand-in of the platform's install referrer; empty: none arrives.
  std::string installReferrer;
  // The application's persistent data folder; the cache is its "cache" folder.
  std::filesystem::path dataFolder;
  // The application's own version, compared with the backend's forced-update hint.
  std::string appVersion = "0.1.0";
  // The pages of the consent document's clauses, per region key ("US", "KR", "EU"), in the
  // order of that region's clauses. Only https addresses are taken.
  std::map<std::string, std::vector<std::string>, std::less<>> permissionUrls = {
      {"US", {"https://example.invalid/terms/en", "https://example.invalid/privacy/en"}},
      {"KR", {"https://example.invalid/terms/ko", "https://example.invalid/privacy/ko"}},
      {"EU", {"https://example.invalid/terms/en", "https://example.invalid/gdpr/en"}}};

  // The settings in use.
  static SdkSettings& instance();

  // Takes the known entries of `json`; a missing entry keeps its value, a wrong one is logged
  // and keeps it too.
  void apply(const eng::Json& json);
  // Takes the "permissionUrls" entry of the settings.
  void applyPermissionUrls(const eng::Json& urls);
  // apply() with the data file "settings/quorvex"; false when it is missing or broken.
  bool loadDataFile();
};

// An absolute https address without spaces or control characters: the only links the SDK's
// pages open.
bool isHttpsUrl(std::string_view url);

// Removes "--backend-host URL" and "--game-id N" from `args` and applies them to `settings`.
// Returns an error text for a bad value (nothing applied for that option), else "".
std::string applySettingsOverrides(SdkSettings& settings, std::vector<std::string>& args);
// The usage lines of those options.
const char* settingsUsageText();

}  // namespace Quorvex
