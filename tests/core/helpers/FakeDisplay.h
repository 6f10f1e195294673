#pragma once
// The display's side the game calls, for tests: every currency change, gain effect, run screen
// and lobby notice is recorded; the tutorial flag is the test's to set.

#include <optional>
#include <utility>
#include <vector>

#include "core/interfaces/CurrencyDisplay.h"
#include "core/interfaces/LobbyNotices.h"
#include "core/interfaces/RunScreens.h"
#include "core/interfaces/TutorialState.h"
#include "engine/core/Component.h"

namespace testutil {

class FakeDisplay : public eng::Component,
                    public core::CurrencyDisplay,
                    public core::RunScreens,
                    public core::LobbyNotices,
                    public core::TutorialState {
 public:
  std::vector<core::CurrencyChange> changes;
  std::vector<std::pair<core::MONEY, int>> effects;
  std::vector<bool> topGradations;
  std::vector<std::pair<bool, int>> results;
  int talentNotices = 0;
  int ratingRequests = 0;
  bool isTutorial = false;

  // The last change of `kind`, none before the first.
  std::optional<core::CurrencyChange> last(core::MONEY kind) const {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
      if (it->kind == kind) return *it;
    return std::nullopt;
  }
  // The count the counter of `kind` shows: the value of its last change, -1 before any.
  int shown(core::MONEY kind) const {
    const auto change = last(kind);
    return change ? change->value : -1;
  }

  void CurrencyChanged(const core::CurrencyChange& change) override { changes.push_back(change); }
  void ShowGoldSkullEffect(core::MONEY type, int count) override {
    effects.emplace_back(type, count);
  }
  void ShowTopGradation(bool isShow) override { topGradations.push_back(isShow); }
  void ShowResult(bool isComplete, int key) override { results.emplace_back(isComplete, key); }
  void ShowTalentUpdateNotice() override { ++talentNotices; }
  void RequestRating() override { ++ratingRequests; }
  bool IsTutorial() const override { return isTutorial; }
};

}  // namespace testutil
