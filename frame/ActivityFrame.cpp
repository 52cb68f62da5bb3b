#include "frame/ActivityFrame.h"

#include <cmath>

#include "frame/ChooserLocks.h"
#include "frame/CompletionOverlay.h"
#include "frame/FrameChooser.h"
#include "frame/FrameChrome.h"
#include "frame/FrameSound.h"
#include "frame/LoadingScreen.h"
#include "frame/NamedSteps.h"
#include "frame/StageEvents.h"
#include "platform/assets/Package.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

constexpr int kChooserView = 1;
constexpr int kPlayView = 2;
constexpr double kInterstitialWaitMs = 1000;
constexpr double kLoadingScreenWaitMs = 500;

const char* reasonTextOf(OpenReason reason) {
    switch (reason) {
        case OpenReason::IconTap: return "Icon";
        case OpenReason::Replay: return "Replay Button";
        case OpenReason::Next: return "Next Button";
        default: return nullptr;  // carries over the reason last set
    }
}

}  // namespace

ActivityFrame::ActivityFrame(const ActivityServices& services, FrameSettings settings, FrameBoard& board)
    : services_(services),
      settings_(std::move(settings)),
      board_(board),
      names_(AnalyticsNames::of(settings_.activityName)),
      lifeScope_(services_.scheduler(), services_.tweens()),
      openingScope_(lifeScope_),
      sound_(std::make_unique<FrameSound>(services_.sound(), settings_, lifeScope_)),
      locks_(std::make_unique<ChooserLocks>(settings_, services_.rewardedAdverts())),
      chooser_(std::make_unique<FrameChooser>(services_.input(), services_.scheduler(), settings_, screen_, *locks_, board_,
                                              lifeScope_)),
      chrome_(std::make_unique<FrameChrome>(services_.symbols(), settings_, screen_, lifeScope_)),
      overlay_(std::make_unique<CompletionOverlay>(settings_, lifeScope_)),
      loading_(std::make_unique<LoadingScreen>(services_.assets(), screen_, lifeScope_)),
      steps_(std::make_unique<NamedSteps>(settings_.activityName)),
      bgSoundChannel(sound_->channel),
      _bt(chrome_->home),
      _backBtn(chrome_->back),
      musicBtn(chrome_->music),
      sfxBtn(chrome_->sfx),
      reset_btn(chrome_->reset),
      reset_cover(chrome_->cover),
      container(chooser_->container),
      containerViewPort(chooser_->viewPort),
      _scroll(chooser_->scroll),
      _loaderls(loading_->package),
      clipls(loading_->clip),
      isMusic(sound_->music),
      isSfx(sound_->sfx),
      isTutorial(sound_->tutorial),
      bgSound(sound_->musicFile),
      objArr(chooser_->order),
      addScrollPos(chooser_->scrollPos) {
    _stage = &services_.stage();
    displaySettings();

    auto afterWait = [this](double waitMs, void (ActivityFrame::*work)()) {
        return [this, waitMs, work] {
            if (waitMs > 0) restart(tmr, waitMs, [this, work] { (this->*work)(); });
            else (this->*work)();
        };
    };
    addStep(settings_.back.name, afterWait(settings_.back.extraWaitMs, &ActivityFrame::runBack));
    addStep(settings_.replay.name, afterWait(settings_.replay.extraWaitMs, &ActivityFrame::runReplay));
    addStep(settings_.next.name, afterWait(settings_.next.extraWaitMs, &ActivityFrame::runNext));

    chrome_->on_back = [this] { bt_back(BackFrom::Button); };
    chrome_->on_music = [this] { toggle_music(); };
    chrome_->on_sfx = [this] { toggle_sfx(); };
    chrome_->on_reset = [this] { showResetCover(); };
    chrome_->on_cover_yes = [this] { resetYes(); };
    chrome_->on_cover_no = [this] { resetNo(); };
    chooser_->on_tap = [this](const std::string& name) { tapModel(name); };
    overlay_->on_back = [this] { bt_back(BackFrom::Button); };
    overlay_->on_replay = [this] { bt_replay(); };
    overlay_->on_next = [this] { bt_next(); };
}

