#pragma once
// The nine bare event names that activities and the shell exchange on the stage. An event
// carries no data: values travel in the activity's fields, read during the dispatch.
// Dispatch is synchronous, in subscription order (the stage's own listener list).

namespace pintalo::StageEvents {

inline constexpr const char* RateUs = "RateUs";
inline constexpr const char* ShowBannerAd = "showBannerAd";
inline constexpr const char* ShowInterstitialAd = "showInterstitialAd";
inline constexpr const char* HideBannerAd = "hideBannerAd";
inline constexpr const char* FlurryEvent = "FlurryEvent";
inline constexpr const char* AdDismissed = "adDismissed";
inline constexpr const char* ShowRewardAd = "showRewardAd";
inline constexpr const char* RewardAdCompleted = "RewardAdCompleted";
inline constexpr const char* CheckForInterstitial = "checkForInterstitial";

inline constexpr const char* All[] = {RateUs,       ShowBannerAd,      ShowInterstitialAd,
                                      HideBannerAd, FlurryEvent,       AdDismissed,
                                      ShowRewardAd, RewardAdCompleted, CheckForInterstitial};

}  // namespace pintalo::StageEvents
