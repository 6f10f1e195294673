/*
 * Stands in for the hero's display and turns calls into text that tests can search. The overrides
 * that show something format their name and arguments and pass them to one private function, which
 * stamps the entry with the world's current frame and time. Tests then look entries up by prefix
 * or by full text. A few plain fields hold the latest state beside the journal, and one of them is
 * an input that the hero reads back.
 */
#pragma once
// The hero's display for tests: every call is journaled with the frame and the game time it came
// at; the result panel's state is the test's to set.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/util/Format.h"
#include "hero/HeroDisplay.h"

namespace testutil {

class RecordingDisplay : public eng::Component, public hero::HeroDisplay {
 public:
  // One journal entry. Flags are written as True or False and enums as their number, so a test has
  // to spell its text the same way.
  struct Call {
    std::string what;  // "SetSkillButtonsEnable(False, 1.5, True, False)"
    std::uint64_t frame;
    double at;  // scaled seconds
  };
  // In the order the calls came, and not emptied here, so a search also finds calls from earlier
  // in the same scene.
  std::vector<Call> calls;
  // No call changes this; a test sets it to make the hero believe the panel is open.
  bool resultPanelShown = false;
  bool goShown = false;
  // Stays -1 until the first SetHP, which tells a display that was never told from one showing
  // zero.
  int hearts = -1;

  // The calls whose text starts with `prefix`.
  std::vector<Call> named(std::string_view prefix) const {
    // Entries are copied, so the result stays valid while further calls lengthen the journal.
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.what.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  // Compares the whole text, arguments and brackets included: "ShowGo" alone does not find
  // "ShowGo(True)", whereas named() would.
  bool has(std::string_view text) const {
    for (const Call& c : calls)
      if (c.what == text) return true;
    return false;
  }

  void SetHP(int currentHP, int maxHP) override {
    hearts = currentHP;
    note(eng::format("SetHP({0}, {1})", currentHP, maxHP));
  }
  void SetSkillButtonsEnable(bool enable, float time, bool resetCooltime, bool isWallHit) override {
    note(eng::format("SetSkillButtonsEnable({0}, {1}, {2}, {3})", enable, time, resetCooltime,
                     isWallHit));
  }
  void SetCooltimeDashButton(float time) override {
    note(eng::format("SetCooltimeDashButton({0})", time));
  }
  void SetCooltimeDeffenseButton(float time) override {
    note(eng::format("SetCooltimeDeffenseButton({0})", time));
  }
  void AddSkillGage(core::SKILL skill, int bubbleCount, float gage, float maxGage) override {
    note(eng::format("AddSkillGage({0}, {1}, {2}, {3})", static_cast<int>(skill), bubbleCount, gage,
                     maxGage));
  }
  void DisableSkillButton(core::SKILL skill) override {
    note(eng::format("DisableSkillButton({0})", static_cast<int>(skill)));
  }
  void ChargeSkillButton(core::SKILL skill) override {
    note(eng::format("ChargeSkillButton({0})", static_cast<int>(skill)));
  }
  void SetEnemyCount(bool isShow) override { note(eng::format("SetEnemyCount({0})", isShow)); }
  void SetFloorCount() override { note("SetFloorCount()"); }
  void SetDemonizationGauge(int current, int total) override {
    note(eng::format("SetDemonizationGauge({0}, {1})", current, total));
  }
  void ShowResult(bool isComplete, int key) override {
    note(eng::format("ShowResult({0}, {1})", isComplete, key));
  }
  void ShowPvPResult(bool isComplete) override {
    note(eng::format("ShowPvPResult({0})", isComplete));
  }
  void ClearResultChests() override { note("ClearResultChests()"); }
  void ShowGo(bool isShow) override {
    // Holds only the latest state; whether the sign was shown earlier has to be looked up in the
    // journal.
    goShown = isShow;
    note(eng::format("ShowGo({0})", isShow));
  }
  void ShowCutScene(bool isShow, std::string_view title, std::string_view name) override {
    note(eng::format("ShowCutScene({0}, {1}, {2})", isShow, title, name));
  }
  // A question rather than something shown, so it is answered without leaving an entry.
  bool IsResultPanelShown() const override { return resultPanelShown; }
  // One colour for every index, and no entry in the journal.
  eng::Color WeaponAuraColor(int index) const override {
    (void)index;
    return eng::Color::white();
  }
  void SetPvPPlayerHP(int currentHP) override {
    note(eng::format("SetPvPPlayerHP({0})", currentHP));
  }
  void SetBossRenderTexture(bool isOn) override {
    note(eng::format("SetBossRenderTexture({0})", isOn));
  }
  void SetNamedRenderTexture(bool isOn, eng::GameObject* left, eng::GameObject* center,
                             eng::GameObject* right) override {
    // Only whether each place was filled is written down: left and center without right gives
    // "SetNamedRenderTexture(True, True, True, False)". No pointer is kept, so the entry outlives
    // the objects.
    note(eng::format("SetNamedRenderTexture({0}, {1}, {2}, {3})", isOn, left != nullptr,
                     center != nullptr, right != nullptr));
  }

 private:
  void note(std::string what) {
    // Frame and time are read at the moment of the call, so calls made within one frame share both
    // and only their order tells them apart.
    calls.push_back({std::move(what), world().time().frameCount, world().time().time});
  }
};

}  // namespace testutil
