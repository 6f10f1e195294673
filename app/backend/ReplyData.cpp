#include "app/backend/ReplyData.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/backend/RequestChecks.h"

namespace backend {
namespace fs = std::filesystem;
namespace {

std::optional<std::string> readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void substitute(nlohmann::json& j, const std::string& base) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (std::size_t at = s.find("{base}"); at != std::string::npos;
         at = s.find("{base}", at + base.size()))
      s.replace(at, 6, base);
    j = s;
  } else if (j.is_structured()) {
    for (auto& child : j)
      substitute(child, base);
  }
}

}  // namespace

std::optional<ReplyData> ReplyData::load(const fs::path& dataDir, std::string& error) {
  const auto text = readText(dataDir / "replies.json");
  if (!text) {
    error = "cannot read " + (dataDir / "replies.json").string();
    return std::nullopt;
  }
  const auto j = nlohmann::json::parse(*text, nullptr, false, /*ignore_comments=*/true);
  if (!j.is_object()) {
    error = "replies.json is not a JSON object";
    return std::nullopt;
  }
  ReplyData d;
  if (!j.contains("gameId") || !j["gameId"].is_number_integer()) {
    error = "replies.json needs a whole-number \"gameId\"";
    return std::nullopt;
  }
  d.gameId = j["gameId"].get<int>();
  if (j.contains("access")) {
    if (!j["access"].is_object()) {
      error = "\"access\" must be an object";
      return std::nullopt;
    }
    d.access = j["access"];
  }
  if (j.contains("privacyPolicy")) {
    const auto& p = j["privacyPolicy"];
    if (!p.is_object()) {
      error = "\"privacyPolicy\" must be an object";
      return std::nullopt;
    }
    d.privacyVersion = p.value("version", 0);
    if (p.contains("file")) {
      const std::string file = p["file"].is_string() ? p["file"].get<std::string>() : "";
      const auto path = fileInside(dataDir, file);
      const auto policy = path ? readText(*path) : std::nullopt;
      if (!policy) {
        error = "the privacy text \"" + file + "\" is not a readable file of the data folder";
        return std::nullopt;
      }
      d.privacyText = *policy;
    }
    if (p.contains("acceptanceRegions") && p["acceptanceRegions"].is_array())
      for (const auto& r : p["acceptanceRegions"])
        if (r.is_string()) d.acceptanceRegions.push_back(r.get<std::string>());
  }
  return d;
}

nlohmann::json ReplyData::accessFor(const std::string& base) const {
  nlohmann::json j = access;
  substitute(j, base);
  return j;
}

bool ReplyData::needsAcceptance(const std::string& region) const {
  return std::find(acceptanceRegions.begin(), acceptanceRegions.end(), region) !=
         acceptanceRegions.end();
}

}  // namespace backend
