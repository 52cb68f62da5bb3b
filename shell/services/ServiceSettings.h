#pragma once
// Settings of the outside services, supplied with the build. The advert placement names are
// the same on every platform.

#include <array>

namespace pintalo::ServiceSettings {

inline constexpr const char* BannerId = "tessbloom-android-banner";
inline constexpr const char* InterstitialId = "tessbloom-android-interstitial";
inline constexpr const char* RewardId = "tessbloom-android-reward";

// The app's identifier in the app store: the rating prompt opens its store page.
inline constexpr const char* StoreIdentifier = "com.pintalo.artgames";
// Where "No, Give Feedback" sends its mail.
inline constexpr const char* FeedbackAddress = "feedback@pintalo.example";

// The analytics service's API key is a secret, so it is not written in the source: the build
// passes it in (-DPINTALO_ANALYTICS_KEY=...). Without one, analytics stays on the device, as
// it does anyway. It is handed to the analytics client once and never logged or stored.
inline const char* analyticsApiKey() {
#ifdef PINTALO_ANALYTICS_KEY
    return PINTALO_ANALYTICS_KEY;
#else
    return "";
#endif
}

}  // namespace pintalo::ServiceSettings
