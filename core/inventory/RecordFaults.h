#pragma once
// What went wrong reading one stored list of records, told in one warning per list however
// many records are damaged (a store full of junk must not flood the log).

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace core {

class RecordFaults {
 public:
  void unreadable(int position, std::string_view record) { note(unreadable_, position, record); }
  void bound(int position, std::string_view record) { note(bounded_, position, record); }
  bool any() const { return unreadable_.count + bounded_.count > 0; }

  // `kind` names the records ("weapon"), `fate` what happens to an unreadable one.
  void report(std::string_view key, std::string_view kind, std::string_view fate,
              std::string_view backupKey) const {
    if (unreadable_.count > 0)
      eng::log::warning(
          "Unreadable {} record {} {}: \"{}\" ({} unreadable in {}; the stored text is kept in "
          "{})",
          kind, unreadable_.first, fate, unreadable_.sample, unreadable_.count, key, backupKey);
    if (bounded_.count > 0)
      eng::log::warning(
          "{} record {} held a number out of range, brought into range: \"{}\" ({} such in {}; "
          "the stored text is kept in {})",
          kind, bounded_.first, bounded_.sample, bounded_.count, key, backupKey);
  }

 private:
  // A record shown in a warning is cut to this many bytes.
  static constexpr std::size_t kSampleBytes = 80;
  struct Tally {
    int count = 0;
    int first = -1;
    std::string sample;
  };
  static void note(Tally& t, int position, std::string_view record) {
    if (t.count++ == 0) {
      t.first = position;
      t.sample = std::string(record.substr(0, kSampleBytes));
      if (record.size() > kSampleBytes) t.sample += "...";
    }
  }
  Tally unreadable_;
  Tally bounded_;
};

}  // namespace core
