#pragma once
// The analytics event names of one activity, kept as data in its settings row. The prefix
// and separator differ between activities and are part of each name; the builders make the
// two usual sets from the activity's title.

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

    // "<title> : Model Opened", "<title> : Model Opened By Icon Click" ... for every event.
    static AnalyticsNames colonNames(const std::string& title);
    // "<title> - Model Opened", "<title> - Model Opened By Clicking <reason>", completed and
    // the bucket; no others.
    static AnalyticsNames dashNames(const std::string& title);
};

}  // namespace pintalo
