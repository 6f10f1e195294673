#pragma once
// The backup list: which preference entries a cloud backup carries, in which order and as which
// kind. An entry is a key or a key format; {0} runs over 0 .. loopCount - 1 (for "PvP_Reward_{0}"
// over the marks 100, 200, ...), and a "Floor{1}Reward" format also over the floors 20 .. 100.

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace core {

struct SaveData {
  enum class SAVE_VALUE_TYPE { BOOL = 0, INT = 1, STRING = 2 };

  std::string key;
  SAVE_VALUE_TYPE type = SAVE_VALUE_TYPE::BOOL;
  int loopCount = 1;
};

// One preference entry a backup list names, with the value a missing entry is uploaded as.
struct SaveSlot {
  std::string name;
  SaveData::SAVE_VALUE_TYPE type;
  int intDefault = 0;
  bool boolDefault = false;
};

// Every key of the list, in snapshot order.
std::vector<SaveSlot> expandSaveList(std::span<const SaveData> list);

// The list of "backup_list" in the data folder; nothing (with the reason in `why`) when it is
// missing or malformed: the backup is then off rather than partial.
std::optional<std::vector<SaveData>> loadBackupList(std::string* why = nullptr);

}  // namespace core