ActivityFrame::~ActivityFrame() {
    lifeScope_.clear();
    bgSoundChannel.stop();
}

std::mt19937_64& ActivityFrame::randomEngine() const { return services_.random(); }

// ---------------------------------------------------------------- screen

void ActivityFrame::displaySettings() {
    screen_ = ScreenMetrics::measure(services_.device(), services_.stage());
    _width = screen_.width;
    _height = screen_.height;
}

void ActivityFrame::scalingwidth(DisplayObject& item, double fraction) const {
    pintalo::scalingwidth(item, fraction, screen_);
}

void ActivityFrame::scalingheight(DisplayObject& item, double fraction) const {
    pintalo::scalingheight(item, fraction, screen_);
}

void ActivityFrame::placing(DisplayObject& item, double x, double y) const { item.setPosition(x, y); }

DisplayObject* ActivityFrame::titleStrip() const {
    Clip* clip = _mainMc.get();
    return clip ? clip->getChildByName("topLogo") : nullptr;
}

void ActivityFrame::showTitleStrip(bool shown) const {
    if (DisplayObject* logo = titleStrip()) logo->setVisible(shown);
}

// ---------------------------------------------------------------- set-up

void ActivityFrame::setHome(Clip& clip, DisplayObject& homeButton) {
    _mainMc = clip.weakAs<Clip>();
    overlay_->attach(clip);
    clip.gotoAndStop(kChooserView);

    if (auto* logo = titleStrip()) {
        scalingwidth(*logo, 1);
        placing(*logo, _width / 2, 0);
    } else {
        log::debug("frame: " + settings_.activityName + " has no topLogo");
    }

    chrome_->build(*_stage, clip, homeButton);
    store_ = &services_.stores().open(settings_.storeName);
    sound_->setUp(*store_, services_.random());
    FrameChrome::showToggle(musicBtn, isMusic);
    FrameChrome::showToggle(sfxBtn, isSfx);
    if (settings_.musicAtSetUp) startMusicNow();

    hidePlayChrome();

    locks_->setUp(*store_);
    chooser_->setUp(clip, *_stage, services_.random());
    state_ = State::Chooser;

    board_.prepareChooser(lifeScope_.guard([this] {
        if (state_ == State::Chooser) selectionScreen();
    }));
}

void ActivityFrame::setTutorialDone() { sound_->setTutorialDone(); }

// ---------------------------------------------------------------- sound

void ActivityFrame::startMusicNow() { sound_->startMusicNow(); }

void ActivityFrame::fn_loopBg() { sound_->loop(); }

void ActivityFrame::play_bg_sound() { sound_->restartMusic(); }

void ActivityFrame::toggle_music() {
    sound_->toggleMusic();
    FrameChrome::showToggle(musicBtn, isMusic);
}

void ActivityFrame::toggle_sfx() {
    sound_->toggleSfx();
    FrameChrome::showToggle(sfxBtn, isSfx);
}

// No effect plays once the frame has torn down.
void ActivityFrame::playEffect(const std::string& file) {
    if (_stage) sound_->playEffect(file);
}

void ActivityFrame::playEffect(std::size_t index) {
    if (_stage) sound_->playEffect(index);
}

// ---------------------------------------------------------------- chooser

Container* ActivityFrame::chooserSheet() const { return chooser_->sheet(); }

void ActivityFrame::setChooserSheetHolder(Container* holder) { chooser_->setSheetHolder(holder); }

DisplayObject* ActivityFrame::modelButton(const std::string& chooserName) const { return chooser_->button(chooserName); }

bool ActivityFrame::isLocked(const std::string& chooserName) const { return locks_->isLocked(chooserName); }

NameLocks* ActivityFrame::nameLocks() { return locks_->names ? &*locks_->names : nullptr; }

TwoListLocks* ActivityFrame::twoListLocks() { return locks_->twoLists ? &*locks_->twoLists : nullptr; }

