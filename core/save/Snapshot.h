#pragma once
// The backup's snapshot text: the value of every key of the backup list, in list order, each
// followed by "#". Restoring reads it back in two steps: the whole text is checked and staged
// first, and only a valid one is written, in one store transaction that replaces exactly the
// listed keys; every other entry of the store (the publisher SDK's, the consent answers, the
// device's pending grants) stays as it was.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/save/SaveData.h"

namespace eng {
class PrefStore;
}

namespace core {

// The snapshot of `store`; a missing entry gives its catalogue default. Nothing (with the key in
// `why`) when a stored text holds "#", which the text format cannot carry.
std::optional<std::string> makeSnapshot(std::span<const SaveData> list, eng::PrefStore& store,
                                        std::string* why = nullptr);

struct StagedRestore {
  using Value = std::variant<bool, int, std::string>;
  std::vector<std::pair<std::string, Value>> writes;  // in list order
  std::vector<std::string> listed;                    // every key of the list
  int missingPieces = 0;                              // keys of the list the text did not reach
  int extraPieces = 0;                                // pieces past the end of the list
};

// Checks a snapshot: it ends in "#", a boolean piece is exactly "True" or "False" and an integer
// piece a whole 32-bit decimal. Nothing (with the reason in `why`) when it is not valid.
std::optional<StagedRestore> stageSnapshot(std::span<const SaveData> list, std::string_view data,
                                           std::string* why = nullptr);

// One transaction: deletes the listed keys, writes the staged values. False (store unchanged)
// when the store refused it.
bool commitRestore(const StagedRestore& staged, eng::PrefStore& store);

}  // namespace core
