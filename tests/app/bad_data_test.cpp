// The game started on copies of its data folder with one value broken, as a tester would: it
// ends with exit 1 and one message naming the file and the field, or it skips the bad entry
// with a warning naming both; it never aborts. The shipped data starts with no warning at all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "quorvex/helpers/ChildProcess.h"
#include "testutil/ConsentPassed.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int exitCode = -1;  // -1: killed by a signal or timed out
  std::string output;
};

class BadData : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ft-bad-data-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "player");
    // A returning player, past the consent popup, so that every run reaches "Main".
    std::unique_ptr<eng::PrefStore> store =
        eng::SqlitePrefStore::open(dir_ / "player" / "prefs.db");
    testutil::seedAnsweredConsent(*store);
    store->flush();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A fresh copy of the shipped data folder.
  fs::path copyData() {
    const fs::path data = dir_ / "data";
    fs::remove_all(data);
    fs::copy(eng::resources::root(), data, fs::copy_options::recursive);
    return data;
  }

  GameRun runGame(const fs::path& data) {
    const fs::path out = dir_ / "out.txt";
    const std::string command = "FIVETOWERS_RESOURCES=" + data.string() + " timeout 60 " +
                                fttest::siblingProgram("fivetowers").string() +
                                " --headless --frames 30 --seed 1 --data-dir " +
                                (dir_ / "player").string() + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    GameRun run;
    // timeout(1) exits 124; a signal inside shows as 128 + its number.
    if (WIFEXITED(status) && WEXITSTATUS(status) < 124) run.exitCode = WEXITSTATUS(status);
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
  }

  fs::path dir_;
};

// Sets the value at `pointer` in the data file `file` (comments are dropped).
void edit(const fs::path& data, const std::string& file, const std::string& pointer,
          const eng::Json& value) {
  const fs::path path = data / (file + ".json");
  std::ifstream in(path);
  eng::Json doc = eng::Json::parse(in, nullptr, true, /*ignore_comments=*/true);
  doc.at(eng::Json::json_pointer(pointer)) = value;
  std::ofstream(path) << doc.dump(1);
}

struct FileCase {
  const char* file;
  const char* number;  // a numeric field (none: the number edits go to the text field)
  const char* text;    // a text field
  const char* object;  // an object field
};

// One of each kind of field of every data file a loader reads.
const FileCase kFiles[] = {
    {"sound/clips", "/clips/GodWeapon_Opening/layers/0/duration",
     "/clips/GodWeapon_Opening/layers/0/wave", "/clips/GodWeapon_Opening"},
    {"sound/music", "/music/bgm_lobby/tempo", "/music/bgm_lobby/tracks/0/notes",
     "/music/bgm_lobby"},
    {"art/fonts", nullptr, "/fonts/NanumGothic", "/fonts"},
    {"art/particles", "/hit_burst/duration", "/hit_burst/sprite", "/hit_burst"},
    {"art/sorting_layers", nullptr, "/layers/1", "/layers"},
    {"art/style", "/pixelsPerUnit", "/labelFont", "/outline"},
    {"art/sprites", "/sprites/hero/pivot/0", "/sprites/hero/shapes/0/fill", "/sprites/hero"},
    {"battle/enemies", "/minion/mass", "/minion/animator", "/minion"},
    {"battle/tower", "/floorHeight", "/sprites/bottom", "/ground"},
    {"hero/hero", "/body/size/0", "/camera/background", "/body"},
};

TEST_F(BadData, TheShippedDataStartsWithoutAWarning) {
  const GameRun run = runGame(copyData());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The SDK's backend road has no server here: its failed requests are logged as they should
  // be and are not faults of the data.
  std::string rest;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);)
    if (line.find("Https GET request FAIL") == std::string::npos) rest += line + "\n";
  EXPECT_EQ(rest.find("[warning]"), std::string::npos) << run.output;
  EXPECT_EQ(rest.find("[error]"), std::string::npos) << run.output;
}

// One data file per case: each starts the game a few times.
class BadDataFile : public BadData, public ::testing::WithParamInterface<FileCase> {};

TEST_P(BadDataFile, EveryBrokenValueStopsTheStartOrSkipsItsEntryByName) {
  const FileCase& f = GetParam();
  const char* number = f.number ? f.number : f.text;
  const struct {
    const char* what;
    const char* pointer;
    eng::Json value;
  } edits[] = {
      {"a text for a number", f.number, "ten"},
      {"a number for a text", f.text, 7},
      {"an array for an object", f.object, eng::Json::array({1, 2})},
      {"1e300", number, 1e300},
      {"-1e300", number, -1e300},
  };
  for (const auto& e : edits) {
    if (!e.pointer) continue;
    const fs::path data = copyData();
    edit(data, f.file, e.pointer, e.value);
    const GameRun run = runGame(data);
    const std::string where = std::string(f.file) + ", " + e.what + " at " + e.pointer;
    ASSERT_NE(run.exitCode, -1) << where << ": the game aborted\n" << run.output;
    EXPECT_NE(run.output.find(std::string(f.file) + ".json"), std::string::npos) << where << "\n"
                                                                                 << run.output;
    // The message names the field (or, for a field inside a whole entry, the entry).
    const std::string pointer = e.pointer;
    const std::string parent = pointer.substr(0, pointer.rfind('/'));
    const bool named = run.output.find(pointer) != std::string::npos ||
                       (!parent.empty() && run.output.find(parent) != std::string::npos);
    EXPECT_TRUE(named) << where << "\n" << run.output;
    if (run.exitCode == 0)
      EXPECT_NE(run.output.find("skipped"), std::string::npos) << where << "\n" << run.output;
    else
      EXPECT_EQ(run.exitCode, 1) << where << "\n" << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLoader, BadDataFile, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<FileCase>& param) {
                           std::string name = param.param.file;
                           for (char& c : name)
                             if (c == '/') c = '_';
                           return name;
                         });