IndexLocks* ActivityFrame::indexLocks() { return locks_->indices ? &*locks_->indices : nullptr; }

void ActivityFrame::selectionScreen() {
    if (!_mainMc || !_stage) return;
    state_ = State::Chooser;
    _stage->dispatchEvent(StageEvents::ShowBannerAd);

    chooser_->fitBackground();
    if (Container* sheet = chooser_->fitSheet()) {
        if (locks_->usesButtons()) locks_->chooserShown(chooser_->lockButtons());
        chooser_->showLooksAndLocks();
        placingObjects();
        setScroll();
        chooser_->wireTaps(*sheet);
    }
    showTitleStrip(true);
    chrome_->showHome(FrameChrome::Raise::OnTop);
}

void ActivityFrame::placingObjects() { chooser_->placeButtons(); }

void ActivityFrame::setScroll() {
    if (!chooser_->openScrollView()) return;
    if (settings_.waitInChooserView) removeLoadingScreen();
    _stage->dispatchEvent(StageEvents::ShowBannerAd);
}

void ActivityFrame::dropScroll() { chooser_->closeScrollView(); }

void ActivityFrame::leaveOpening() { openingScope_.clear(); }

void ActivityFrame::restart(ScopeHandle& timer, double ms, std::function<void()> step) {
    timer.cancel();
    timer = lifeScope_.after(ms, std::move(step));
}

void ActivityFrame::tapModel(std::string chooserName) {
    if (state_ != State::Chooser) return;
    levelnumber = chooserName;
    if (isLocked(chooserName)) {
        locks_->await(chooserName);
        _stage->dispatchEvent(StageEvents::ShowRewardAd);
        // The child sees the tap was heard even when no advert comes: the lock wiggles.
        wiggleLock(chooserName);
        return;
    }
    locks_->stopAwaiting();
    if (!board_.opensModel(chooserName)) {
        log::debug("frame: " + settings_.activityName + " cannot open " + chooserName + "; the tap does nothing");
        return;
    }
    openModel(chooserName, OpenReason::IconTap);
}

// A few quick turns of the model button's lock icon, dying away; only its drawing turns.
void ActivityFrame::wiggleLock(const std::string& chooserName) {
    DisplayObject* button = modelButton(chooserName);
    DisplayObject* lock = button && button->asContainer() ? button->asContainer()->findDescendant("rewardBtn") : nullptr;
    if (!lock) return;
    if (DisplayObject* last = wiggling_.get()) last->setDrawnRotation(0);
    lockWiggle_.cancel();
    wiggling_ = lock->weak();
    auto elapsed = std::make_shared<double>(0);
    lockWiggle_ = scope().every([this, elapsed](double dt) {
        DisplayObject* icon = wiggling_.get();
        *elapsed += dt;
        const double t = *elapsed / kLockWiggleMs;
        if (!icon || t >= 1) {
            if (icon) icon->setDrawnRotation(0);
            lockWiggle_.cancel();
            return;
        }
        icon->setDrawnRotation(kLockWiggleDegrees * std::sin(2 * M_PI * kLockWiggleTurns * t) * (1 - t));
    });
}

// ---------------------------------------------------------------- a model's life

void ActivityFrame::showPlayChrome() {
    chrome_->showPlay();
    showTitleStrip(true);
}

void ActivityFrame::hidePlayChrome() { chrome_->hidePlay(); }

void ActivityFrame::openModel(std::string chooserName, OpenReason reason) {
    if (!_mainMc || !_stage) return;
    levelnumber = chooserName;
    reason_ = reason;
    if (const char* text = reasonTextOf(reason)) reasonText_ = text;
    if (board_.holdsOpening(chooserName, reason)) return;
    // No other tap opens anything while the board makes the model wait.
    state_ = State::Waiting;
    board_.beforeOpening(chooserName, reason,
                         lifeScope_.guard([this, chooserName, reason] { openNow(chooserName, reason); }));
}

