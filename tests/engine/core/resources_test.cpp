/*
 * Writes a small data folder for each test, points the resource root at it and checks which names
 * load and which give nothing. SetUp keeps the previous root and TearDown restores it before
 * deleting the folder, and a log capture lets tests check the reason for a refusal.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"

namespace fs = std::filesystem;

namespace {

class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = eng::resources::root();
    // The process id keeps test processes running side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("ft-res-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "lang");
    // The comment inside the JSON shows that the loader accepts comments.
    std::ofstream(dir_ / "lang" / "Table.json") << "{ // comment\n \"a\": 1 }";
    std::ofstream(dir_ / "broken.json") << "{ \"a\": ";
    std::ofstream(dir_ / "note.txt") << "hello";
    eng::resources::setRoot(dir_);
  }
  void TearDown() override {
    eng::resources::setRoot(saved_);
    fs::remove_all(dir_);
  }
  fs::path saved_, dir_;
  eng::testing::LogCapture logs_;
};

TEST_F(Resources, LoadsByNameWithOrWithoutExtension) {
  auto j = eng::resources::loadJson("lang/Table");
  ASSERT_TRUE(j);
  EXPECT_EQ((*j)["a"], 1);
  EXPECT_EQ(eng::resources::loadText("note").value_or(""), "hello");
  EXPECT_EQ(eng::resources::loadText("note.txt").value_or(""), "hello");
}

TEST_F(Resources, MissingBrokenAndEscapingNamesGiveNothing) {
  EXPECT_FALSE(eng::resources::loadText("absent"));
  EXPECT_FALSE(eng::resources::loadJson("broken"));
  EXPECT_TRUE(logs_.contains("not valid JSON"));
  EXPECT_FALSE(eng::resources::loadText("../etc/passwd"));
  EXPECT_FALSE(eng::resources::loadText("/etc/passwd"));
  EXPECT_TRUE(logs_.contains("not inside the data folder"));
}

}  // namespace
