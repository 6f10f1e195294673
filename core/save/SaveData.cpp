/*
 * Reads the backup list and unfolds its key formats into single preference slots. loadBackupList
 * accepts the whole list or nothing, and expandSaveList keeps its order.
 */
#include "core/save/SaveData.h"

#include <array>

#include "core/PrefKeys.h"
#include "engine/core/Resources.h"
#include "engine/util/Format.h"
#include "engine/util/JsonRead.h"

namespace core {
namespace {

using Type = SaveData::SAVE_VALUE_TYPE;

constexpr std::array<int, 5> kRewardFloors{20, 40, 60, 80, 100};

// The catalogue's default for a key of the list (a numbered key is listed by its format). A
// key outside the catalogue falls back to 0 (-1 for the PvP equipment slot) and false.
SaveSlot slotFor(const SaveData& entry, std::string name) {
  // The catalogue is searched by the unexpanded format, so all slots of a numbered key share one
  // default. The value set here first stands only when no catalogue name matches.
  SaveSlot s{std::move(name), entry.type};
  s.intDefault = entry.key.find("PvP_Equip_Num") != std::string::npos ? -1 : 0;
  for (const keys::CatalogueEntry& c : keys::catalogue()) {
    if (c.name != entry.key) continue;
    s.intDefault = c.intDefault;
    s.boolDefault = c.boolDefault;
    break;
  }
  return s;
}

}  // namespace

std::vector<SaveSlot> expandSaveList(std::span<const SaveData> list) {
  std::vector<SaveSlot> out;
  for (const SaveData& e : list) {
    for (int j = 0; j < e.loopCount; ++j) {
      // Each index is paired with every reward floor: a loopCount of 2 gives ten slots, the five
      // floors of index 0 before those of index 1.
      if (e.type == Type::BOOL && e.key.find("Floor{1}Reward") != std::string::npos) {
        for (const int floor : kRewardFloors)
          out.push_back(slotFor(e, eng::format(e.key, j, floor)));
      } else if (e.type == Type::BOOL && e.key.find("PvP_Reward") != std::string::npos) {
        // The number in the name is a mark and not the index: j = 0 gives 100 and j = 2 gives 300.
        out.push_back(slotFor(e, eng::format(e.key, j * 100 + 100)));
      } else {
        // A key without a placeholder goes the same way, and its default loopCount of 1 yields a
        // single slot.
        out.push_back(slotFor(e, eng::format(e.key, j)));
      }
    }
  }
  return out;
}

std::optional<std::vector<SaveData>> loadBackupList(std::string* why) {
  try {
    const eng::Json doc = eng::json::loadRequired("backup_list");
    const eng::json::Reader r("backup_list.json", &doc);
    std::vector<SaveData> list;
    for (const eng::Json& item : r.array(doc, "entries")) {
      SaveData e;
      e.key = r.text(item, "key", "");
      if (e.key.empty()) r.fail(item, "an entry needs a key");
      if (e.key.find('#') != std::string::npos) r.fail(item, "a key cannot hold \"#\"");
      const std::string type = r.text(item, "type", "");
      if (type == "BOOL")
        e.type = Type::BOOL;
      else if (type == "INT")
        e.type = Type::INT;
      else if (type == "STRING")
        e.type = Type::STRING;
      else
        r.fail(item, "type must be BOOL, INT or STRING");
      e.loopCount = r.integer(item, "loopCount", 1, 1, 1000);
      list.push_back(std::move(e));
    }
    if (list.empty()) r.fail(doc, "the list is empty");
    // A data error at any entry drops those already read, because a shortened list would make a
    // partial backup.
    return list;
  } catch (const eng::json::DataError& e) {
    if (why) *why = e.what();
    return std::nullopt;
  }
}

}  // namespace core
