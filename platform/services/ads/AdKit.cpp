/*
 * Gives the notices their names and passes notifications to the handlers subscribed to them,
 * through one list that subscribe() fills and notify() walks.
 */
#include "platform/services/ads/AdKit.h"

namespace pintalo {

const char* adNoticeName(AdNotice notice) {
    switch (notice) {
    case AdNotice::Loaded: return "loaded";
    case AdNotice::NoAd: return "noAd";
    case AdNotice::PauseForAd: return "pause";
    case AdNotice::ResumeAfterAd: return "resume";
    case AdNotice::ShowingEmpty: return "showingEmpty";
    case AdNotice::RewardEarned: return "reward";
    case AdNotice::RulesObtained: return "rules";
    case AdNotice::MultiSizeLoaded: return "multiSizeLoaded";
    case AdNotice::Dismissed: return "dismissed";
    }
    // Reached only by a value cast from outside the enum.
    return "unknown";
}

const std::vector<AdNotice>& allAdNotices() {
    // A new AdNotice must be added here by hand, in the enum's order.
    static const std::vector<AdNotice> all = {
        AdNotice::Loaded,        AdNotice::NoAd,          AdNotice::PauseForAd,
        AdNotice::ResumeAfterAd, AdNotice::ShowingEmpty,  AdNotice::RewardEarned,
        AdNotice::RulesObtained, AdNotice::MultiSizeLoaded, AdNotice::Dismissed};
    return all;
}

void AdKit::subscribe(AdNotice notice, Handler handler) {
    // Calling an empty std::function throws, so an empty handler is never stored.
    if (!handler)
        return;
    handlers_.push_back({notice, std::move(handler)});
    // The hook runs once the handler is stored.
    subscribed(notice);
}

void AdKit::notify(const AdNotification& notification) {
    // A handler may subscribe more handlers; those hear the next notification.
    auto handlers = handlers_;
    for (auto& entry : handlers)
        if (entry.notice == notification.notice)
            entry.handler(notification);
}

}  // namespace pintalo