TEST_F(BadData, AMissingFileStopsTheStartByName) {
  for (const FileCase& f : kFiles) {
    const fs::path data = copyData();
    fs::remove(data / (std::string(f.file) + ".json"));
    const GameRun run = runGame(data);
    EXPECT_EQ(run.exitCode, 1) << f.file << "\n" << run.output;
    EXPECT_NE(run.output.find(std::string(f.file) + ".json is missing"), std::string::npos)
        << run.output;
  }
}

// A copied binary with no data beside it played with the source tree compiled into it.
TEST_F(BadData, ACopiedBinaryWithoutDataSaysSo) {
  fs::create_directories(dir_ / "bin");
  const fs::path copy = dir_ / "bin" / "fivetowers";
  fs::copy_file(fttest::siblingProgram("fivetowers"), copy);
  const std::string command = "env -u FIVETOWERS_RESOURCES timeout 60 " + copy.string() +
                              " --headless --frames 5 --data-dir " + (dir_ / "player").string() +
                              " > " + (dir_ / "out.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(dir_ / "out.txt");
  std::ostringstream out;
  out << in.rdbuf();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out.str();
  EXPECT_NE(out.str().find("no data folder"), std::string::npos) << out.str();
}

// A boss template that lacks what its boss uses stops the start by template and field, before
// the player's store is opened.
TEST_F(BadData, ABossTemplateMissingAFieldStopsTheStartByName) {
  struct Case {
    const char* boss;
    const char* field;  // removed, or (with `value`) set
    eng::Json value;
    const char* named;  // what the message names
  };
  const Case cases[] = {
      {"Boss_T1", "eyes", nullptr, "missing field \"eyes\""},
      {"Boss_T3", "rider", nullptr, "missing field \"rider\""},
      {"Boss_T4", "stone", nullptr, "missing field \"stone\""},
      {"Boss_T5", "attackPower", nullptr, "missing field \"attackPower\""},
      {"Boss_T2", "warnings", eng::Json::array({eng::Json::array({0, 0})}), "\"warnings\""},
      {"Boss_T2", "chestNum", 100005, "\"chestNum\" must be 100011"},
  };
  const fs::path store = dir_ / "player" / "prefs.db";
  const auto size = fs::file_size(store);
  const auto stamp = fs::last_write_time(store);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.boss) + " " + c.field);
    const fs::path data = copyData();
    const fs::path path = data / "battle" / "enemies.json";
    std::ifstream in(path);
    eng::Json doc = eng::Json::parse(in, nullptr, true, /*ignore_comments=*/true);
    in.close();
    for (eng::Json& t : doc["templates"])
      if (t["name"] == c.boss) {
        if (c.value.is_null())
          t.erase(c.field);
        else
          t[c.field] = c.value;
      }
    std::ofstream(path) << doc.dump(1);
    const GameRun run = runGame(data);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.boss), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
  }
  EXPECT_EQ(fs::file_size(store), size) << "the store is untouched";
  EXPECT_EQ(fs::last_write_time(store), stamp);
}

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// An elite template without an object its kind uses stops the start by template and field,
// and leaves the player's store as it was.
TEST_F(BadData, AnEliteWithoutAnObjectOfItsKindStopsTheStartByName) {
  const struct {
    const char* name;
    const char* field;
    eng::Json value;  // null: the field is removed
  } cases[] = {
      {"Priest", "buffIcons", nullptr},
      {"Priest", "buffIcons", eng::Json::array({"elite_buff_speed"})},
      {"Priest", "skillEffect", nullptr},
      {"Archer", "arrow", nullptr},
      {"Artillery", "bomb", nullptr},
      {"Artillery", "blast", eng::Json::object()},
      {"Bomber", "blast", nullptr},
  };
  const std::string storeBefore = fileBytes(dir_ / "player" / "prefs.db");
  for (const auto& c : cases) {
    const fs::path data = copyData();
    const fs::path path = data / "battle" / "enemies.json";
    eng::Json doc;
    {
      std::ifstream in(path);
      doc = eng::Json::parse(in, nullptr, true, /*ignore_comments=*/true);
    }
    for (eng::Json& t : doc.at("templates"))
      if (t.value("name", "") == c.name) {
        if (c.value.is_null())
          t.erase(c.field);
        else
          t[c.field] = c.value;
      }
    std::ofstream(path) << doc.dump(1);
    const GameRun run = runGame(data);
    const std::string where = std::string(c.name) + " " + c.field;
    EXPECT_EQ(run.exitCode, 1) << where << "\n" << run.output;
    EXPECT_NE(run.output.find("battle/enemies"), std::string::npos) << where << run.output;
    EXPECT_NE(run.output.find(std::string("\"") + c.name + "\""), std::string::npos)
        << where << "\n"
        << run.output;
    EXPECT_NE(run.output.find(std::string("\"") + c.field + "\""), std::string::npos)
        << where << "\n"
        << run.output;
  }
  EXPECT_EQ(fileBytes(dir_ / "player" / "prefs.db"), storeBefore);
}

TEST_F(BadData, NoDataFolderIsOneMessageAndExitOne) {
  const GameRun run = runGame(dir_ / "no-such-folder");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("no data folder"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
}

}  // namespace
