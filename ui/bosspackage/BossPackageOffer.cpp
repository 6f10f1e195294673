/*
 * Decides from times passed in, without a clock or stored settings of its own, whether a boss's
 * offer still runs and which offer the lobby shows, and turns the time left into text. It also
 * keeps the popup's fixed values by package and finds a weapon's top damage by running the grant's
 * own formula. Nothing here holds state, so calls may come in any order.
 */
#include "ui/bosspackage/BossPackageOffer.h"

#include <cstdlib>

#include "core/Draws.h"
#include "engine/util/Format.h"

namespace ui {
namespace {

constexpr std::array<BossPackageRow, kBossPackageCount> kRows{{
    {"SWORD_NAME_EPIC_T0", 12.4f, 600},
    {"SPEAR_NAME_EPIC_T1", 14.2f, 700},
    {"CLAW_NAME_EPIC_T2", 16.0f, 800},
    {"SWORD_NAME_EPIC_T3", 17.8f, 1000},
    {"SPEAR_NAME_EPIC_T4", 19.6f, 1100},
}};

// Draws that always give the bottom of the range: the maximum is not drawn.
class LowestDraws final : public core::Draws {
 public:
  float value() override { return 0; }
  int rangeInt(int a, int) override { return a; }
};

}  // namespace

bool IsOfferLive(eng::DateTime now, eng::DateTime opened) {
  return now < opened.addHours(24);
}

std::optional<int> ShownOffer(eng::DateTime now, std::span<const eng::DateTime> opened,
                              std::span<const bool> bought) {
  const std::size_t n = std::min(opened.size(), bought.size());
  // Walks down from the last index, so with offers 1 and 3 both live and unbought the answer is 3.
  // Testing i before the decrement ends the loop at 0 without wrapping the unsigned index.
  for (std::size_t i = n; i-- > 0;)
    if (IsOfferLive(now, opened[i]) && !bought[i]) return static_cast<int>(i);
  return std::nullopt;
}

eng::TimeSpan OfferSpan(eng::DateTime now, eng::DateTime opened) {
  return now - opened.addHours(24);
}

std::string OfferCountdownText(eng::TimeSpan span) {
  // The parts are negative while the offer runs, so abs drops their signs: -1, -30 and -5 print as
  // 01:30:05.
  return eng::format("{0:D2}:{1:D2}:{2:D2}", std::abs(span.hours()), std::abs(span.minutes()),
                     std::abs(span.seconds()));
}

std::optional<BossPackageRow> BossPackageRowOf(int n) {
  if (n < 0 || n >= kBossPackageCount) return std::nullopt;
  return kRows[static_cast<std::size_t>(n)];
}

int BossPackageMaxDamage(int n, const core::WeaponData& epicTemplate,
                         const core::WeaponTuning& tuning) {
  LowestDraws draws;
  return static_cast<int>(core::MakeBossPackageWeapon(n, epicTemplate, tuning, draws).maxDamage);
}

}  // namespace ui
