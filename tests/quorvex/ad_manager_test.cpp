/*
 * Checks the single entry point the game uses for ads, which passes requests on to one installed
 * back end. Initialize takes ownership of a back end and starts it, and the first one stays for
 * good. Asking for the instance earlier logs an error but still gives an object that can be used
 * and is never ready. A probe that records calls takes the place of a real network, and the last
 * test lets MaxMediation choose the back end when its settings can't be found.
 */
#include "quorvex.platform.advertisement/Runtime/AdManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "helpers/AdTestFixture.h"
#include "helpers/FakeAdNetwork.h"
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediation.h"

namespace {

using namespace Quorvex::Platform::Advertisement;
using Quorvex::Utils::Action;

// A back end that writes down what reaches it.
class Probe final : public IAdMediation {
 public:
  // Keeps only the pointer, so the test can go on reading its list after the probe has been moved
  // into AdManager.
  explicit Probe(std::vector<std::string>* log) : log_(log) {}
  std::string MediationName() const override { return "Probe"; }
  bool IsInitialized() const override { return initialized; }
  void Initialize() override { note("Initialize"); }
  void SetUserPrivacyCollection(bool on, std::string_view region) override {
    note("Privacy " + std::string(on ? "on " : "off ") + std::string(region));
  }
  void LoadBanner(Action<bool>) override { note("LoadBanner"); }
  void LoadBanner(BannerType, AdPosition p, Action<bool>) override {
    // Records the position as its number, so the test can see the argument arrive: TopRight shows
    // up as 2.
    note("LoadBanner at " + std::to_string(static_cast<int>(p)));
  }
  void LoadBanner(BannerType, float, float, Action<bool>) override { note("LoadBanner at point"); }
  void ShowBanner() override { note("ShowBanner"); }
  void HideBanner() override { note("HideBanner"); }
  void DestroyBanner() override { note("DestroyBanner"); }
  void LoadInterstitial(Action<bool>) override { note("LoadInterstitial"); }
  bool CanShowInterstitial() const override { return true; }
  void ShowInterstitial(std::string_view, Action<>) override { note("ShowInterstitial"); }
  void LoadRewardVideo(Action<bool>) override { note("LoadRewardVideo"); }
  // Answers the opposite of CanShowInterstitial, so a request forwarded to the wrong method gives
  // a visible mismatch.
  bool CanShowRewardVideo() const override { return false; }
  void ShowRewardVideo(std::string_view, Action<bool> cb) override {
    note("ShowRewardVideo");
    // Calls back at once and not through the dispatcher, so the forwarding test can check the
    // reward without a step.
    cb(true);
  }
  // Initialize() leaves this alone and the test sets it, which separates "was started" from "is
  // ready".
  bool initialized = false;

