/*
 * Turns date texts into local times and checks the result against tables of known moments, for US,
 * ISO and Korean forms. Successful parses must give the exact value, while a refused text must
 * return false and leave the minimum date behind. Texts written by the date type itself are read
 * back to show that both directions agree. Last, cut and randomly damaged texts must end in one of
 * those two outcomes. All of it runs in a fixed time zone, as texts with an offset are converted
 * to local time.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/util/DateTime.h"
#include "engine/util/helpers/ScopedTimeZone.h"

namespace eng {
namespace {

using testing::ScopedTimeZone;

// Offsets are checked in a zone without daylight saving, nine hours east of UTC.
class DateTimeParse : public ::testing::Test {
 protected:
  // The sign in such a zone string is what must be added to local time to reach UTC, so -9 means
  // nine hours ahead. As a member it is in place before each test body runs.
  ScopedTimeZone zone_{"KST-9"};
};

// The expected value is in local time, also where the text carries an offset.
struct ParseCase {
  const char* text;
  DateTime expected;
};

// The month comes first. On the 12-hour clock 12 AM is hour 0 and 12:30 PM stays 12:30, while
// other PM hours gain 12, so 2:05 becomes 14:05. Missing seconds or a missing time count as zero.
TEST_F(DateTimeParse, StoreAndOlderUsForms) {
  const DateTime afternoon(2026, 3, 7, 14, 5, 9);
  const ParseCase cases[] = {
      {"03/07/2026 14:05:09", afternoon},
      {"3/7/2026 14:05:09", afternoon},
      {"3/7/2026 2:05:09 PM", afternoon},
      {"3/7/2026 2:05:09PM", afternoon},
      {"03/07/2026 02:05:09 pm", afternoon},
      {"  03/07/2026 14:05:09  ", afternoon},
      {"3/7/2026 12:00:00 AM", DateTime(2026, 3, 7)},
      {"3/7/2026 12:30:00 PM", DateTime(2026, 3, 7, 12, 30, 0)},
      {"3/7/2026 11:59:59 PM", DateTime(2026, 3, 7, 23, 59, 59)},
      {"3/7/2026 2:05 PM", DateTime(2026, 3, 7, 14, 5, 0)},
      {"03/07/2026 00:00:00", DateTime(2026, 3, 7)},
      {"03/07/2026", DateTime(2026, 3, 7)},
      {"2/29/2024", DateTime(2024, 2, 29)},
      {"12/31/9999 23:59:59", DateTime(9999, 12, 31, 23, 59, 59)},
  };
  for (const auto& c : cases) {
    DateTime out;
    EXPECT_TRUE(DateTime::tryParse(c.text, out)) << c.text;
    EXPECT_EQ(out, c.expected) << c.text << " -> " << out.toStoreText();
  }
}

TEST_F(DateTimeParse, TheMinimumDateReadsAsNever) {
  for (const char* text : {"1/1/0001 12:00:00 AM", "01/01/0001 00:00:00", "0001-01-01"}) {
    // Starts as a real date, so the minimum found afterwards must have been written by the parser.
    // The call still returns true: this is a valid text that happens to equal the value used for
    // failure.
    DateTime out = DateTime(2026, 1, 1);
    EXPECT_TRUE(DateTime::tryParse(text, out)) << text;
    EXPECT_TRUE(out.isMin()) << text;
  }
}

// An offset is subtracted to reach UTC and nine hours are added: 10:35:09+05:30 is 05:05:09 UTC
// and 14:05:09 here. Fractions are kept in ticks of 100 nanoseconds and further digits are cut,
// not rounded, so .123456789 gives 1,234,567 ticks. The last case lies before 1970, where the half
// second must still count forwards.
TEST_F(DateTimeParse, IsoForms) {
  const DateTime afternoon(2026, 3, 7, 14, 5, 9);
  const ParseCase cases[] = {
      {"2026-03-07T14:05:09", afternoon},  // no offset: taken as local
      {"2026-03-07 14:05:09", afternoon},
      {"2026-03-07t14:05:09", afternoon},
      {"2026-03-07T14:05", DateTime(2026, 3, 7, 14, 5, 0)},
      {"2026-03-07T14:05:09.5", afternoon + TimeSpan::fromMilliseconds(500)},
      {"2026-03-07T14:05:09.1234567", afternoon + TimeSpan{1'234'567}},
      {"2026-03-07T14:05:09.123456789", afternoon + TimeSpan{1'234'567}},
      {"2026-03-07", DateTime(2026, 3, 7)},
      {"2026-3-7", DateTime(2026, 3, 7)},
      {"2026-03-07T05:05:09Z", afternoon},
      {"2026-03-07T05:05:09z", afternoon},
      {"2026-03-07T14:05:09+09:00", afternoon},
      {"2026-03-07T14:05:09+0900", afternoon},
      {"2026-03-07T14:05:09+09", afternoon},
      {"2026-03-07T00:05:09-05:00", afternoon},
      {"2026-03-07T10:35:09+05:30", DateTime(2026, 3, 7, 14, 5, 9)},
      {"2026-03-07T05:05:09.25Z", afternoon + TimeSpan::fromMilliseconds(250)},
      {"2026-03-07T20:00:00Z", DateTime(2026, 3, 8, 5, 0, 0)},  // the date moves on
      {"2026-03-01T02:00:00+14:00", DateTime(2026, 2, 28, 21, 0, 0)},
      {"1969-12-31T23:59:59.5Z", DateTime(1970, 1, 1, 8, 59, 59) + TimeSpan::fromMilliseconds(500)},
  };
  for (const auto& c : cases) {
    DateTime out;
    EXPECT_TRUE(DateTime::tryParse(c.text, out)) << c.text;
    EXPECT_EQ(out, c.expected) << c.text << " -> " << out.toText("yyyy-MM-dd HH:mm:ss.fffffff");
  }
}

// The day-half marker stands before the time here, written as UTF-8 bytes. The space after it also
// ends the last hex escape, which would otherwise swallow a following hex digit.
TEST_F(DateTimeParse, KoreanGeneralForm) {
  const ParseCase cases[] = {
      {"2026-03-07 \xEC\x98\xA4\xED\x9B\x84 2:05:09", DateTime(2026, 3, 7, 14, 5, 9)},   // 오후
      {"2026-03-07 \xEC\x98\xA4\xEC\xA0\x84 12:10:00", DateTime(2026, 3, 7, 0, 10, 0)},  // 오전
      {"2026-03-07 \xEC\x98\xA4\xEC\xA0\x84 9:00:00", DateTime(2026, 3, 7, 9, 0, 0)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateTime::parse(c.text), c.expected) << c.text;
}

// The range is checked after conversion as well. 0001-01-01T00:00:00+10:00 is an hour too early in
// local time, and 9999-12-31T20:00:00Z would be five in the morning of year 10000.
TEST_F(DateTimeParse, AnythingElseIsNever) {
  const char* invalid[] = {
      "",
      "   ",
      "garbage",
      "13/01/2026 00:00:00",  // month 13
      "00/10/2026 00:00:00",
      "02/30/2026 00:00:00",  // Feb 30
      "02/29/2025",
      "04/31/2026",
      "2026-13-01",
      "2026-02-30",
      "2026-00-10",
      "2026-03-07T24:00:00",
      "03/07/2026 14:60:00",
      "03/07/2026 14:05:60",
      "03/07/2026 13:05:09 PM",  // 13 o'clock on a 12-hour clock
      "03/07/2026 14:05:09 XM",
      "03/07/2026 14:05:09 junk",
      "03/07/2026 14:05:09Z",  // offsets belong to the ISO form only
      "03/07/26 14:05:09",     // two-digit year
      "03/07/2026T14:05:09",
      "03/07/2026 1:5:09",
      "3/7/2026 14",
      "123/7/2026",
      "2026-03-07T",
      "2026-03-07T14",
      "2026-03-07T14:05:09.",
      "2026-03-07T14:05:09+15:00",  // no such offset
      "2026-03-07T14:05:09+09:60",
      "2026-03-07T14:05:09+9",
      "2026-03-07T14:05:09+09:00 trailing",
      "2026-03-07T14:05:09ZZ",
      "0000-01-01",
      "10000-01-01",
      "0001-01-01T00:00:00+10:00",  // before the first representable moment
      "9999-12-31T20:00:00Z",       // after the last one, once in local time
      "-1/1/2026",
      "2026/03/07",
  };
  for (const char* text : invalid) {
    // Preset to a real date to prove that a failed call overwrites it. The plain parse has no
    // success flag, so its callers see failure only as the minimum date.
    DateTime out = DateTime(2026, 1, 1);
    EXPECT_FALSE(DateTime::tryParse(text, out)) << '"' << text << '"';
    EXPECT_TRUE(out.isMin()) << '"' << text << '"';
    EXPECT_TRUE(DateTime::parse(text).isMin()) << '"' << text << '"';
  }
  // An embedded NUL is just another unexpected character.
  EXPECT_TRUE(DateTime::parse(std::string_view("03/07/2026\0 14:05:09", 20)).isMin());
}

TEST_F(DateTimeParse, WrittenTextsReadBack) {
  // Chosen for the edges: midnight, noon, the first and last hour of the day, a leap day, and the
  // first and last day the type can hold.
  const DateTime samples[] = {
      DateTime(2026, 3, 7, 14, 5, 9),     DateTime(2026, 3, 7),
      DateTime(2026, 3, 7, 12, 0, 0),     DateTime(2026, 3, 7, 0, 59, 59),
      DateTime(2026, 12, 31, 23, 59, 59), DateTime(2024, 2, 29, 11, 0, 1),
      DateTime(1, 1, 1, 13, 0, 0),        DateTime(9999, 12, 31, 23, 59, 59),
  };
  for (const DateTime& t : samples) {
    EXPECT_EQ(DateTime::parse(t.toStoreText()), t) << t.toStoreText();
    EXPECT_EQ(DateTime::parse(t.toText("M/d/yyyy h:mm:ss tt")), t)
        << t.toText("M/d/yyyy h:mm:ss tt");
    EXPECT_EQ(DateTime::parse(t.toText("yyyy-MM-ddTHH:mm:ss.fffffff")), t);
    // This text keeps only the day, so it is compared with the date part.
    EXPECT_EQ(DateTime::parse(t.toDayBoundaryText()), t.date()) << t.toDayBoundaryText();
  }
}

TEST_F(DateTimeParse, MangledTextsNeverCrash) {
  // Cut and corrupted store texts either read as a valid date or as never.
  const std::string seeds[] = {"03/07/2026 14:05:09", "3/7/2026 2:05:09 PM",
                               "2026-03-07T14:05:09.1234567+09:00",
                               "2026-03-07 \xEC\x98\xA4\xED\x9B\x84 2:05:09"};
  // A fixed seed makes every run damage the same bytes, so a failure can be repeated.
  std::mt19937 rng(12345);
  for (const auto& seed : seeds) {
    // Runs up to and including the full length, which covers both the empty and the whole text.
    for (std::size_t cut = 0; cut <= seed.size(); ++cut) {
      const DateTime t = DateTime::parse(seed.substr(0, cut));
      EXPECT_LE(t, DateTime::maxValue());
    }
    for (int round = 0; round < 500; ++round) {
      std::string text = seed;
      // Any byte value may come up, including zero and bytes that break a UTF-8 sequence. The
      // length stays the same.
      text[rng() % text.size()] = static_cast<char>(rng() % 256);
      DateTime out;
      if (DateTime::tryParse(text, out)) {
        EXPECT_TRUE(DateTime::isValid(out.year(), out.month(), out.day(), out.hour(), out.minute(),
                                      out.second()));
      } else {
        EXPECT_TRUE(out.isMin());
      }
    }
  }
}

}  // namespace
}  // namespace eng
