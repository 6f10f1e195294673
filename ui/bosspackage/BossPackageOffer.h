#pragma once
// The boss-package offers without their objects: when an offer is live, which one the lobby
// shows, the count-down text, and the popup's fixed values by package.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/items/BossPackageWeapon.h"
#include "core/items/WeaponData.h"
#include "core/items/WeaponTuning.h"
#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"

namespace ui {

using core::kBossPackageCount;

// An offer runs for a day from the boss's first kill.
bool IsOfferLive(eng::DateTime now, eng::DateTime opened);

// The offer the lobby shows: the highest live, unbought one.
std::optional<int> ShownOffer(eng::DateTime now, std::span<const eng::DateTime> opened,
                              std::span<const bool> bought);

// The count-down's span: now - (opened + 24 h), negative while the offer runs.
eng::TimeSpan OfferSpan(eng::DateTime now, eng::DateTime opened);
// "HH:MM:SS" of the span's hours (below 24), minutes and seconds parts.
std::string OfferCountdownText(eng::TimeSpan span);

struct BossPackageRow {
  std::string_view nameKey;
  float maxCritical;  // shown with one decimal, in per cent
  int goldSkulls;     // the gain the popup's fly-in shows
};
// Package n's row; nothing outside 0..4.
std::optional<BossPackageRow> BossPackageRowOf(int n);

// The most damage package n's weapon can have: the grant's template and formula, cut to an
// integer.
int BossPackageMaxDamage(int n, const core::WeaponData& epicTemplate,
                         const core::WeaponTuning& tuning);

}  // namespace ui
