#pragma once
// What the stand-in answers, read from replies.json in its data folder:
//   "gameId"          the one game id it serves
//   "access"          the access data (cross promotion, badge pool, interval, extra data);
//                     "{base}" in any text becomes the server's own address
//   "privacyPolicy"   {"version", "file" (a text file in the data folder),
//                      "acceptanceRegions" (region codes that must accept the text)}

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend {

struct ReplyData {
  int gameId = 0;
  nlohmann::json access = nlohmann::json::object();
  int privacyVersion = 0;
  std::string privacyText;
  std::vector<std::string> acceptanceRegions;

  // Nothing (and the reason in `error`) when the file is missing or malformed.
  static std::optional<ReplyData> load(const std::filesystem::path& dataDir, std::string& error);

  // The access reply with "{base}" replaced in every text.
  nlohmann::json accessFor(const std::string& base) const;
  bool needsAcceptance(const std::string& region) const;
};

}  // namespace backend
