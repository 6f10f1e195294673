/*
 * Turns replies.json into one checked ReplyData value and answers from that value afterwards. load
 * reads the text, parses it and then checks it field by field; the first failure fills `error` and
 * returns nothing, so a caller never holds a half-filled value. Only gameId is required, and a
 * part that is absent keeps the default of the struct. accessFor and needsAcceptance use the
 * loaded data alone and read no file.
 */
#include "app/backend/ReplyData.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "app/backend/RequestChecks.h"

namespace backend {
namespace fs = std::filesystem;
namespace {

// Only the opening is checked, so an empty file gives an empty text and not nothing.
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
    // The search resumes behind the inserted text, so a base that itself holds "{base}" is not
    // expanded again and the loop ends. The 6 is the length of "{base}".
    for (std::size_t at = s.find("{base}"); at != std::string::npos;
         at = s.find("{base}", at + base.size()))
      s.replace(at, 6, base);
    j = s;
  } else if (j.is_structured()) {
    // Going through an object yields its values, so keys keep their text even when they hold
    // "{base}".
    for (auto& child : j)
      substitute(child, base);
  }
}

// A whole number that fits an int, or nothing (a text, a fraction, 2^64 - 1 read as -1).
std::optional<int> wholeNumber(const nlohmann::json& j) {
  // The parser stores a number without a minus sign as unsigned, so this kind is tested first. The
  // comparison is made in 64 bits before narrowing: 2147483648 gives nothing instead of wrapping.
  if (j.is_number_unsigned())
    return j.get<std::uint64_t>() <= 0x7FFFFFFFu ? std::optional<int>(j.get<int>()) : std::nullopt;
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    // The lower bound is written as a subtraction because 0x80000000 would be an unsigned literal
    // and spoil the signed comparison.
    if (v >= -0x7FFFFFFF - 1 && v <= 0x7FFFFFFF) return static_cast<int>(v);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ReplyData> ReplyData::load(const fs::path& dataDir, std::string& error) {
  const auto text = readText(dataDir / "replies.json");
  if (!text) {
    error = "cannot read " + (dataDir / "replies.json").string();
    return std::nullopt;
  }
  // With exceptions off, a syntax error yields a discarded value. That is no object either, so the
  // one test below covers both broken text and a wrong top level.
  const auto j = nlohmann::json::parse(*text, nullptr, false, /*ignore_comments=*/true);
  if (!j.is_object()) {
    error = "replies.json is not a JSON object";
    return std::nullopt;
  }
  ReplyData d;
  const auto gameId = j.contains("gameId") ? wholeNumber(j["gameId"]) : std::nullopt;
  if (!gameId || *gameId < 1) {
    error = "replies.json needs a whole-number \"gameId\" from 1 to 2147483647";
    return std::nullopt;
  }
  d.gameId = *gameId;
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
    // Every field is checked here, at start: a wrong kind must not end the server later.
    if (p.contains("version")) {
      const auto version = wholeNumber(p["version"]);
      if (!version) {
        error = "replies.json: \"privacyPolicy.version\" must be a whole number, not " +
                p["version"].dump();
        return std::nullopt;
      }
      d.privacyVersion = *version;
    }
    if (p.contains("file")) {
      if (!p["file"].is_string()) {
        error = "replies.json: \"privacyPolicy.file\" must be a text, not " + p["file"].dump();
        return std::nullopt;
      }
      const std::string file = p["file"].get<std::string>();
      // fileInside takes a bare file name only: "../policy.txt" gives nothing here and ends in the
      // same error as a file that cannot be read.
      const auto path = fileInside(dataDir, file);
      const auto policy = path ? readText(*path) : std::nullopt;
      if (!policy) {
        error = "the privacy text \"" + file + "\" is not a readable file of the data folder";
        return std::nullopt;
      }
      d.privacyText = *policy;
    }
    if (p.contains("acceptanceRegions")) {
      const auto& regions = p["acceptanceRegions"];
      if (!regions.is_array()) {
        error = "replies.json: \"privacyPolicy.acceptanceRegions\" must be an array";
        return std::nullopt;
      }
      // Counting by index lets the error name the entry at fault.
      for (std::size_t i = 0; i < regions.size(); ++i) {
        if (!regions[i].is_string() || !isRegion(regions[i].get<std::string>())) {
          error = "replies.json: \"privacyPolicy.acceptanceRegions[" + std::to_string(i) +
                  "]\" must be a region code such as \"DE\", not " + regions[i].dump();
          return std::nullopt;
        }
        d.acceptanceRegions.push_back(regions[i].get<std::string>());
      }
    }
  }
  return d;
}

// Works on a copy, so `access` keeps its placeholders and a later call can use another base.
nlohmann::json ReplyData::accessFor(const std::string& base) const {
  nlohmann::json j = access;
  substitute(j, base);
  return j;
}

// The match is exact and case-sensitive; with an empty list no region needs acceptance.
bool ReplyData::needsAcceptance(const std::string& region) const {
  return std::find(acceptanceRegions.begin(), acceptanceRegions.end(), region) !=
         acceptanceRegions.end();
}

}  // namespace backend
