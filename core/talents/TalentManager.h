#pragma once
// The talents: their definitions (the scene's talent list), their levels in the preference store
// ("TALENT_" + member name) and everything asked of them: values, names, descriptions, icons
// and the roulette's draw weights. A stored level outside 0..maxLevel (a restored or edited
// store) reads clamped, with one warning per talent. Without a valid list every talent reads
// level 0 and value 0 and no level is written.
//
// The first manager created is `instance()`; a later one destroys its own object at once, so
// give the manager an object of its own. Main thread only.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagerInstance.h"
#include "core/ManagerPrefs.h"
#include "core/Talent.h"
#include "core/interfaces/TalentValues.h"
#include "core/talents/TalentData.h"
#include "engine/core/Component.h"

namespace core {

class TalentManager : public eng::Component, public TalentValues {
 public:
  static TalentManager* instance() { return instance_.get(); }

  // `talents` is the scene's talent list; nothing (bad data) reads every talent as 0.
  explicit TalentManager(std::optional<std::vector<Talent>> talents);

  std::vector<Talent> defaultTalents;

  int GetLevel(TALENT talent) const override;
  int GetMaxLevel(TALENT talent) const;
  bool IsMaxLevel(TALENT talent) const { return GetLevel(talent) >= GetMaxLevel(talent); }
  // 0 at level 0; else defaultValue + addValue x (level - 1).
  float GetValue(TALENT talent) const override;
  int GetTotalLevel() const;
  // Texts of list entry `num`; empty for an entry that does not exist.
  std::string GetName(int num) const;
  // The description with {0} = the value in percent ("15" for 0.15).
  std::string GetDiscription(int num) const;
  // The sprite name; empty for a talent without an entry.
  std::string GetIcon(TALENT talent) const;
  // One level more while below the maximum; the caller pays the price.
  void TalentLevelUp(int num);
  // The entry's draw weight at its current level.
  int ball(int num) const;
  // 10 + the weights of entries 1 on (entry 0 is not counted).
  int totalBall() const;

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  const Talent* entry(int num) const;
  // The stored level, unclamped.
  int storedLevel(const Talent& t) const;

  mutable std::array<bool, kTalentCount> warned_{};
  mutable ManagerPrefs store_{"TalentManager"};
  static inline ManagerInstance<TalentManager> instance_;
};

}  // namespace core
