/*
 * Chooses the concrete advert kit, analytics client and rating prompt for a run from the
 * Platform's options, script output and device kind, and returns each one owned by the caller. An
 * advert choice that cannot be met falls back to the kit without adverts, so adKit never returns
 * null. The parts and lambdas made here go on using the Platform, so it has to outlive them.
 */
#include "shell/services/ServiceParts.h"

#include "platform/backend/Platform.h"
#include "platform/log/Log.h"
#include "platform/services/ads/DemoAdKit.h"
#include "platform/services/ads/NoneAdKit.h"
#include "platform/services/ads/ScriptAdKit.h"
#include "platform/services/analytics/AnalyticsClient.h"
#include "platform/services/rating/AppRatingPrompt.h"
#include "shell/services/ServiceSettings.h"

namespace pintalo::ServiceParts {

std::unique_ptr<AdKit> adKit(Platform& platform) {
    switch (platform.options().ads) {
    case AdsKind::Demo:
        return std::make_unique<DemoAdKit>(platform.stage(), platform.scheduler());
    case AdsKind::Script:
        // output() may be null and the script kit takes a reference, so the pointer is tested
        // before it is dereferenced.
        if (platform.output())
            return std::make_unique<ScriptAdKit>(*platform.output());
        log::debug("ads: the script kit needs a script run; no adverts in this run");
        return std::make_unique<NoneAdKit>();
    case AdsKind::None:
        break;
    }
    // Also reached by a value outside the enumerators, as the switch has no default.
    return std::make_unique<NoneAdKit>();
}

std::unique_ptr<AnalyticsClient> analytics(Platform& platform) {
    AnalyticsClient::Options options;
    options.lines = platform.output();
    // On a desktop every event is also kept in a file a parent can open and read.
    if (platform.device().platform() == DevicePlatform::Desktop)
        options.journal = platform.files().storageDir() / AnalyticsJournal;
    return std::make_unique<AnalyticsClient>(std::move(options));
}

std::unique_ptr<RatingPrompt> ratingPrompt(Platform& platform) {
    AppRatingPrompt::Options options;
    options.lines = platform.output();
    // Looks the opener up when a link is opened, through a reference to the Platform that must
    // still be valid then.
    options.openUrl = [&platform](const std::string& url) { platform.urls().open(url); };
    options.random = [&platform] { return platform.random()(); };
    // On a desktop the rating goes to the software centre's page of the app.
    if (platform.device().platform() == DevicePlatform::Desktop) options.softwareCentreId = ServiceSettings::desktopAppId();
    return std::make_unique<AppRatingPrompt>(platform.stage(), platform.scheduler(),
                                             platform.stores().open(RatingStore), std::move(options));
}

ShellServices::Hooks hooks(Platform& platform, std::function<Activity*()> runningActivity) {
    return {std::move(runningActivity), [&platform](const std::string& url) { platform.urls().open(url); }};
}

}  // namespace pintalo::ServiceParts
