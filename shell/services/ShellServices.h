#pragma once
// The shell's outside services and its side of the stage event bus: the three advert
// placements and their two flags, the analytics session, the rating prompt and the feedback
// mail. MainDoc makes one at the start of its construction and calls the set-up steps in
// its construction order:
//
//   services.setUpAdverts(kit);                // step 2
//   ShellServices::logDeviceLanguage(...);     // step 3
//   services.setScreenSize(_width, _height);   // after step 5
//   services.startAnalytics(client);           // step 7
//   services.setUpRatingPrompt(prompt);        // step 8 (dropped when not supported)
//   services.subscribeStageEvents();           // step 9
//
// and later reportGameOpened() on a tile tap, appLaunched() on each launch notification,
// endAnalyticsSession() before the app exits. The handlers reach the running activity
// through the callback given here and do nothing while none runs.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventListeners.h"
#include "platform/scope/Scope.h"

namespace pintalo {

class Activity;
class AdKit;
class AnalyticsClient;
class RatingPrompt;
class ScriptCommands;
class Stage;
struct AdNotification;
enum class RatingAnswer;

class ShellServices {
public:
    struct Hooks {
        // The running activity, or null (menu, splash).
        std::function<Activity*()> runningActivity;
        // Opens a link in the same window (the platform's URL opener).
        std::function<void(const std::string&)> openUrl;
    };

    ShellServices(Stage& stage, std::string appVersion, Hooks hooks);
    ~ShellServices();
    ShellServices(const ShellServices&) = delete;
    ShellServices& operator=(const ShellServices&) = delete;

    // Initialises the kit, logs its version and network flags, creates the three placements
    // (the banner at the bottom centre, in view from now on), subscribes to the kit's
    // notifications and switches its debug shake gesture off.
    void setUpAdverts(std::unique_ptr<AdKit> kit);
    // "langu====LANG", and for English the region of the first preferred language.
    static void logDeviceLanguage(const std::string& language, const std::string& firstPreferred);
    // The portrait screen size (_width, _height): hiding the banner moves it to (−w, −h).
    void setScreenSize(double width, double height);
    // Starts the session with the build's API key.
    void startAnalytics(std::unique_ptr<AnalyticsClient> client);
    // Creates the prompt with the app's texts and conditions and takes its answers; a prompt
    // the device does not support is dropped, and "RateUs" is then ignored.
    void setUpRatingPrompt(std::unique_ptr<RatingPrompt> prompt);
    // Subscribes to the nine stage events for the life of this object.
    void subscribeStageEvents();

    // A menu tile was tapped: "Game Opened" with Action = the tile's name.
    void reportGameOpened(const std::string& tileName);
    // The app was started or invoked again.
    void appLaunched();
    void endAnalyticsSession();

    // Registers the script's `ad` and `prompt` commands when the kit and prompt are the
    // scripted ones.
    void registerScriptCommands(ScriptCommands& commands);

    bool interBool() const { return interBool_; }
    bool rewardBool() const { return rewardBool_; }
    AdKit* adKit() const { return kit_.get(); }
    AnalyticsClient* analytics() const { return analytics_.get(); }
    RatingPrompt* ratingPrompt() const { return prompt_.get(); }

private:
    void onAdNotice(const AdNotification& notification);
    void onRatingAnswer(RatingAnswer answer);
    void onStageEvent(const std::string& name);
    void openFeedbackMail();

    Stage& stage_;
    std::string appVersion_;
    Hooks hooks_;
    std::unique_ptr<AdKit> kit_;
    std::unique_ptr<AnalyticsClient> analytics_;
    std::unique_ptr<RatingPrompt> prompt_;
    bool interBool_ = false;
    bool rewardBool_ = false;
    double width_ = 0;
    double height_ = 0;
    bool subscribed_ = false;
    Scope stageEvents_;  // the nine stage events, heard for the whole run
};

}  // namespace pintalo