void ActivityFrame::openNow(const std::string& chooserName, OpenReason reason) {
    if (!_mainMc || !_stage) return;
    levelnumber = chooserName;
    reason_ = reason;
    _stage->dispatchEvent(StageEvents::HideBannerAd);
    dropScroll();
    _mainMc->gotoAndStop(kPlayView);
    hideOverlay();
    showPlayChrome();
    state_ = State::Playing;
    leaveOpening();
    board_.openModel(chooserName, reason);
}

void ActivityFrame::showPlayViewOnly() {
    if (!_mainMc) return;
    dropScroll();
    _mainMc->gotoAndStop(kPlayView);
    hideOverlay();
    hidePlayChrome();
    state_ = State::Playing;
    leaveOpening();
}

void ActivityFrame::reportOpened(const std::string& modelName) {
    lastOpenedName_ = modelName;
    if (!names_.openedByClickingPrefix.empty()) {
        report(names_.opened, modelName);
        report(names_.openedByClickingPrefix + reasonText_, modelName);
        return;
    }
    if (reason_ == OpenReason::IconTap) report(names_.openedByIconClick, modelName);
    report(names_.opened, modelName);
}

void ActivityFrame::modelCompleted() {
    if (state_ != State::Playing) return;
    state_ = State::Completed;
    if (settings_.rateUsAtCompletion && _stage) _stage->dispatchEvent(StageEvents::RateUs);
    report(names_.completed, board_.modelAnalyticsName());
    chrome_->hideForCompletion();
}

void ActivityFrame::hideOverlay() { overlay_->hide(); }

void ActivityFrame::victoryEnded() {
    if (state_ != State::Completed || !_stage) return;
    // The child's finished picture, as it stands before anything comes over it.
    keepPicture();
    if (!settings_.rateUsAtCompletion) _stage->dispatchEvent(StageEvents::RateUs);
    overlay_->show();
}

void ActivityFrame::keepPicture() {
    PictureShelf& shelf = services_.pictures();
    if (!shelf.enabled()) return;
    // The activity as the child knows it ("Kolam Art"): its analytics names begin with it
    // ("Kolam Art : Model Opened", "Dots Art - Model Opened").
    std::string activity = names_.opened.substr(0, std::min(names_.opened.find(" : "), names_.opened.find(" - ")));
    if (activity.empty()) activity = settings_.activityName;
    const std::string model = lastOpenedName_.empty() ? levelnumber : lastOpenedName_;
    shelf.keep(*_stage, PictureShelf::pictureName(activity, model));
}

void ActivityFrame::sendBucket() {
    auto label = completionBucket(settings_.bucketRule, settings_.bucketPercent, board_.bucketCounters());
    if (label) report(names_.percentageCompletion, board_.modelAnalyticsName() + *label);
}

void ActivityFrame::keepWork() {
    // A confirmed reset waiting to reopen its model has just cleared the model's work: what
    // the board still shows is not kept.
    if (state_ == State::Playing && !coverTimer_.pending()) board_.saveWhilePlaying();
}

void ActivityFrame::bt_back(BackFrom from) {
    if (!_mainMc || !_stage || state_ == State::Chooser) return;
    cancelPendingSteps();
    removeLoadingScreen();
    overlay_->disarm();
    state_ = State::Waiting;
    const bool atOnce = from == BackFrom::Key && settings_.backKeyWithoutHandshake;
    if (!atOnce) {
        if (settings_.loadingScreenAtBack) addLoadingScreen({});
        runHandshake(settings_.back.name);
        if (!settings_.bucketInContinuation) sendBucket();
    }
    board_.saveProgress();
    leaveOpening();
    board_.stopBoardInput();
    hidePlayChrome();
    showTitleStrip(true);
    chrome_->showHome(FrameChrome::Raise::No);
    if (settings_.waitInChooserView || settings_.backInChooserView) {
        leaveOpening();
        board_.clearBoard();
        dropScroll();
        _mainMc->gotoAndStop(kChooserView);
    }
    if (atOnce) callStep(settings_.back.name);
}