 private:
  void note(std::string s) const { log_->push_back(std::move(s)); }
  std::vector<std::string>* log_;
};

using AdManagerTest = testutil::AdTestFixture;

TEST_F(AdManagerTest, BeforeInitializeNothingThrowsAndNothingIsReady) {
  EXPECT_FALSE(AdManager::IsInitialized());
  // A pointer, because a reference couldn't be assigned inside EXPECT_NO_THROW and then used after
  // it.
  AdManager* first = nullptr;
  EXPECT_NO_THROW(first = &AdManager::Instance());
  EXPECT_TRUE(t.logs().contains(
      "Quorvex [AdManager] AdManager.Instance:: Can not access Instance before initialized, Call "
      "AdManager.Initialize!",
      eng::LogLevel::Error));
  EXPECT_FALSE(first->CanShowRewardVideo());
  bool called = false;
  first->ShowRewardVideo("", [&](bool) { called = true; });
  // Queued work gets its turn before the check; otherwise a callback that was only waiting would
  // go unnoticed.
  drain();
  EXPECT_FALSE(called) << "not ready: the reward callback is never called";
  EXPECT_FALSE(AdManager::IsInitialized());

  std::vector<std::string> log;
  // The early Instance() call must not have taken the place of the first back end, or this one
  // would be refused.
  AdManager::Initialize(std::make_unique<Probe>(&log));
  EXPECT_EQ(AdManager::Instance().MediationName(), "Probe") << "a late Initialize still counts";
}

TEST_F(AdManagerTest, TheFirstInitializeWinsAndASecondOnlyWarns) {
  std::vector<std::string> first, second;
  auto probe = std::make_unique<Probe>(&first);
  // Taken before the move, as ownership then passes to AdManager. It stays valid because the
  // second Initialize below doesn't replace the probe.
  Probe* p = probe.get();
  AdManager::Initialize(std::move(probe));
  EXPECT_EQ(first, std::vector<std::string>{"Initialize"});
  EXPECT_FALSE(AdManager::IsInitialized()) << "the back end says so until its network is up";
  p->initialized = true;
  EXPECT_TRUE(AdManager::IsInitialized());

  AdManager::Initialize(std::make_unique<Probe>(&second));
  // The refused back end isn't even started: its list lacks the "Initialize" entry that the first
  // one got.
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(&AdManager::Instance().mediation(), p);
  EXPECT_EQ(t.logs().count("Quorvex [AdManager] AdManager.Initialize:: Already Initialized"), 1);
  EXPECT_TRUE(t.logs().contains("Already Initialized", eng::LogLevel::Warning));
}

TEST_F(AdManagerTest, EveryRequestIsForwardedWithItsArguments) {
  std::vector<std::string> log;
  AdManager::Initialize(std::make_unique<Probe>(&log));
  AdManager& ads = AdManager::Instance();
  ads.SetUserPrivacyCollection(true, "DE");
  ads.LoadBanner(nullptr);
  ads.LoadBanner(BannerType::SmartBanner, AdPosition::TopRight, nullptr);
  // The argument count selects the form: one for the default banner, three for a fixed position
  // and four for a point.
  ads.LoadBanner(BannerType::AnchoredAdaptive, 1, 2, nullptr);
  ads.ShowBanner();
  ads.HideBanner();
  ads.DestroyBanner();
  ads.LoadInterstitial(nullptr);
  ads.ShowInterstitial("", nullptr);
  ads.LoadRewardVideo(nullptr);
  bool rewarded = false;
  // The probe says that no reward video can be shown, yet the request reaches it. AdManager
  // doesn't check readiness itself and leaves that to the back end.
  ads.ShowRewardVideo("", [&](bool r) { rewarded = r; });
  EXPECT_TRUE(ads.CanShowInterstitial());
  EXPECT_FALSE(ads.CanShowRewardVideo());
  EXPECT_TRUE(rewarded);
  EXPECT_EQ(
      log, (std::vector<std::string>{"Initialize", "Privacy on DE", "LoadBanner", "LoadBanner at 2",
                                     "LoadBanner at point", "ShowBanner", "HideBanner",
                                     "DestroyBanner", "LoadInterstitial", "ShowInterstitial",
                                     "LoadRewardVideo", "ShowRewardVideo"}));
}

TEST_F(AdManagerTest, MissingSettingsInstallABackEndThatIsNeverReady) {
  namespace fs = std::filesystem;
  const fs::path saved = eng::resources::root();
  // The process id in the name keeps test runs that overlap from using, and deleting, each other's
  // directory.
  const fs::path empty = fs::temp_directory_path() / ("ft-ads-empty-" + std::to_string(::getpid()));
  fs::create_directories(empty);
  // An empty resource root makes the settings lookup fail. The root is global, so it is put back
  // right after InjectDependency, which means the settings have to be read during that call.
  eng::resources::setRoot(empty);
  MaxMediation::InjectDependency(t.world(), std::make_unique<testutil::FakeAdNetwork>());
  eng::resources::setRoot(saved);
  fs::remove_all(empty);

  EXPECT_TRUE(t.logs().contains("PlatformAdvertisement/MaxMediationSettings is missing",
                                eng::LogLevel::Error));
  AdManager& ads = AdManager::Instance();
  EXPECT_EQ(ads.MediationName(), "NoAdMediation");
  EXPECT_FALSE(AdManager::IsInitialized());
  EXPECT_FALSE(ads.CanShowRewardVideo());
  EXPECT_FALSE(ads.CanShowInterstitial());
  // Starts as true, with answers at 0, so the checks demand exactly one callback that carries
  // false. A load is answered even when it fails, while a show that can't happen stays silent.
  bool loaded = true;
  int answers = 0;
  ads.LoadRewardVideo([&](bool ok) {
    loaded = ok;
    ++answers;
  });
  bool rewardCalled = false;
  ads.ShowRewardVideo("", [&](bool) { rewardCalled = true; });
  drain();
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(rewardCalled);
  EXPECT_FALSE(t.logs().contains("Can not access Instance")) << "the game path never needs it";
}

}  // namespace
