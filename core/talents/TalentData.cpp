/*
 * Reads the talent list from JSON and gives the roulette weight of a talent. LoadTalentList hands
 * TalentListFromJson to the shared list loader, which in turn has readTalent check one entry at a
 * time. The first broken field logs its reason and yields nothing for that entry, so no
 * half-filled Talent leaves readTalent.
 */
#include "core/talents/TalentData.h"

#include "core/DataList.h"
#include "core/DataNumbers.h"
#include "core/LanguageKeys.h"
#include "engine/core/Log.h"

namespace core {
namespace {

// A bound on maximum levels, so a slip in the file cannot make a talent endless.
constexpr int kMostLevels = 1000;

// A missing key, a value that is not a number and a negative one share one error; `out` is written
// only on success.
bool readValue(const eng::Json& entry, std::string_view key, float& out, std::string_view file,
               std::size_t index) {
  const auto it = entry.find(key);
  const std::optional<double> v = it != entry.end() ? numberOf(*it) : std::nullopt;
  if (!v || *v < 0) {
    eng::log::error("{}: talent {} field \"{}\" must be a number of 0 or more", file, index, key);
    return false;
  }
  out = static_cast<float>(*v);
  return true;
}

std::optional<Talent> readTalent(const eng::Json& entry, std::string_view file, std::size_t index) {
  if (!entry.is_object()) {
    eng::log::error("{}: talent {} is not an object", file, index);
    return std::nullopt;
  }
  Talent t;
  // The position in the array decides the type. The "type" text is only compared with the name
  // expected at that position, so swapped entries are refused instead of getting each other's
  // levels. `index` must lie within kTalentNames.
  t.type = static_cast<TALENT>(index);
  const std::string_view member = lang::kTalentNames[index];
  const auto type = entry.find("type");
  if (type == entry.end() || !type->is_string() || type->get<std::string>() != member) {
    eng::log::error("{}: talent {} field \"type\" must be \"{}\"", file, index, member);
    return std::nullopt;
  }
  const auto maxLevelAt = entry.find("maxLevel");
  const std::optional<int> maxLevel =
      maxLevelAt != entry.end() ? wholeNumberOf(*maxLevelAt) : std::nullopt;
  if (!maxLevel || *maxLevel < 1 || *maxLevel > kMostLevels) {
    eng::log::error("{}: talent {} field \"maxLevel\" must be a whole number from 1 to 1000", file,
                    index);
    return std::nullopt;
  }
  t.maxLevel = *maxLevel;
  if (!readValue(entry, "defaultValue", t.defaultValue, file, index) ||
      !readValue(entry, "addValue", t.addValue, file, index))
    return std::nullopt;
  const auto icon = entry.find("icon");
  if (icon == entry.end() || !icon->is_string() || icon->get<std::string>().empty()) {
    eng::log::error("{}: talent {} field \"icon\" must name a sprite", file, index);
    return std::nullopt;
  }
  t.icon = icon->get<std::string>();
  return t;
}

}  // namespace

int TalentBall(int maxLevel, int currentLevel) {
  // This test must come first, or a talent at its maximum would keep a weight. With a maximum of
  // 20, level 19 weighs 10 and level 20 weighs 0; maximums of 11 to 14 fall through to 1, below
  // the 5 of a maximum of 10.
  if (currentLevel >= maxLevel) return 0;
  if (maxLevel > 14) return 10;
  if (maxLevel == 10) return 5;
  return 1;
}

std::optional<std::vector<Talent>> TalentListFromJson(const eng::Json& doc, std::string_view file) {
  return readDataList<Talent>(
      doc, file, "talents", kTalentCount,
      [file](const eng::Json& entry, std::size_t i) { return readTalent(entry, file, i); });
}

std::optional<std::vector<Talent>> LoadTalentList(std::string_view resource) {
  return loadDataList(resource, "no talent list; every talent reads 0", TalentListFromJson);
}

}  // namespace core
