/*
 * Tells a purchase from the two kinds of watched ad.
 */
#pragma once

namespace Quorvex {

enum class TrackerEventType { IN_APP_PURCHASE, SEE_ADS_INTERSTITIAL, SEE_ADS_REWARD };

}  // namespace Quorvex
