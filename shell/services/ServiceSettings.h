#pragma once
// Settings of the outside services, supplied with the build. The advert placement names are
// the same on every platform.

namespace pintalo::ServiceSettings {

inline constexpr const char* BannerId = "tessbloom-android-banner";
inline constexpr const char* InterstitialId = "tessbloom-android-interstitial";
inline constexpr const char* RewardId = "tessbloom-android-reward";

// The build's settings (CMake cache entries, see the README):
// the app's identifier in the app store, given to the rating prompt (PINTALO_STORE_ID);
const char* storeIdentifier();
// the app's id on the desktop (its AppStream and desktop-entry id, PINTALO_APP_ID), whose page
// in the software centre "Yes, Rate Now" opens there;
const char* desktopAppId();
// where "No, Give Feedback" sends its mail (PINTALO_FEEDBACK_ADDRESS);
const char* feedbackAddress();
// the analytics service's API key (PINTALO_ANALYTICS_KEY). It is a secret, so it is not
// written in the source; without one, analytics stays on the device, as it does anyway. It is
// handed to the analytics client once and never logged or stored.
const char* analyticsApiKey();

}  // namespace pintalo::ServiceSettings
