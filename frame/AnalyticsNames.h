#pragma once
// Every analytics event name of the ten activities, kept as data in one place. The prefix
// and separator differ between activities and are part of each name.

#include <string>

namespace pintalo {

struct AnalyticsNames {
    std::string openedByIconClick;  // opened by a tap in the chooser
    std::string opened;
    std::string openedByRewardAd;   // unlocked by a rewarded advert
    std::string completed;
    std::string replayed;
    std::string nextPressed;
    std::string percentageCompletion;  // the completion bucket, sent when a model is left
    // Activities that send the opening's reason ("Icon", "Replay Button", "Next Button").
    std::string openedByClickingPrefix;

    // The names of one activity; empty names for an unknown activity.
    static const AnalyticsNames& of(const std::string& activity);
};

}  // namespace pintalo
