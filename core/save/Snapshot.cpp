/*
 * Turns the listed preference entries into one text and back. Both directions walk the slots that
 * expandSaveList yields, and the text holds values without keys, so a piece is matched to its key
 * by position alone: reordering the list or inserting into its middle shifts the values of older
 * snapshots onto other keys. Restoring goes through stageSnapshot, which touches no store, and
 * then commitRestore, which trusts the staged types.
 */
#include "core/save/Snapshot.h"

#include <charconv>

#include "engine/prefs/PrefStore.h"
#include "engine/util/Format.h"

namespace core {
namespace {

using Type = SaveData::SAVE_VALUE_TYPE;

std::optional<int> parseInt(std::string_view piece) {
  int value = 0;
  const char* end = piece.data() + piece.size();
  const char* begin = piece.data();
  // The empty test comes first because an empty piece has no character to look at.
  if (piece.empty() || *begin == '+') return std::nullopt;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // Both tests are needed: "2147483648" sets ec because it overflows, while "12x" parses as 12 and
  // is caught only by ptr stopping short of the end.
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> makeSnapshot(std::span<const SaveData> list, eng::PrefStore& store,
                                        std::string* why) {
  std::string out;
  for (const SaveSlot& s : expandSaveList(list)) {
    switch (s.type) {
      case Type::BOOL:
        out += store.getBool(s.name, s.boolDefault) ? "True" : "False";
        break;
      case Type::INT:
        out += std::to_string(store.getInt(s.name, s.intDefault));
        break;
      case Type::STRING: {
        const std::string text = store.getString(s.name, "");
        if (text.find('#') != std::string::npos) {
          if (why) *why = "\"" + s.name + "\" holds a \"#\"";
          return std::nullopt;
        }
        out += text;
        break;
      }
    }
    out += '#';
  }
  return out;
}

std::optional<StagedRestore> stageSnapshot(std::span<const SaveData> list, std::string_view data,
                                           std::string* why) {
  auto bad = [why](std::string reason) -> std::optional<StagedRestore> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (data.empty() || data.back() != '#') return bad("the snapshot does not end in \"#\"");
  std::vector<std::string_view> pieces;
  // The final "#" checked above means find always succeeds here. "True#7##" gives the pieces
  // "True", "7" and an empty one, which is a valid text value but not a valid integer.
  for (std::size_t from = 0; from < data.size();) {
    const std::size_t hash = data.find('#', from);
    pieces.push_back(data.substr(from, hash - from));
    from = hash + 1;
  }

  StagedRestore staged;
  std::size_t p = 0;
  for (const SaveSlot& s : expandSaveList(list)) {
    staged.listed.push_back(s.name);
    // A key without a piece is listed but gets no write, so commitRestore deletes it and it reads
    // as its default afterwards.
    if (p >= pieces.size()) {
      ++staged.missingPieces;
      continue;
    }
    const std::string_view piece = pieces[p++];
    switch (s.type) {
      case Type::BOOL:
        if (piece != "True" && piece != "False")
          return bad(eng::format("\"{0}\" is not True or False", s.name));
        staged.writes.emplace_back(s.name, piece == "True");
        break;
      case Type::INT: {
        const std::optional<int> v = parseInt(piece);
        if (!v) return bad(eng::format("\"{0}\" is not a whole number", s.name));
        staged.writes.emplace_back(s.name, *v);
        break;
      }
      case Type::STRING:
        staged.writes.emplace_back(s.name, std::string(piece));
        break;
    }
  }
  // Surplus pieces are counted, not refused; p never passes pieces.size(), so the difference is
  // not negative.
  staged.extraPieces = static_cast<int>(pieces.size() - p);
  return staged;
}

bool commitRestore(const StagedRestore& staged, eng::PrefStore& store) {
  return store.transaction([&staged](eng::PrefStore& s) {
    // Deleting precedes writing; the other order would erase the values just restored.
    for (const std::string& key : staged.listed)
      s.deleteKey(key);
    for (const auto& [key, value] : staged.writes) {
      if (const bool* b = std::get_if<bool>(&value))
        s.setBool(key, *b);
      else if (const int* i = std::get_if<int>(&value))
        s.setInt(key, *i);
      else
        s.setString(key, std::get<std::string>(value));
    }
  });
}

}  // namespace core
