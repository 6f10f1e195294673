/*
 * Turns calls made on an ad network into text lines stamped with a clock time, kept in one list
 * that a test compares whole or counts line by line. The privacy setters also store their argument
 * in public flags, and a test sets the two readiness flags that the ready queries return. One
 * mutex guards the call list and the listener pointer, since the code under test and the test may
 * touch them from different threads; the flags are outside it.
 */
#pragma once
// An ad network for tests: records every call, lets the test decide readiness, and hands the
// test the listener so it can raise network events itself (from any thread).

#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Clock.h"

namespace testutil {

class FakeAdNetwork final : public eng::ads::AdNetwork {
 public:
  struct Call {
    std::string text;
    double at;  // clock time of the call
  };

  // The clock is borrowed and must outlive this object. Without one, calls are still recorded,
  // with time 0.
  explicit FakeAdNetwork(const eng::Clock* clock = nullptr) : clock_(clock) {}

  void setListener(eng::ads::AdNetworkListener* l) override {
    std::lock_guard lock(m_);
    listener_ = l;
  }
  eng::ads::AdNetworkListener& listener() {
    std::lock_guard lock(m_);
    // Needs a listener to be set, so ask hasListener first where that is in doubt. The lock covers
    // only the pointer read, not what the caller then does with the reference.
    return *listener_;
  }
  bool hasListener() {
    std::lock_guard lock(m_);
    return listener_ != nullptr;
  }

  void setSdkKey(const std::string& key) override { note("setSdkKey(" + key + ")"); }
  void start() override { note("start"); }
  void setHasUserConsent(bool c) override {
    consent = c;
    note(fmt::format("setHasUserConsent({})", c));
  }
  void setDoNotSell(bool d) override {
    doNotSell = d;
    note(fmt::format("setDoNotSell({})", d));
  }
  void createBanner(const std::string& u, eng::ads::BannerPosition p) override {
    // The position is written as its enum number, so a bottom-centre banner reads
    // "createBanner(ban-a,7)".
    note(fmt::format("createBanner({},{})", u, static_cast<int>(p)));
  }
  void createBanner(const std::string& u, float x, float y) override {
    note(fmt::format("createBanner({},{},{})", u, x, y));
  }
  void showBanner(const std::string& u) override { note("showBanner(" + u + ")"); }
  void hideBanner(const std::string& u) override { note("hideBanner(" + u + ")"); }
  void destroyBanner(const std::string& u) override { note("destroyBanner(" + u + ")"); }
  void loadInterstitial(const std::string& u) override { note("loadInterstitial(" + u + ")"); }
  bool isInterstitialReady(const std::string&) const override { return interstitialReady; }
  void showInterstitial(const std::string& u) override {
    // A show uses up the ad, so the test must set the flag again before another show can find one
    // ready.
    interstitialReady = false;
    note("showInterstitial(" + u + ")");
  }
  void loadRewardedAd(const std::string& u) override { note("loadRewardedAd(" + u + ")"); }
  bool isRewardedAdReady(const std::string&) const override { return rewardedReady; }
  void showRewardedAd(const std::string& u) override {
    rewardedReady = false;
    note("showRewardedAd(" + u + ")");
  }

  std::vector<Call> calls() const {
    std::lock_guard lock(m_);
    return calls_;
  }
  std::vector<std::string> callTexts() const {
    std::vector<std::string> out;
    // calls() returns a copy and has released the mutex by then, so the loop runs without holding
    // it.
    for (const auto& c : calls())
      out.push_back(c.text);
    return out;
  }
  // Counts exact matches of the whole text, arguments included; "loadRewardedAd" alone matches
  // nothing.
  int count(const std::string& text) const {
    int n = 0;
    for (const auto& c : calls())
      if (c.text == text) ++n;
    return n;
  }
  void clearCalls() {
    std::lock_guard lock(m_);
    calls_.clear();
  }

  bool interstitialReady = false;
  bool rewardedReady = false;
  bool consent = false;
  bool doNotSell = false;

 private:
  void note(std::string text) {
    std::lock_guard lock(m_);
    // The time is read under the lock, so the order of the list agrees with the order of the
    // times.
    calls_.push_back({std::move(text), clock_ ? clock_->monotonicSeconds() : 0});
  }
  const eng::Clock* clock_;
  mutable std::mutex m_;
  eng::ads::AdNetworkListener* listener_ = nullptr;
  std::vector<Call> calls_;
};

}  // namespace testutil
