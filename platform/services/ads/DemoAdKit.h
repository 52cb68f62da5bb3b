#pragma once
// House adverts drawn by the app itself, for trying the advert flows without an ad network:
//  - the banner: a strip at its alignment (bottom centre) once loaded;
//  - the interstitial: a full-screen card with a big close button;
//  - the rewarded advert: a full-screen card with a short countdown; the reward is reported
//    when the countdown has run to the end, never when it is closed early.
// Each placement reports its first load a little after it is created, and a full-screen
// placement with automatic reloading reports a new load a little after it was shown.
// Closing a full-screen advert reports Dismissed.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/anim/Scheduler.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"
#include "platform/i18n/Translations.h"
#include "platform/services/ads/AdKit.h"

namespace pintalo {

class Container;
class OverlayLayer;
class Shape;
class Stage;
class TextField;

class DemoAdKit : public AdKit {
public:
    struct Options {
        double bannerLoadMs = 1000;
        double interstitialLoadMs = 1500;
        double rewardLoadMs = 2000;
        double reloadMs = 1500;
        int rewardSeconds = 5;
        // The house advert's texts, in the language of the run.
        std::string appName = "Pintalo";
        std::string bannerLine = tr("Draw, trace and colour!");
        std::string interstitialLine = tr("New pictures to make every day!");
        std::string rewardLine = tr("Watch to the end to unlock your picture");
        std::string rewardDoneLine = tr("Unlocked! Have fun!");
    };

    // Object names in the overlay, for scripts and tests.
    static constexpr const char* LayerName = "adsLayer";
    static constexpr const char* BannerName = "demoBanner";
    static constexpr const char* InterstitialName = "demoInterstitial";
    static constexpr const char* RewardName = "demoReward";
    static constexpr const char* CloseName = "btnCloseAd";

    DemoAdKit(Stage& stage, Scheduler& scheduler);
    DemoAdKit(Stage& stage, Scheduler& scheduler, Options options);
    ~DemoAdKit() override;

    void initialise() override;
    std::string version() const override { return "demo-1.0"; }
    bool isNetworkEnabled(int) const override { return false; }

    void createPlacement(const std::string& name, int sizeCode) override;
    void startAutoReload(const std::string& name) override;
    void setContentGravity(const std::string& name, int gravityCode) override;
    void setAlignment(const std::string& name, int alignmentCode) override;
    void addToView(const std::string& name) override;
    void setPosition(const std::string& name, double x, double y) override;
    bool show(const std::string& name) override;
    void setDebugShakeGesture(bool) override {}

    // For tests and scripts: whether a placement holds an advert ready to show, where the
    // banner's frame is on screen (empty while it is not shown), and closing the advert on
    // screen as its close button does.
    bool isLoaded(const std::string& name) const;
    std::optional<Rect> bannerFrame() const;
    bool fullScreenShowing() const;
    void closeFullScreen();

private:
    struct Placement {
        int sizeCode = 0;
        bool autoReload = false;
        bool loaded = false;
        bool inView = false;
        int gravity = AdCodes::GravityCenter;
        int alignment = AdCodes::AlignBottomCenter;
        std::optional<Point> position;  // overrides the alignment until it is set again
        TimerHandle loadTimer;
        WeakHandle<Container> bannerView;  // banners only
    };

    Placement* find(const std::string& name);
    const Placement* find(const std::string& name) const;
    void scheduleLoad(const std::string& name, double ms);
    void placeBanner(const std::string& name);
    Rect frameFor(const Placement& p) const;
    void showInterstitial(const std::string& name);
    void showReward(const std::string& name);
    void tickReward(double dtMs);
    void finishReward();
    void closeShown();


    Stage& stage_;
    Scheduler& scheduler_;
    Options options_;
    std::unique_ptr<OverlayLayer> layer_;
    std::map<std::string, Placement> placements_;

    // The full-screen advert on screen, if any.
    std::string shownName_;
    WeakHandle<Container> shownView_;  // owned by the layer
    // Rewarded countdown.
    double rewardElapsedMs_ = 0;
    bool rewardEarned_ = false;
    WeakHandle<Shape> ring_;
    WeakHandle<TextField> countdown_;
    WeakHandle<TextField> rewardText_;
    TimerHandle rewardTick_;
    TimerHandle autoClose_;
};

}  // namespace pintalo