void ActivityFrame::bt_replay() {
    if (!_mainMc || !_stage) return;
    cancelPendingSteps();
    overlay_->disarm();
    state_ = State::Waiting;
    reason_ = OpenReason::Replay;
    if (settings_.waitInChooserView) {
        reasonText_ = reasonTextOf(OpenReason::Replay);
        leaveOpening();
        board_.clearBoard();
        _mainMc->gotoAndStop(kChooserView);
    }
    std::string name = board_.modelAnalyticsName();
    runHandshake(settings_.replay.name);
    if (settings_.replayReport == ReportTime::AtTap) report(names_.replayed, name);
}

void ActivityFrame::bt_next() {
    if (!_mainMc || !_stage) return;
    cancelPendingSteps();
    overlay_->disarm();
    state_ = State::Waiting;
    reason_ = OpenReason::Next;
    if (settings_.waitInChooserView) {
        reasonText_ = reasonTextOf(OpenReason::Next);
        levelnumber = nextModelName();
        leaveOpening();
        board_.clearBoard();
        _mainMc->gotoAndStop(kChooserView);
    }
    std::string name = board_.modelAnalyticsName();
    if (settings_.nextReport == ReportTime::BeforeHandshake) report(names_.nextPressed, name);
    runHandshake(settings_.next.name);
    if (settings_.nextReport == ReportTime::AtTap) report(names_.nextPressed, name);
}

std::string ActivityFrame::nextModelName() const { return chooser_->nextAfter(levelnumber); }

void ActivityFrame::runBack() {
    if (!_mainMc) return;
    if (!settings_.waitInChooserView) {
        if (settings_.bucketInContinuation) sendBucket();
        leaveOpening();
        board_.clearBoard();
        _mainMc->gotoAndStop(kChooserView);
    }
    selectionScreen();
    chrome_->hideToggles();
    removeLoadingScreen();
}

void ActivityFrame::reopenSame(OpenReason reason) {
    if (!_mainMc) return;
    leaveOpening();
    board_.clearBoard();
    if (settings_.passThroughView > 0) _mainMc->gotoAndStop(settings_.passThroughView);
    openModel(levelnumber, reason);
}

void ActivityFrame::runReplay() {
    if (!_mainMc) return;
    if (settings_.waitInChooserView) {
        removeLoadingScreen();
        openModel(levelnumber, reason_);
        return;
    }
    if (settings_.replayReport == ReportTime::InContinuation) report(names_.replayed, board_.modelAnalyticsName());
    hideOverlay();
    reopenSame(OpenReason::Replay);
    removeLoadingScreen();
}

void ActivityFrame::runNext() {
    if (!_mainMc) return;
    if (settings_.waitInChooserView) {
        // Replay and Next share this continuation here (one step name): the model and the
        // reason were both chosen at the tap.
        removeLoadingScreen();
        openModel(levelnumber, reason_);
        return;
    }
    if (settings_.nextReport == ReportTime::InContinuation) report(names_.nextPressed, board_.modelAnalyticsName());
    levelnumber = nextModelName();
    hideOverlay();
    reopenSame(OpenReason::Next);
    removeLoadingScreen();
}

// ---------------------------------------------------------------- reset

void ActivityFrame::showResetCover() {
    if (state_ != State::Playing || !_stage) return;
    chrome_->openCover();
}

void ActivityFrame::resetYes() {
    if (!chrome_->coverShown() || state_ != State::Playing) return;
    chrome_->hideCover();
    board_.resetProgress();
    if (settings_.resetRestartDelayMs > 0) {
        restart(coverTimer_, settings_.resetRestartDelayMs, [this] {
            chrome_->closeCover();
            reopenSame(OpenReason::Reset);
        });
    } else {
        reopenSame(OpenReason::Reset);
    }
}

void ActivityFrame::resetNo() { chrome_->closeCover(); }

// ---------------------------------------------------------------- rewarded unlock

