// The checked reader every data-file loader goes through.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/util/JsonRead.h"

namespace eng::json {
namespace {

// Shared by the tests below. The failure cases pass references into this document, and the reader
// gets its root, so a message can name a path such as /a/list/0 although the call passes just the
// node.
const Json kDoc = Json::parse(R"({"a": {"list": [1, "two", 1e300], "n": 3, "t": "x", "f": true},
                                  "deep": [[[{"x": 1}]]]})");

// Runs one read and returns the message of the DataError it throws, or "no error". Exceptions of
// other types pass through and fail the test.
std::string failure(const std::function<void(const Reader&)>& read) {
  try {
    read(Reader("data/file", &kDoc));
  } catch (const DataError& e) {
    return e.what();
  }
  return "no error";
}

TEST(JsonRead, WrongKindsAndRangesNameTheFileAndTheField) {
  const Json& a = kDoc["a"];
  const Json& list = a["list"];
  // Messages are compared whole, because they are what someone editing a data file gets to see.
  // Reads by member name repeat that name after the path; reads of a bare element have just the
  // path. For the second case the arguments are fallback 0 and range 0 to 2, and the stored 3
  // falls outside.
  const std::pair<std::function<void(const Reader&)>, std::string> cases[] = {
      {[&](const Reader& r) { r.real(a, "t", 0, 0, 1); },
       "data/file.json: /a/t: \"t\" must be a number, is a text"},
      {[&](const Reader& r) { r.integer(a, "n", 0, 0, 2); },
       "data/file.json: /a/n: \"n\" is 3, outside 0 to 2"},
      {[&](const Reader& r) { r.real(list[2], 0, 1e9f); },
       "data/file.json: /a/list/2: 1e+300 is outside 0 to 1e+09"},
      {[&](const Reader& r) { r.text(list[0]); },
       "data/file.json: /a/list/0: must be a text, is a number"},
      {[&](const Reader& r) { r.flag(a, "n", false); },
       "data/file.json: /a/n: \"n\" must be true or false, is a number"},
      {[&](const Reader& r) { r.object(a, "list"); },
       "data/file.json: /a/list: \"list\" must be an object, is an array"},
      {[&](const Reader& r) { r.array(a, "f"); },
       "data/file.json: /a/f: \"f\" must be an array, is true or false"},
      {[&](const Reader& r) { r.fail(kDoc["deep"][0][0][0]["x"], "is wrong"); },
       "data/file.json: /deep/0/0/0/x: is wrong"},
  };
  for (const auto& [read, message] : cases)
    EXPECT_EQ(failure(read), message);
}

// A fallback stands in for a missing member only; a member of the wrong kind is an error, as the
// cases above show.
TEST(JsonRead, AbsentMembersGiveTheFallback) {
  const Reader r("data/file", &kDoc);
  const Json& a = kDoc["a"];
  EXPECT_EQ(r.real(a, "none", 0.5f, 0, 1), 0.5f);
  EXPECT_EQ(r.integer(a, "n", 0, 0, 5), 3);
  EXPECT_EQ(r.text(a, "none", "fallback"), "fallback");
  EXPECT_TRUE(r.flag(a, "f", false));
  EXPECT_TRUE(r.array(a, "none").empty());
  EXPECT_TRUE(r.object(kDoc["a"]["list"], "x").empty()) << "no object: nothing to read";
  EXPECT_EQ(failure([&](const Reader& rd) { rd.integer(a, "n", 0, 0, 5); }), "no error");
}

TEST(JsonRead, RequiredFilesThatAreMissingOrBrokenAreErrors) {
  // The process id keeps test runs in parallel from sharing a folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("ft-jsonread-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // loaded.
  std::ofstream(dir / "broken.json") << "{\n  \"a\": 1,\n  \"b\": \n}";
  // The resource root is global. The checks below use EXPECT, which carries on after a failure, so
  // the restore at the end is still reached.
  const std::filesystem::path saved = resources::root();
  resources::setRoot(dir);
  const auto message = [](const char* name) {
    try {
      loadRequired(name);
    } catch (const DataError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_NE(message("missing").find("missing.json is missing from the data folder"),
            std::string::npos);
  const std::string broken = message("broken");
  EXPECT_NE(broken.find("broken.json is not valid JSON"), std::string::npos) << broken;
  EXPECT_NE(broken.find("line 4"), std::string::npos) << broken;
  resources::setRoot(saved);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng::json
