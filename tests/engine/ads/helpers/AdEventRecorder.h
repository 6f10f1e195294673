/*
 * Turns ad callbacks into short text lines, so that a test can compare a whole event sequence with
 * a list of strings. Each callback hands its line to note(), which appends it under a mutex
 * because events may arrive on another thread while the test reads. The recorder also remembers
 * whether a callback ran on the thread that created it. instant() supplies settings with zero
 * waits, which a test can adjust before giving them to a network.
 */
#pragma once
// A listener that writes every network event as one line, and outcomes without delays.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/SimulatedAdOutcomes.h"

namespace eng::ads::testing {

// Writes every event as one line and notes whether any arrived on the caller's thread.
class Recorder final : public AdNetworkListener {
 public:
  // Returns a copy made under the lock, so the caller can compare it while further events arrive.
  std::vector<std::string> lines() const {
    std::lock_guard lock(m_);
    return lines_;
  }
  bool anyOnMainThread() const { return onMain_.load(); }

  void onSdkInitialized() override { note("init"); }
  void onBannerClicked(const std::string& u, const AdRecord&) override {
    note("banner clicked " + u);
  }
  void onBannerLoaded(const std::string& u, const AdRecord&) override {
    note("banner loaded " + u);
  }
  void onBannerLoadFailed(const std::string& u, int) override { note("banner failed " + u); }
  // The amount is part of the line, as in "banner paid b 0.01", so tests can check it; the other
  // two paid events leave it out.
  void onBannerRevenuePaid(const std::string& u, const AdRecord& ad) override {
    note(fmt::format("banner paid {} {}", u, ad.revenue));
  }
  void onInterstitialClicked(const std::string& u, const AdRecord&) override {
    note("i clicked " + u);
  }
  void onInterstitialLoaded(const std::string& u, const AdRecord&) override {
    note("i loaded " + u);
  }
  void onInterstitialLoadFailed(const std::string& u, int) override { note("i load failed " + u); }
  void onInterstitialDisplayed(const std::string& u, const AdRecord&) override {
    note("i displayed " + u);
  }
  void onInterstitialDisplayFailed(const std::string& u, int, const AdRecord&) override {
    note("i display failed " + u);
  }
  void onInterstitialRevenuePaid(const std::string& u, const AdRecord&) override {
    note("i paid " + u);
  }
  void onInterstitialHidden(const std::string& u, const AdRecord&) override {
    note("i hidden " + u);
  }
  void onRewardedClicked(const std::string& u, const AdRecord&) override { note("r clicked " + u); }
  // The only load line that also names the network which filled the ad.
  void onRewardedLoaded(const std::string& u, const AdRecord& ad) override {
    note(fmt::format("r loaded {} by {}", u, ad.networkName));
  }
  void onRewardedLoadFailed(const std::string& u, int) override { note("r load failed " + u); }
  void onRewardedDisplayed(const std::string& u, const AdRecord&) override {
    note("r displayed " + u);
  }
  void onRewardedDisplayFailed(const std::string& u, int, const AdRecord&) override {
    note("r display failed " + u);
  }
  void onRewardedReceivedReward(const std::string& u, const std::string&, int,
                                const AdRecord&) override {
    note("r reward " + u);
  }
  void onRewardedRevenuePaid(const std::string& u, const AdRecord&) override {
    note("r paid " + u);
  }
  void onRewardedHidden(const std::string& u, const AdRecord&) override { note("r hidden " + u); }

 private:
  void note(std::string s) {
    // The flag is atomic and needs no lock. It is never reset, so one event on the creating thread
    // marks the whole recording.
    if (std::this_thread::get_id() == main_) onMain_ = true;
    std::lock_guard lock(m_);
    lines_.push_back(std::move(s));
  }
  // Taken at construction, so the recorder must be created on the thread that the test wants to
  // tell apart.
  const std::thread::id main_ = std::this_thread::get_id();
  mutable std::mutex m_;
  std::vector<std::string> lines_;
  std::atomic<bool> onMain_{false};
};

inline SimulatedAdOutcomes instant() {
  SimulatedAdOutcomes o;
  o.initMs = 0;
  // Pointers let the loop change the three units in place; copies would leave the delays in o
  // untouched.
  for (auto* u : {&o.banner, &o.interstitial, &o.rewarded}) {
    u->loadMs = 0;
    u->showSeconds = 0;
    u->rewardAfterCloseMs = 0;
  }
  return o;
}

}  // namespace eng::ads::testing