void ActivityFrame::fn_RewardAdCompleted() {
    if (!locks_->awaited() || !_stage) {
        log::debug("frame: a reward came with no locked model waiting for it");
        return;
    }
    std::string name = *locks_->awaited();
    // The model's own name where the board knows it before opening; else the name of the
    // model opened last; else its chooser name.
    std::string action = board_.analyticsNameOf(name).value_or(lastOpenedName_.empty() ? name : lastOpenedName_);
    auto unlocked = locks_->rewardCame();
    if (!unlocked) return;
    if (state_ == State::Chooser) {
        for (const auto& look : unlocked->newLooks) chooser_->showLookAndLock(look);
    }
    report(names_.openedByRewardAd, action);
    if (unlocked->opens && state_ == State::Chooser) openModel(name, OpenReason::RewardUnlock);
}

// ---------------------------------------------------------------- handshake, loading screen

void ActivityFrame::runHandshake(const std::string& continuation) {
    if (!_stage) return;
    _stage->dispatchEvent(StageEvents::ShowInterstitialAd);
    interFnToBeCalled = continuation;
    _stage->dispatchEvent(StageEvents::CheckForInterstitial);
}

void ActivityFrame::checkInter(bool interstitialLoaded) {
    if (!_stage) return;
    if (interstitialLoaded) {
        restart(tmr2, kInterstitialWaitMs, [this] { callStep(interFnToBeCalled); });
    } else {
        addLoadingScreen(interFnToBeCalled);
    }
}

void ActivityFrame::addLoadingScreen(const std::string& step) {
    if (!_stage) return;
    fnToBeCalled = step;
    // A screen already up (or on its way) for this wait stays: the step waits its time
    // from now (or from when the screen shows).
    if (loading_->up()) {
        if (!step.empty()) restart(tmr2, kLoadingScreenWaitMs, [this] { callFn(); });
        return;
    }
    if (loadingPending_) return;
    removeLoadingScreen();
    loadingPending_ = true;
    loading_->load([this](std::shared_ptr<Package> package) { postloaderls(std::move(package)); });
}

void ActivityFrame::postloaderls(std::shared_ptr<Package> package) {
    loadingPending_ = false;
    if (!_stage) return;
    if (package) {
        loading_->show(*_stage, std::move(package));
    } else {
        // Without its loading screen the step still runs, so the child is never stuck.
        log::debug("frame: the loading screen could not be loaded; " + fnToBeCalled + " runs all the same");
    }
    if (fnToBeCalled.empty()) return;  // put up ahead of its step, which names itself later
    restart(tmr2, kLoadingScreenWaitMs, [this] { callFn(); });
}

void ActivityFrame::callFn() { callStep(fnToBeCalled); }

void ActivityFrame::removeLoadingScreen() {
    loadingPending_ = false;
    loading_->remove();
}

bool ActivityFrame::loadingScreenUp() const { return loading_->up(); }

// ---------------------------------------------------------------- steps, analytics, teardown

void ActivityFrame::addStep(const std::string& name, std::function<void()> step) { steps_->add(name, std::move(step)); }

void ActivityFrame::callStep(const std::string& name) { steps_->call(name); }

void ActivityFrame::cancelPendingSteps() {
    tmr.cancel();
    tmr2.cancel();
    coverTimer_.cancel();
}

void ActivityFrame::report(const std::string& eventName, const std::string& action) {
    if (!_stage) return;
    flurryParent = eventName;
    flurryAction = action;
    _stage->dispatchEvent(StageEvents::FlurryEvent);
}

void ActivityFrame::removeAllStuff() {
    cancelPendingSteps();
    removeLoadingScreen();
    services_.sound().stopAll();
    dropScroll();
    chrome_->remove();
    leaveOpening();
    board_.tearDown();
    overlay_->tearDown();
    _stage = nullptr;
    _mainMc.reset();
    chooser_->tearDown();
    // Sound endings, load completions and handlers of drawn buttons that still live (the
    // shell drops the clip after this) do nothing from here on.
    lifeScope_.clear();
}

}  // namespace pintalo
