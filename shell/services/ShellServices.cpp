/*
 * Connects the advert kit, the analytics client and the rating prompt to the stage's events and to
 * the running activity. Stage events arrive in onStageEvent, which calls a service or the
 * activity; notices from the kit and answers from the prompt come back through callbacks that set
 * flags, dispatch a stage event or open the feedback mail. A service that was not set up stays
 * null and its events are passed over.
 */
#include "shell/services/ShellServices.h"

#include "frame/Activity.h"
#include "frame/StageEvents.h"
#include "platform/backend/ScriptCommands.h"
#include "platform/display/Stage.h"
#include "platform/i18n/Translations.h"
#include "platform/log/Log.h"
#include "platform/services/ads/AdKit.h"
#include "platform/services/ads/ScriptAdKit.h"
#include "platform/services/analytics/AnalyticsClient.h"
#include "platform/services/rating/AppRatingPrompt.h"
#include "platform/services/rating/RatingPrompt.h"
#include "shell/services/FeedbackMail.h"
#include "shell/services/ServiceSettings.h"

namespace pintalo {

namespace {

// The prompt appears once five models have been completed (see AppRatingPrompt for how
// the four numbers are read).
constexpr std::array<double, 4> kRatingConditions = {0, 5, 0, 10000};

// The English texts are the message ids of their translations.
RatingPromptTexts ratingTexts() {
    // The texts are translated during this call, so the translations have to be loaded before
    // setUpRatingPrompt runs.
    return {ServiceSettings::storeIdentifier(),
            tr("Did you enjoy playing this art game?"),
            tr("Please Rate Pintalo. It is very helpful!"),
            {tr("Yes, Rate Now"), tr("No, Give Feedback"), tr("Ask me later")}};
}

}  // namespace

ShellServices::ShellServices(Stage& stage, std::string appVersion, Hooks hooks)
    : stage_(stage), appVersion_(std::move(appVersion)), hooks_(std::move(hooks)) {
    // A first size, so that hiding the banner has an offset to use before setScreenSize is called.
    width_ = stage.stageWidth();
    height_ = stage.stageHeight();
}

// The listeners capture this, so they are detached before the services they use are destroyed.
ShellServices::~ShellServices() { stageEvents_.clear(); }

void ShellServices::setUpAdverts(std::unique_ptr<AdKit> kit) {
    if (!kit)
        return;
    kit_ = std::move(kit);
    AdKit& ads = *kit_;
    ads.initialise();

    log::debug("version=" + ads.version());
    for (int network = 0; network <= AdCodes::LastNetwork; ++network)
        log::debug(std::to_string(network) + "=" + (ads.isNetworkEnabled(network) ? "true" : "false"));

    ads.createPlacement(ServiceSettings::BannerId, AdCodes::SizeAutoBanner);
    ads.startAutoReload(ServiceSettings::BannerId);
    ads.setContentGravity(ServiceSettings::BannerId, AdCodes::GravityCenter);
    ads.setAlignment(ServiceSettings::BannerId, AdCodes::AlignBottomCenter);
    ads.addToView(ServiceSettings::BannerId);

    // Unlike the banner, this placement and the rewarded one are not put in view here;
    // onStageEvent shows them on request, once a Loaded notice has set their flag.
    ads.createPlacement(ServiceSettings::InterstitialId, AdCodes::SizeFullScreen);
    ads.startAutoReload(ServiceSettings::InterstitialId);

    ads.createPlacement(ServiceSettings::RewardId, AdCodes::SizeRewarded);
    ads.startAutoReload(ServiceSettings::RewardId);

    for (AdNotice notice : allAdNotices())
        ads.subscribe(notice, [this](const AdNotification& n) { onAdNotice(n); });

    ads.setDebugShakeGesture(false);
}

void ShellServices::onAdNotice(const AdNotification& n) {
    std::string line = std::string("ads: ") + adNoticeName(n.notice) + " " + n.placement;
    if (n.notice == AdNotice::RulesObtained)
        line += n.fromServer ? " (from the server)" : " (local)";
    log::debug(line);

    switch (n.notice) {
    case AdNotice::Loaded:
        // A loaded banner changes nothing; the flags never go back to false.
        if (n.placement == ServiceSettings::InterstitialId)
            interBool_ = true;
        else if (n.placement == ServiceSettings::RewardId)
            rewardBool_ = true;
        break;
    case AdNotice::RewardEarned:
        // Goes out over the stage and not straight to the activity; onStageEvent hears it, if
        // subscribed, and passes it to the activity there.
        stage_.dispatchEvent(StageEvents::RewardAdCompleted);
        break;
    default:
        // Everything else, a closed advert among it, is for the debug log only: the music
        // goes on as it was.
        break;
    }
}

void ShellServices::logDeviceLanguage(const std::string& language, const std::string& firstPreferred) {
    log::debug("langu====" + language);
    bool english = language == "en" || language.rfind("en-", 0) == 0 || language.rfind("en_", 0) == 0;
    if (!english)
        return;
    // Characters 3 and 4 are the region: "en-US" gives "US", which is logged, while "en-AU" gives
    // "AU" and logs "default". The length test also keeps substr from throwing on a very short
    // string.
    std::string region = firstPreferred.size() >= 5 ? firstPreferred.substr(3, 2) : "";
    bool englishPreferred = firstPreferred.rfind("en", 0) == 0;
    if (englishPreferred && (region == "US" || region == "GB"))
        log::debug(region);
    else
        log::debug("default");
}

void ShellServices::setScreenSize(double width, double height) {
    width_ = width;
    height_ = height;
}

void ShellServices::startAnalytics(std::unique_ptr<AnalyticsClient> client) {
    if (!client)
        return;
    analytics_ = std::move(client);
    analytics_->startSession(ServiceSettings::analyticsApiKey());
}

void ShellServices::setUpRatingPrompt(std::unique_ptr<RatingPrompt> prompt) {
    if (!prompt || !prompt->isSupported())
        return;
    prompt_ = std::move(prompt);
    prompt_->create(ratingTexts(), kRatingConditions);
    prompt_->onAnswer([this](RatingAnswer answer) { onRatingAnswer(answer); });
    log::debug("rating prompt version=" + prompt_->version());
}

void ShellServices::onRatingAnswer(RatingAnswer answer) {
    switch (answer) {
    case RatingAnswer::Rate:
        log::debug("User did rate!");
        break;
    // Later is the answer that opens the mail, and Never the one that starts the conditions over:
    // the enumerators' names do not match the button labels in ratingTexts, so go by the handling
    // here.
    case RatingAnswer::Later:
        log::debug("user declined to rate.");
        openFeedbackMail();
        break;
    case RatingAnswer::Never:
        log::debug("user will never rate!");
        // Start the conditions over, so that the prompt is offered again once they are met.
        if (prompt_)
            prompt_->resetConditions();
        break;
    case RatingAnswer::Shown:
        log::debug("Prompt is showing");
        break;
    case RatingAnswer::NoNetwork:
        log::debug("Prompt could not be shown (internet connection?)");
        break;
    }
}

void ShellServices::openFeedbackMail() {
    // Calling an empty std::function would throw, so without the hook the mail is skipped.
    if (hooks_.openUrl)
        hooks_.openUrl(FeedbackMail::link(ServiceSettings::feedbackAddress(), appVersion_));
}

void ShellServices::subscribeStageEvents() {
    // A second round of listeners would run the handler twice for one event, and a single RateUs
    // would count as two.
    if (subscribed_)
        return;  // once for the whole run
    subscribed_ = true;
    for (const char* name : StageEvents::All) {
        std::string event = name;
        stageEvents_.listen(stage_, event, [this, event](Event&) { onStageEvent(event); });
    }
}

void ShellServices::onStageEvent(const std::string& name) {
    using namespace StageEvents;
    // Asked afresh for each event, as the activity changes during the run; with a null answer the
    // activity branches do nothing.
    Activity* activity = hooks_.runningActivity ? hooks_.runningActivity() : nullptr;

    if (name == ShowBannerAd) {
        // HideBannerAd moves the banner by position, so showing it sets gravity and alignment
        // again to bring it back to the bottom centre.
        if (kit_) {
            kit_->setContentGravity(ServiceSettings::BannerId, AdCodes::GravityCenter);
            kit_->setAlignment(ServiceSettings::BannerId, AdCodes::AlignBottomCenter);
            kit_->addToView(ServiceSettings::BannerId);
        }
    } else if (name == HideBannerAd) {
        // Off screen only: the placement stays and keeps reloading.
        if (kit_)
            kit_->setPosition(ServiceSettings::BannerId, -width_, -height_);
    } else if (name == ShowInterstitialAd) {
        // The flag says that an interstitial has loaded at some time in this run, not that one is
        // ready now.
        if (kit_ && interBool_)
            kit_->show(ServiceSettings::InterstitialId);
    } else if (name == ShowRewardAd) {
        if (kit_ && rewardBool_)
            kit_->show(ServiceSettings::RewardId);
    } else if (name == CheckForInterstitial) {
        if (activity)
            activity->checkInter(interBool_);
    } else if (name == RewardAdCompleted) {
        // The cast gives null both for no activity and for one without RewardedUnlock, so one test
        // covers the two.
        if (auto* unlock = dynamic_cast<RewardedUnlock*>(activity))
            unlock->fn_RewardAdCompleted();
    } else if (name == AdDismissed) {
        if (activity)
            activity->play_bg_sound();
    } else if (name == FlurryEvent) {
        if (activity && analytics_)
            analytics_->logEvent(activity->flurryParent(), {{"Action", activity->flurryAction()}});
    } else if (name == RateUs) {
        if (prompt_) {
            prompt_->countEvent();
            log::debug("incremented event count.");
        }
    }
}

void ShellServices::reportGameOpened(const std::string& tileName) {
    if (analytics_)
        analytics_->logEvent("Game Opened", {{"Action", tileName}});
}

void ShellServices::appLaunched() {
    if (prompt_)
        prompt_->appLaunched();
}

void ShellServices::endAnalyticsSession() {
    if (analytics_)
        analytics_->endSession();
}

// Call this after the kit and the prompt are set up, as it looks at the ones held now. The
// handlers keep raw pointers to objects this class owns, so no command may run once it is gone or
// a set-up call has replaced them.
void ShellServices::registerScriptCommands(ScriptCommands& commands) {
    if (auto* scripted = dynamic_cast<ScriptAdKit*>(kit_.get()))
        commands.setHandler("ad", [scripted](const std::vector<std::string>& args, ScriptHost&) {
            return scripted->command(args);
        });
    if (auto* answerable = dynamic_cast<AppRatingPrompt*>(prompt_.get()))
        commands.setHandler("prompt", [answerable](const std::vector<std::string>& args, ScriptHost& host) {
            return answerable->command(args, host);
        });
}

}  // namespace pintalo
