/*
 * Plays the part of an advertising kit inside the app: timers stand in for loading, and house
 * adverts are drawn on an overlay layer. A placement is created, becomes loaded when its timer
 * fires, and is then placed as a banner or shown full screen. Showing a full-screen advert uses up
 * its load, and closing it starts the next one if auto reload is on. Only one full-screen advert
 * is up at a time, and the shown name, view handle and reward fields all describe that one.
 * Handlers may call back into the kit, so state is brought up to date before notices about
 * loading, reward and dismissal go out.
 */
#include "platform/services/ads/DemoAdKit.h"

#include <cmath>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"
#include "platform/services/ads/DemoAdArt.h"
#include "platform/services/screens/OverlayLayer.h"

namespace pintalo {

DemoAdKit::DemoAdKit(Stage& stage, Scheduler& scheduler) : DemoAdKit(stage, scheduler, Options{}) {}

DemoAdKit::DemoAdKit(Stage& stage, Scheduler& scheduler, Options options)
    : stage_(stage), scheduler_(scheduler), options_(std::move(options)) {}

// The timer callbacks capture this, so none may fire once the kit is gone.
DemoAdKit::~DemoAdKit() {
    rewardTick_.cancel();
    autoClose_.cancel();
    for (auto& [name, p] : placements_)
        p.loadTimer.cancel();
}

void DemoAdKit::initialise() {
    // May be called repeatedly: the layer is made once. createPlacement() calls it too, so
    // placements can be created without a separate initialise().
    if (!layer_)
        layer_ = std::make_unique<OverlayLayer>(stage_, scheduler_, LayerName);
}

DemoAdKit::Placement* DemoAdKit::find(const std::string& name) {
    auto it = placements_.find(name);
    if (it != placements_.end())
        return &it->second;
    log::debug("ads: no placement named \"" + name + "\"");
    return nullptr;
}

const DemoAdKit::Placement* DemoAdKit::find(const std::string& name) const {
    auto it = placements_.find(name);
    return it == placements_.end() ? nullptr : &it->second;
}

void DemoAdKit::createPlacement(const std::string& name, int sizeCode) {
    initialise();
    // A second creation leaves the existing placement as it is, with its load state, gravity and
    // position, and starts no new load.
    if (placements_.count(name)) {
        log::debug("ads: placement \"" + name + "\" exists already");
        return;
    }
    if (sizeCode != AdCodes::SizeAutoBanner && sizeCode != AdCodes::SizeFullScreen &&
        sizeCode != AdCodes::SizeRewarded) {
        log::debug("ads: size code " + std::to_string(sizeCode) + " is not one the demo kit draws");
        return;
    }
    // The entry must exist before scheduleLoad(), which looks the placement up by name and does
    // nothing if it finds none.
    placements_[name].sizeCode = sizeCode;
    double delay = sizeCode == AdCodes::SizeAutoBanner   ? options_.bannerLoadMs
                   : sizeCode == AdCodes::SizeFullScreen ? options_.interstitialLoadMs
                                                         : options_.rewardLoadMs;
    scheduleLoad(name, delay);
}

void DemoAdKit::scheduleLoad(const std::string& name, double ms) {
    Placement* p = find(name);
    if (!p)
        return;
    // The callback keeps the name, not the pointer, and looks the placement up again when it
    // fires.
    p->loadTimer = scheduler_.after(ms, [this, name] {
        Placement* placement = find(name);
        if (!placement)
            return;
        placement->loaded = true;
        // The banner is placed before Loaded goes out, so a handler asking bannerFrame() already
        // gets the frame of a banner that is in view.
        if (placement->sizeCode == AdCodes::SizeAutoBanner)
            placeBanner(name);
        notify(AdNotice::Loaded, name);
    });
}

void DemoAdKit::startAutoReload(const std::string& name) {
    if (Placement* p = find(name))
        p->autoReload = true;
}

void DemoAdKit::setContentGravity(const std::string& name, int gravityCode) {
    if (Placement* p = find(name)) {
        p->gravity = gravityCode;
        if (p->sizeCode == AdCodes::SizeAutoBanner)
            placeBanner(name);
    }
}

void DemoAdKit::setAlignment(const std::string& name, int alignmentCode) {
    if (Placement* p = find(name)) {
        p->alignment = alignmentCode;
        // A fixed point from setPosition() wins over the alignment in frameFor(), so it is dropped
        // here for the new alignment to take effect.
        p->position.reset();
        if (p->sizeCode == AdCodes::SizeAutoBanner)
            placeBanner(name);
    }
}

void DemoAdKit::addToView(const std::string& name) {
    if (Placement* p = find(name)) {
        p->inView = true;
        if (p->sizeCode == AdCodes::SizeAutoBanner)
            placeBanner(name);
    }
}

void DemoAdKit::setPosition(const std::string& name, double x, double y) {
    if (Placement* p = find(name)) {
        p->position = Point{x, y};
        if (p->sizeCode == AdCodes::SizeAutoBanner)
            placeBanner(name);
    }
}

// On a 720 x 1280 stage the frame is 720 x 96, and bottom alignment puts it at y = 1184. As the
// frame is as wide as the stage, left, centre and right all come to x = 0; only a fixed point
// shifts it sideways.
Rect DemoAdKit::frameFor(const Placement& p) const {
    double w = stage_.stageWidth(), h = stage_.stageHeight();
    // An automatically sized banner: the screen's width, a strip of 7.5 % of its height.
    double fw = w, fh = std::round(h * 0.075);
    if (p.position)
        return {p.position->x, p.position->y, fw, fh};
    double left = 0, centre = (w - fw) / 2, right = w - fw, top = 0, bottom = h - fh;
    switch (p.alignment) {
    case AdCodes::AlignTopLeft: return {left, top, fw, fh};
    case AdCodes::AlignTopCenter: return {centre, top, fw, fh};
    case AdCodes::AlignTopRight: return {right, top, fw, fh};
    case AdCodes::AlignBottomLeft: return {left, bottom, fw, fh};
    case AdCodes::AlignBottomRight: return {right, bottom, fw, fh};
    case AdCodes::AlignCenter: return {centre, (h - fh) / 2, fw, fh};
    case AdCodes::AlignBottomCenter:
    default: return {centre, bottom, fw, fh};
    }
}

void DemoAdKit::placeBanner(const std::string& name) {
    Placement* p = find(name);
    Container* layer = layer_ ? layer_->root() : nullptr;
    if (!p || !layer)
        return;
    // A banner needs both addToView() and a finished load, in either order; whichever comes second
    // makes it appear. Until then an existing view is hidden, not removed.
    if (!p->inView || !p->loaded) {
        if (Container* view = p->bannerView.get())
            view->setVisible(false);
        layer_->refresh();
        return;
    }
    Rect frame = frameFor(*p);
    // Rebuilt on every placement, so gravity and screen size changes always show.
    if (Container* old = p->bannerView.get())
        layer->removeChild(*old);
    auto view = DemoAdArt::banner(frame.width, frame.height, p->gravity, {options_.appName, options_.bannerLine});
    view->setName(BannerName);
    view->setPosition(frame.x, frame.y);
    auto& added = layer->addChildAt(std::move(view), 0);  // below any full-screen advert
    p->bannerView = added.weakAs<Container>();
    layer_->refresh();
}

std::optional<Rect> DemoAdKit::bannerFrame() const {
    // Gives the first visible banner in the container's order. A placement that is loaded but not
    // in view does not count.
    for (auto& [name, p] : placements_)
        if (p.sizeCode == AdCodes::SizeAutoBanner)
            if (Container* view = p.bannerView.get(); view && view->visible())
                return frameFor(p);
    return std::nullopt;
}

bool DemoAdKit::isLoaded(const std::string& name) const {
    const Placement* p = find(name);
    return p && p->loaded;
}

bool DemoAdKit::fullScreenShowing() const { return static_cast<bool>(shownView_); }

bool DemoAdKit::show(const std::string& name) {
    Placement* p = find(name);
    if (!p)
        return false;
    // For a banner, showing means putting it in view. If it is still loading the result is false
    // with no notice, yet it appears by itself when the load ends, because inView stays set.
    if (p->sizeCode == AdCodes::SizeAutoBanner) {
        addToView(name);
        return p->loaded;
    }
    if (fullScreenShowing() || !p->loaded || !layer_ || !layer_->root()) {
        notify(AdNotice::ShowingEmpty, name);
        return false;
    }
    // One load pays for one showing. Another show() before the next load ends in ShowingEmpty.
    p->loaded = false;
    // Set before the view is built, because showReward() runs a first tick, and with a reward time
    // of 0 that tick already reports the reward under this name.
    shownName_ = name;
    if (p->sizeCode == AdCodes::SizeRewarded)
        showReward(name);
    else
        showInterstitial(name);
    layer_->refresh();
    notify(AdNotice::PauseForAd, name);
    return true;
}

void DemoAdKit::showInterstitial(const std::string&) {
    auto view = DemoAdArt::interstitial(stage_.stageWidth(), stage_.stageHeight(),
                                        {options_.appName, options_.interstitialLine}, CloseName);
    view->setName(InterstitialName);
    // Either button closes the advert; the call to action leads nowhere else.
    for (const char* button : {CloseName, "btnAdAction"})
        if (DisplayObject* b = view->getChildByName(button))
            b->addEventListener(PointerEvents::Tap, [this](Event&) { closeShown(); });
    auto& added = layer_->root()->addChild(std::move(view));
    shownView_ = added.weakAs<Container>();
}

void DemoAdKit::showReward(const std::string&) {
    auto view = DemoAdArt::reward(stage_.stageWidth(), stage_.stageHeight(), {options_.appName, options_.rewardLine},
                                  CloseName);
    view->setName(RewardName);
    if (DisplayObject* b = view->getChildByName(CloseName))
        b->addEventListener(PointerEvents::Tap, [this](Event&) { closeShown(); });
    // A missing child leaves an empty handle. The tick and finish steps test each handle before
    // they use it.
    ring_ = view->childAs<Shape>("adRing") ? view->getChildByName("adRing")->weakAs<Shape>() : WeakHandle<Shape>();
    countdown_ = view->childAs<TextField>("adCountdown") ? view->getChildByName("adCountdown")->weakAs<TextField>()
                                                          : WeakHandle<TextField>();
    rewardText_ = view->childAs<TextField>("adLine") ? view->getChildByName("adLine")->weakAs<TextField>()
                                                      : WeakHandle<TextField>();
    auto& added = layer_->root()->addChild(std::move(view));
    shownView_ = added.weakAs<Container>();
    // Both fields still hold the previous advert's values. A rewardEarned_ left true would make
    // tickReward() return at once and the countdown would never start.
    rewardElapsedMs_ = 0;
    rewardEarned_ = false;
    // Draws the ring and the first number right away, without waiting for the next frame.
    tickReward(0);
    rewardTick_ = scheduler_.everyFrame([this](double dt) { tickReward(dt); });
}

void DemoAdKit::tickReward(double dtMs) {
    if (rewardEarned_)
        return;
    rewardElapsedMs_ += dtMs;
    double total = options_.rewardSeconds * 1000.0;
    // A reward time of 0 or less counts as complete, which also avoids dividing by zero.
    double progress = total > 0 ? rewardElapsedMs_ / total : 1.0;
    double radius = DemoAdArt::ringRadius(stage_.stageWidth());
    if (Shape* ring = ring_.get())
        DemoAdArt::drawRing(*ring, radius, progress, false);
    if (TextField* number = countdown_.get()) {
        // Rounds up, so of 5 seconds "5" shows until a full second has passed and "0" only at the
        // end. The 1e-9 absorbs floating-point noise: 3.0000000001 seconds left shows 3, not 4.
        int left = std::max(0, int(std::ceil((total - rewardElapsedMs_) / 1000.0 - 1e-9)));
        std::string text = std::to_string(left);
        // The text is laid out and centred again only when the number changes, not on each frame.
        if (number->text() != text) {
            number->setText(text);
            number->setY(ring_ ? ring_->y() - number->textHeight() / 2 : number->y());
        }
    }
    if (progress >= 1.0)
        finishReward();
}

void DemoAdKit::finishReward() {
    // Set first, so later ticks return early and the reward is reported once per showing. An
    // advert closed before this point reports Dismissed without RewardEarned.
    rewardEarned_ = true;
    rewardTick_.cancel();
    double radius = DemoAdArt::ringRadius(stage_.stageWidth());
    if (Shape* ring = ring_.get())
        DemoAdArt::drawRing(*ring, radius, 1.0, true);
    if (TextField* number = countdown_.get())
        number->setVisible(false);
    if (TextField* line = rewardText_.get())
        line->setText(options_.rewardDoneLine);
    // The advert closes by itself a moment after the reward, or at once from its button.
    autoClose_ = scheduler_.after(1500, [this] { closeShown(); });
    notify(AdNotice::RewardEarned, shownName_);
}

void DemoAdKit::closeFullScreen() { closeShown(); }

// Reached from a button, the auto-close timer or closeFullScreen(). The first call clears
// shownView_, so a later one finds no view and sends no second Dismissed.
void DemoAdKit::closeShown() {
    Container* view = shownView_.get();
    if (!view)
        return;
    rewardTick_.cancel();
    autoClose_.cancel();
    // Copied because the field is cleared next, while the name is still needed for the reload and
    // the notice.
    std::string name = shownName_;
    shownName_.clear();
    shownView_.reset();
    ring_.reset();
    countdown_.reset();
    rewardText_.reset();
    // Removing the view while its own button's tap is being delivered is safe: delivery
    // stops once the listener's owner is gone.
    if (Container* parent = view->parent())
        parent->removeChild(*view);
    if (layer_)
        layer_->refresh();
    // The reload delay runs from the closing, not from the showing. Without auto reload the
    // placement stays unloaded after its first showing.
    if (Placement* p = find(name); p && p->autoReload)
        scheduleLoad(name, options_.reloadMs);
    // Sent last, when fullScreenShowing() is already false, so a handler can show another loaded
    // placement straight away.
    notify(AdNotice::Dismissed, name);
}

}  // namespace pintalo
