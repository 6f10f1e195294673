/*
 * Checks how lists are turned into text and read back: records that each end in '|', fields parted
 * by '/', integer codes kept as records, and quest text that mixes both marks. The round-trip
 * tests compare the exact text first and then decode it, so a change of format shows even when
 * both directions agree. The other tests feed damaged text. A code list drops the entries it
 * cannot read, while quest text is refused when a slot is unreadable and puts 0 for an unreadable
 * counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ListCodec.h"
#include "engine/testing/Harness.h"

namespace {

namespace lists = core::lists;
using Pieces = std::vector<std::string_view>;

TEST(ListCodec, RecordsRoundTrip) {
  // The empty second record leaves two bars side by side and must come back as an empty piece, or
  // the records after it would move up one place.
  const std::vector<std::string> records = {"1/0/5/2", "", "3/1", "7"};
  const std::string text = lists::joinRecords(records);
  EXPECT_EQ(text, "1/0/5/2||3/1|7|");
  // The pieces are views that own no characters, so the text stays in a named variable until the
  // comparisons are done.
  const Pieces back = lists::splitRecords(text);
  ASSERT_EQ(back.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    EXPECT_EQ(back[i], records[i]);
  EXPECT_EQ(lists::recordCount(text), 4);

  const std::vector<std::string> fields = {"3", "1"};
  EXPECT_EQ(lists::joinFields(fields), "3/1");
  EXPECT_EQ(lists::splitFields("3/1"), (Pieces{"3", "1"}));
  // A slash separates fields but does not close them, so two slashes give three fields; "3||" read
  // as records would give two.
  EXPECT_EQ(lists::splitFields("3//"), (Pieces{"3", "", ""}));
}

TEST(ListCodec, SplitRecordsEdgeCases) {
  const std::vector<std::pair<std::string_view, Pieces>> cases = {
      {"", {}},
      {"|", {""}},          // one empty record, kept by position
      {"5|7", {"5", "7"}},  // lost its final separator: the last record still counts
      {"5||7|", {"5", "", "7"}},
      {"||", {"", ""}},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(lists::splitRecords(text), expected) << text;
}

TEST(ListCodec, ChestCodes) {
  const std::vector<int> codes = {5, 10000, -1, 100029, 10000000, -2};
  const std::string text = lists::encodeCodes(codes);
  EXPECT_EQ(text, "5|10000|-1|100029|10000000|-2|");
  EXPECT_EQ(lists::decodeCodes(text), codes);
  EXPECT_EQ(lists::recordCount(text), 6);
  EXPECT_EQ(lists::recordCount(""), 0);
  EXPECT_EQ(lists::encodeCodes(std::vector<int>{}), "");
}

// An entry counts when the whole piece is an int: blanks, a plus sign, a fraction, an empty piece
// or a value too large for int drop it. Positions are not kept, so in "5|x|7|" the third record
// ends up at index 1.
TEST(ListCodec, ChestCodesSkipWhatIsNotANumber) {
  const std::vector<std::pair<std::string_view, std::vector<int>>> cases = {
      {"5|x|7|", {5, 7}},      {"5||7|", {5, 7}}, {" 5 |7|", {5, 7}},
      {"99999999999|3|", {3}}, {"1.5|2|", {2}},   {"+4|-4|", {-4}},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(lists::decodeCodes(text), expected) << text;
}

// A store full of junk gave one warning line per entry.
TEST(ListCodec, JunkInAChestListGivesOneWarningWithACount) {
  eng::testing::LogCapture logs;
  std::string junk;
  for (int i = 0; i < 10000; ++i)
    junk += "junk|";
  EXPECT_EQ(lists::decodeCodes(junk + "3|"), std::vector<int>{3});
  EXPECT_EQ(logs.count("is not a number"), 1);
  EXPECT_TRUE(logs.contains("list entry \"junk\" is not a number; skipped (10000 such entries)"));
}

TEST(ListCodec, QuestTextRoundTrip) {
  const lists::QuestText quests{{{0, 10}, {2, 1}, {3, 20}}, {4, 0, 1, 25}};
  const std::string text = lists::encodeQuestText(quests);
  // Slots come first as quest number, bar, target, slash; the counters follow as plain records.
  EXPECT_EQ(text, "0|10/2|1/3|20/4|0|1|25|");
  EXPECT_EQ(lists::decodeQuestText(text), quests);

  const lists::QuestText noCounters{{{1, 5}, {4, 100}, {8, 1}}, {}};
  EXPECT_EQ(lists::encodeQuestText(noCounters), "1|5/4|100/8|1/");
  EXPECT_EQ(lists::decodeQuestText("1|5/4|100/8|1/"), noCounters);
}

TEST(ListCodec, QuestTextBadInput) {
  // Slots that cannot be read: the caller draws new quests.
  for (std::string_view bad : {"", "0|10/2|1", "0|10/2|x/3|20/", "0/2|1/3|20/", "0|1|2/2|1/3|20/"})
    EXPECT_FALSE(lists::decodeQuestText(bad).has_value()) << bad;
  // Counters that cannot be read count as 0; missing ones are absent.
  const auto q = lists::decodeQuestText("0|10/2|1/3|20/4|x||9|");
  ASSERT_TRUE(q.has_value());
  // Unreadable counters hold their place as 0. If they were dropped, 9 would move from index 3 to
  // index 1 and count for another quest.
  EXPECT_EQ(q->counters, (std::vector<int>{4, 0, 0, 9}));
  const auto shortOne = lists::decodeQuestText("0|10/2|1/3|20");
  ASSERT_TRUE(shortOne.has_value());
  EXPECT_TRUE(shortOne->counters.empty());
}

}  // namespace
