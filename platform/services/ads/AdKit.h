#pragma once
// The advertising kit: named placements (banner, interstitial, rewarded) that the app creates,
// loads, places and shows, and the notifications the kit sends back about them. The numeric
// codes are the kit's own; AdCodes names the ones the app uses.
//
// Three kits implement it: NoneAdKit (accepts every call, never reports an advert),
// DemoAdKit (house adverts drawn in the app) and ScriptAdKit (driven by a test script).

#include <functional>
#include <string>
#include <vector>

namespace pintalo {

namespace AdCodes {
// Placement size codes.
inline constexpr int SizeFullScreen = 3;   // interstitial
inline constexpr int SizeRewarded = 5;     // rewarded advert
inline constexpr int SizeAutoBanner = 10;  // banner sized to the screen width
// Content gravity: where the advert sits inside its placement's frame.
inline constexpr int GravityStart = 0;
inline constexpr int GravityEnd = 1;
inline constexpr int GravityCenter = 2;
// Alignment: where the placement's frame sits on the screen.
inline constexpr int AlignTopLeft = 0;
inline constexpr int AlignTopCenter = 1;
inline constexpr int AlignTopRight = 2;
inline constexpr int AlignBottomLeft = 3;
inline constexpr int AlignBottomCenter = 4;
inline constexpr int AlignBottomRight = 5;
inline constexpr int AlignCenter = 6;
// Ad networks are numbered from 0 to this (inclusive).
inline constexpr int LastNetwork = 28;
}  // namespace AdCodes

// What a kit reports about a placement.
enum class AdNotice {
    Loaded,           // an advert has been loaded
    NoAd,             // no advert could be had
    PauseForAd,       // an advert covers the app: pause
    ResumeAfterAd,    // the advert has gone: resume
    ShowingEmpty,     // a show request found no advert to show
    RewardEarned,     // the user has earned the reward
    RulesObtained,    // advert rules arrived (fromServer tells where from)
    MultiSizeLoaded,  // a multi-size advert has been loaded
    Dismissed,        // the user closed a full-screen advert
};

// The notice's name as logs and script lines spell it ("loaded", "reward", ...).
const char* adNoticeName(AdNotice notice);
// Every notice, in declaration order.
const std::vector<AdNotice>& allAdNotices();

struct AdNotification {
    AdNotice notice = AdNotice::Loaded;
    std::string placement;
    bool fromServer = false;  // RulesObtained only
};

class AdKit {
public:
    using Handler = std::function<void(const AdNotification&)>;

    virtual ~AdKit() = default;

    virtual void initialise() = 0;
    virtual std::string version() const = 0;
    virtual bool isNetworkEnabled(int network) const = 0;

    virtual void createPlacement(const std::string& name, int sizeCode) = 0;
    virtual void startAutoReload(const std::string& name) = 0;
    virtual void setContentGravity(const std::string& name, int gravityCode) = 0;
    virtual void setAlignment(const std::string& name, int alignmentCode) = 0;
    // Puts the placement on screen (again), at its alignment.
    virtual void addToView(const std::string& name) = 0;
    // Places the placement's frame at a screen point, overriding its alignment until the
    // alignment is set again.
    virtual void setPosition(const std::string& name, double x, double y) = 0;
    // Shows a loaded full-screen advert; false when there was none to show.
    virtual bool show(const std::string& name) = 0;
    virtual void setDebugShakeGesture(bool enabled) = 0;

    // Handlers are called in subscription order for each notification of that kind.
    void subscribe(AdNotice notice, Handler handler);

protected:
    // Kits call this to report; handlers may call back into the kit.
    void notify(const AdNotification& notification);
    void notify(AdNotice notice, const std::string& placement) { notify({notice, placement, false}); }
    // Lets a kit see subscriptions (the script kit prints them).
    virtual void subscribed(AdNotice) {}

private:
    struct Entry {
        AdNotice notice;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

}  // namespace pintalo
