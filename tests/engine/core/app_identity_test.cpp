// The application's identity decides where the engine looks for data and fonts and where the
// player's data goes; without one the engine looks only next to the executable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/AppIdentity.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/render/FontLibrary.h"
#include "engine/testing/Harness.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, with nullptr, clears) an environment variable for one test.
class ScopedEnv {
 public:
  // The old value is copied into a string before the change, since the pointer from getenv may not
  // outlive setenv.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Scopes nest: an inner one puts back the value the outer one had set, and the outer one then
  // restores what was there before the test.
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_.c_str(), saved_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  // A copy would restore the variable a second time, at the wrong moment.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  // Empty means the variable was not set at all, which differs from being set to an empty string
  // and is restored with unsetenv.
  std::optional<std::string> saved_;
};

class AppIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedIdentity_ = eng::appIdentity();
    savedRoot_ = eng::resources::root();
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("ft-app-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // Resolved once the folder exists, so links in the temporary path are followed before the
    // tests compare paths with it.
    dir_ = fs::weakly_canonical(dir_);
  }
  void TearDown() override {
    // The identity goes back first: setting it looks for the data folder again, which would
    // replace a root restored earlier.
    eng::setAppIdentity(savedIdentity_);
    eng::resources::setRoot(savedRoot_);
    fs::remove_all(dir_);
  }
  static fs::path besideTheExecutable() {
    return fs::weakly_canonical(eng::paths::executable().parent_path() / ".." / "data");
  }
  eng::AppIdentity savedIdentity_;
  fs::path savedRoot_, dir_;
};

TEST_F(AppIdentityTest, TheDataFolderIsLookedForUnderTheApplicationsNames) {
  // Cleared for the whole test, so a value in the caller's environment cannot change the result.
  ScopedEnv variable("FT_TEST_DATA_DIR", nullptr);
  eng::setAppIdentity({});
  EXPECT_EQ(eng::resources::root(), besideTheExecutable()) << "bin/../data, as the build links it";

  eng::AppIdentity app;
  app.dataDirVariable = "FT_TEST_DATA_DIR";
  eng::setAppIdentity(app);
  EXPECT_EQ(eng::resources::root(), besideTheExecutable()) << "the variable is not set";
  {
    ScopedEnv set("FT_TEST_DATA_DIR", dir_.c_str());
    // search() sees the variable though it was set after the identity; root() is checked only once
    // the identity has been set again.
    EXPECT_EQ(eng::resources::search(), dir_) << "the variable overrides the search";
    eng::setAppIdentity(app);
    EXPECT_EQ(eng::resources::root(), dir_) << "setting the identity looks again";
  }

  // The inner scope has ended, so the variable is unset again and only the folder name is left to
  // search by.
  app.dataDirName = "no-such-data-folder";
  eng::setAppIdentity(app);
  EXPECT_TRUE(eng::resources::root().empty()) << "nothing found";
  // The missing folder is listed first to show that it is passed over and the next one is tried.
  app.moreDataDirs = {dir_ / "absent", dir_};
  eng::setAppIdentity(app);
  EXPECT_EQ(eng::resources::root(), dir_) << "the application's own folders come last";
}

TEST_F(AppIdentityTest, ThePlayersDataGoesUnderTheApplicationsName) {
  // Neither folder is created here; only the computed paths are compared.
  ScopedEnv xdg("XDG_DATA_HOME", (dir_ / "xdg").c_str());
  ScopedEnv home("HOME", (dir_ / "home").c_str());
  eng::AppIdentity app;
  app.name = "ft-test-app";
  eng::setAppIdentity(app);
  EXPECT_EQ(eng::paths::defaultUserDataDir(), dir_ / "xdg" / "ft-test-app");
  {
    ScopedEnv relative("XDG_DATA_HOME", "relative/xdg");
    EXPECT_EQ(eng::paths::defaultUserDataDir(), dir_ / "home" / ".local" / "share" / "ft-test-app")
        << "a relative XDG_DATA_HOME is ignored";
  }
  eng::setAppIdentity({});
  EXPECT_EQ(eng::paths::defaultUserDataDir(), dir_ / "xdg" / eng::paths::executable().filename())
      << "unnamed, the program keeps its data under its own file name";
}

TEST_F(AppIdentityTest, TheFontFolderVariableIsTheApplications) {
  // A stand-in for the data's default font; the folder is searched first when named.
  std::ofstream(dir_ / "NanumGothic.ttf") << "not a real font";
  ScopedEnv fonts("FT_TEST_FONT_DIR", dir_.c_str());
  eng::AppIdentity app;
  app.fontDirVariable = "FT_TEST_FONT_DIR";
  eng::setAppIdentity(app);
  EXPECT_EQ(eng::FontLibrary().fileFor("NanumGothic"), (dir_ / "NanumGothic.ttf").string());
  // The environment variable is still set here; only the identity has stopped naming it.
  eng::setAppIdentity({});
  EXPECT_NE(eng::FontLibrary().fileFor("NanumGothic"), (dir_ / "NanumGothic.ttf").string())
      << "without the application's variable the folder is not searched";
}

}  // namespace
