/*
 * Tells which of three ad formats an AdInfo record describes.
 */
#pragma once

namespace Quorvex::Platform::Advertisement {

enum class AdUnitType { Banner, Interstitial, RewardVideo };

}  // namespace Quorvex::Platform::Advertisement
