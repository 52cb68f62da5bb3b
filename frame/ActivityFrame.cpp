/*
 * Carries an activity through the states Chooser, Waiting, Playing and Completed, and ties the
 * board that plays the models to the chooser, locks, sound, buttons, overlay and loading screen.
 * setHome comes first: it supplies the clip and opens the store, and the chooser appears once the
 * board reports itself prepared. A tap then travels through tapModel, openModel and openNow to the
 * board. Back, Replay and Next normally run the interstitial handshake and finish later, in a step
 * looked up by name. Timers and late callbacks hang on lifeScope_; after removeAllStuff has
 * cleared it, with stage_ and the clip reference, late calls find nothing to act on.
 */
#include "frame/ActivityFrame.h"

#include <cmath>

#include "frame/ChooserLocks.h"
#include "frame/ChooserNames.h"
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

// Frames of the package's root clip, as given to gotoAndStop.
constexpr int kChooserView = 1;
constexpr int kPlayView = 2;
// The wait before a continuation when an interstitial is loaded; no loading screen is put up by
// checkInter in that case.
constexpr double kInterstitialWaitMs = 1000;
// Counted from the moment the loading screen is shown, or from the moment its load fails, not from
// the tap.
constexpr double kLoadingScreenWaitMs = 500;

// Reset and a rewarded unlock have no text of their own. A model opened by its icon and then reset
// is therefore reported with "Icon" again.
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
      isSfx(sound_->sfx),
      bgSound(sound_->musicFile),
      container(chooser_->container),
      addScrollPos(chooser_->scrollPos),
      _loaderls(loading_->package),
      clipls(loading_->clip) {
    // A non-null stage_ also marks the frame as alive: removeAllStuff sets it to null, and many
    // methods return at once when they find it so.
    stage_ = &services_.stage();
    displaySettings();

    // Wraps a continuation in its own extra wait, which starts when the step is called and so adds
    // to the handshake's wait. With a loaded interstitial and an extra wait of 200 ms, the work
    // runs 1200 ms after the handshake. This wait uses tmr while the handshake uses tmr2, so
    // cancelPendingSteps has to cancel both.
    auto afterWait = [this](double waitMs, void (ActivityFrame::*work)()) {
        return [this, waitMs, work] {
            if (waitMs > 0) restart(tmr, waitMs, [this, work] { (this->*work)(); });
            else (this->*work)();
        };
    };
    // The handshake carries a step's name and not the function, so these names must be registered
    // before any button can start one.
    addStep(settings_.back.name, afterWait(settings_.back.extraWaitMs, &ActivityFrame::runBack));
    addStep(settings_.replay.name, afterWait(settings_.replay.extraWaitMs, &ActivityFrame::runReplay));
    addStep(settings_.next.name, afterWait(settings_.next.extraWaitMs, &ActivityFrame::runNext));

    // Button taps are marked as such because only the device key may skip the handshake (see
    // backKeyWithoutHandshake in bt_back).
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
    // Pending timers and guarded callbacks capture this, so they are dropped before the members
    // they use are destroyed.
    lifeScope_.clear();
    bgSoundChannel().stop();
}

std::mt19937_64& ActivityFrame::randomEngine() const { return services_.random(); }

// ---------------------------------------------------------------- screen

void ActivityFrame::displaySettings() { screen_ = ScreenMetrics::measure(services_.device(), services_.stage()); }

Clip* ActivityFrame::_mainMc() const { return mainMc_.get(); }

// ---------------------------------------------------------------- chrome

DisplayObject* ActivityFrame::_bt() const { return chrome_->home.get(); }
DisplayObject* ActivityFrame::_backBtn() const { return chrome_->back.get(); }
DisplayObject* ActivityFrame::musicBtn() const { return chrome_->music.get(); }
DisplayObject* ActivityFrame::sfxBtn() const { return chrome_->sfx.get(); }
DisplayObject* ActivityFrame::reset_btn() const { return chrome_->reset.get(); }
DisplayObject* ActivityFrame::reset_cover() const { return chrome_->cover.get(); }

void ActivityFrame::showPlayToggles(bool shown) {
    if (shown) chrome_->showToggles();
    else chrome_->hideToggles();
}

void ActivityFrame::scalingwidth(DisplayObject& item, double fraction) const {
    pintalo::scalingwidth(item, fraction, screen_);
}

void ActivityFrame::scalingheight(DisplayObject& item, double fraction) const {
    pintalo::scalingheight(item, fraction, screen_);
}

void ActivityFrame::placing(DisplayObject& item, double x, double y) const { item.setPosition(x, y); }

// Null when the clip is gone or its package has no such child; callers have to check.
DisplayObject* ActivityFrame::titleStrip() const {
    Clip* clip = mainMc_.get();
    return clip ? clip->getChildByName("topLogo") : nullptr;
}

void ActivityFrame::showTitleStrip(bool shown) const {
    if (DisplayObject* logo = titleStrip()) logo->setVisible(shown);
}

// ---------------------------------------------------------------- set-up

void ActivityFrame::setHome(Clip& clip, DisplayObject& homeButton) {
    // Held weakly, because the shell drops the clip on its own; the methods that use it test it
    // first.
    mainMc_ = clip.weakAs<Clip>();
    overlay_->attach(clip);
    clip.gotoAndStop(kChooserView);

    if (auto* logo = titleStrip()) {
        scalingwidth(*logo, 1);
        placing(*logo, screen_.width / 2, 0);
    } else {
        log::debug("frame: " + settings_.activityName + " has no topLogo");
    }

    chrome_->build(*stage_, clip, homeButton);
    // The store has to be open before sound_ and locks_ are set up from it, and the toggles below
    // can show the right state only after sound_ has been set up.
    store_ = &services_.stores().open(settings_.storeName);
    sound_->setUp(*store_, services_.random());
    FrameChrome::showToggle(chrome_->music, sound_->music);
    FrameChrome::showToggle(chrome_->sfx, isSfx);
    if (settings_.musicAtSetUp) startMusicNow();

    hidePlayChrome();

    locks_->setUp(*store_);
    chooser_->setUp(clip, *stage_, services_.random());
    // Set before prepareChooser, since the callback given there builds the chooser in this state
    // alone, even if the board calls it straight away.
    state_ = State::Chooser;

    // The board may call back much later. The guard covers a frame torn down by then, and the
    // state check keeps the chooser from being built over a model that has been opened meanwhile.
    board_.prepareChooser(lifeScope_.guard([this] {
        if (state_ == State::Chooser) selectionScreen();
    }));
}

void ActivityFrame::setTutorialDone() { sound_->setTutorialDone(); }

SoundChannel& ActivityFrame::bgSoundChannel() { return sound_->channel; }

bool ActivityFrame::isMusic() const { return sound_->music; }

bool ActivityFrame::isTutorial() const { return sound_->tutorial; }

// ---------------------------------------------------------------- sound

void ActivityFrame::startMusicNow() { sound_->startMusicNow(); }

void ActivityFrame::fn_loopBg() { sound_->loop(); }

void ActivityFrame::play_bg_sound() { sound_->restartMusic(); }

void ActivityFrame::toggle_music() {
    sound_->toggleMusic();
    FrameChrome::showToggle(chrome_->music, sound_->music);
}

void ActivityFrame::toggle_sfx() {
    sound_->toggleSfx();
    FrameChrome::showToggle(chrome_->sfx, isSfx);
}

// No effect plays once the frame has torn down.
void ActivityFrame::playEffect(const std::string& file) {
    if (stage_) sound_->playEffect(file);
}

void ActivityFrame::playEffect(std::size_t index) {
    if (stage_) sound_->playEffect(index);
}

// ---------------------------------------------------------------- chooser

Container* ActivityFrame::chooserSheet() const { return chooser_->sheet(); }

void ActivityFrame::setChooserSheetHolder(Container* holder) { chooser_->setSheetHolder(holder); }

DisplayObject* ActivityFrame::modelButton(const std::string& chooserName) const { return chooser_->button(chooserName); }

bool ActivityFrame::isLocked(const std::string& chooserName) const { return locks_->isLocked(chooserName); }

// This and the two accessors below give null when the activity has no locks of that kind. The
// object pointed to stays inside locks_, so the pointer must not outlive the frame.
NameLocks* ActivityFrame::nameLocks() { return locks_->names ? &*locks_->names : nullptr; }

TwoListLocks* ActivityFrame::twoListLocks() { return locks_->twoLists ? &*locks_->twoLists : nullptr; }

IndexLocks* ActivityFrame::indexLocks() { return locks_->indices ? &*locks_->indices : nullptr; }

// Builds the chooser both at set-up and after Back. The order matters: the sheet is fitted, the
// locks learn their buttons before looks and locks are shown, and the buttons are placed before
// the scroll view opens. Without a sheet, the title strip and the home button still appear.
void ActivityFrame::selectionScreen() {
    if (!mainMc_ || !stage_) return;
    state_ = State::Chooser;
    stage_->dispatchEvent(StageEvents::ShowBannerAd);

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

const std::vector<std::string>& ActivityFrame::objArr() const { return chooser_->order; }

void ActivityFrame::setChooserOrder(std::vector<std::string> order) { chooser_->order = std::move(order); }

void ActivityFrame::scrollChooserToTop() { addScrollPos = {0, 0}; }

ScrollController* ActivityFrame::_scroll() const { return chooser_->scroll.get(); }

const Rect& ActivityFrame::containerViewPort() const { return chooser_->viewPort; }

void ActivityFrame::setScroll() {
    // When no scroll view opens, a loading screen stays up here; after Back, runBack takes it down
    // in any case.
    if (!chooser_->openScrollView()) return;
    if (settings_.waitInChooserView) removeLoadingScreen();
    stage_->dispatchEvent(StageEvents::ShowBannerAd);
}

void ActivityFrame::dropScroll() { chooser_->closeScrollView(); }

// Ends what belongs to the current opening while lifeScope_ goes on. It runs before the board is
// cleared or handed a model, so nothing left from the old model can act on the new one.
void ActivityFrame::leaveOpening() { openingScope_.clear(); }

// One handle stands for one timer, and the last request wins. If a 500 ms wait is restarted after
// 300 ms, its step runs once, at 800 ms.
void ActivityFrame::restart(ScopeHandle& timer, double ms, std::function<void()> step) {
    timer.cancel();
    timer = lifeScope_.after(ms, std::move(step));
}

void ActivityFrame::tapModel(std::string chooserName) {
    // A second tap while an opening is under way finds the state at Waiting or Playing and is
    // dropped.
    if (state_ != State::Chooser) return;
    levelnumber_ = chooserName;
    if (isLocked(chooserName)) {
        // Recorded before the event goes out, so that a reward arriving during the dispatch
        // already finds its model.
        locks_->await(chooserName);
        stage_->dispatchEvent(StageEvents::ShowRewardAd);
        // The child sees the tap was heard even when no advert comes: the lock wiggles.
        wiggleLock(chooserName);
        return;
    }
    // Choosing an unlocked model gives up the wait for a locked one; a reward that comes
    // afterwards is logged and changes nothing.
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
    // A button that is not a container, or has no such icon, simply does not wiggle.
    DisplayObject* lock = button && button->asContainer() ? button->asContainer()->findDescendant("rewardBtn") : nullptr;
    if (!lock) return;
    // An icon caught in the middle of its wiggle would stay tilted once its timer is cancelled, so
    // it is straightened first.
    if (DisplayObject* last = wiggling_.get()) last->setDrawnRotation(0);
    lockWiggle_.cancel();
    // Weak, because the chooser may drop the icon while the timer is still running; the callback
    // then cancels itself.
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
        // The swing narrows in a straight line: a quarter of the way through, it reaches at most
        // 0.75 of kLockWiggleDegrees. It tends to zero as t nears 1, so setting the rotation to 0
        // at the end makes no visible jump.
        icon->setDrawnRotation(kLockWiggleDegrees * std::sin(2 * M_PI * kLockWiggleTurns * t) * (1 - t));
    });
}

// ---------------------------------------------------------------- a model's life

void ActivityFrame::showPlayChrome() {
    chrome_->showPlay();
    showTitleStrip(true);
}

void ActivityFrame::hidePlayChrome() { chrome_->hidePlay(); }

// Records the model and the reason, then lets the board hold the opening or delay it; openNow does
// the actual change of view. It serves icon taps, rewarded unlocks, Replay, Next and Reset alike.
void ActivityFrame::openModel(std::string chooserName, OpenReason reason) {
    if (!mainMc_ || !stage_) return;
    levelnumber_ = chooserName;
    reason_ = reason;
    if (const char* text = reasonTextOf(reason)) reasonText_ = text;
    // A board that holds the opening takes it over from here: the state stays as it was, but the
    // model name and reason are already stored.
    if (board_.holdsOpening(chooserName, reason)) return;
    // No other tap opens anything while the board makes the model wait.
    state_ = State::Waiting;
    board_.beforeOpening(chooserName, reason,
                         lifeScope_.guard([this, chooserName, reason] { openNow(chooserName, reason); }));
}

void ActivityFrame::openNow(const std::string& chooserName, OpenReason reason) {
    if (!mainMc_ || !stage_) return;
    // Stored again, since levelnumber_ may have changed while the board kept the model waiting.
    levelnumber_ = chooserName;
    reason_ = reason;
    stage_->dispatchEvent(StageEvents::HideBannerAd);
    dropScroll();
    mainMc_->gotoAndStop(kPlayView);
    hideOverlay();
    showPlayChrome();
    // Must precede the board's openModel: modelCompleted and showResetCover are ignored in any
    // other state.
    state_ = State::Playing;
    // Cleared before the board opens the model, not after, or whatever the new opening attaches to
    // the scope would be lost at once.
    leaveOpening();
    board_.openModel(chooserName, reason);
}

// Enters the play view as openNow does, but with the play buttons hidden, no model handed to the
// board and no event to hide the banner.
void ActivityFrame::showPlayViewOnly() {
    if (!mainMc_) return;
    dropScroll();
    mainMc_->gotoAndStop(kPlayView);
    hideOverlay();
    hidePlayChrome();
    state_ = State::Playing;
    leaveOpening();
}

void ActivityFrame::reportOpened(const std::string& modelName) {
    // Kept for later use: keepPicture names the picture by it, and a rewarded unlock falls back on
    // it.
    lastOpenedName_ = modelName;
    // With a prefix set, each opening sends two reports, the second named by prefix and reason
    // text. Without one, an icon tap sends two and any other reason sends only the general one.
    if (!settings_.analytics.openedByClickingPrefix.empty()) {
        report(settings_.analytics.opened, modelName);
        report(settings_.analytics.openedByClickingPrefix + reasonText_, modelName);
        return;
    }
    if (reason_ == OpenReason::IconTap) report(settings_.analytics.openedByIconClick, modelName);
    report(settings_.analytics.opened, modelName);
}

void ActivityFrame::modelCompleted() {
    // A repeated call finds the state at Completed and does nothing, so one completion is reported
    // once.
    if (state_ != State::Playing) return;
    state_ = State::Completed;
    if (settings_.rateUsAtCompletion && stage_) stage_->dispatchEvent(StageEvents::RateUs);
    report(settings_.analytics.completed, board_.modelAnalyticsName());
    chrome_->hideForCompletion();
}

void ActivityFrame::hideOverlay() { overlay_->hide(); }

void ActivityFrame::victoryEnded() {
    // If Back was pressed during the celebration, the state has moved on and the overlay must not
    // appear over the chooser.
    if (state_ != State::Completed || !stage_) return;
    // The child's finished picture, as it stands before anything comes over it.
    keepPicture();
    if (!settings_.rateUsAtCompletion) stage_->dispatchEvent(StageEvents::RateUs);
    overlay_->show();
}

void ActivityFrame::keepPicture() {
    PictureShelf& shelf = services_.pictures();
    if (!shelf.enabled()) return;
    // The activity as the child knows it ("Kolam Art"): its analytics names begin with it
    // ("Kolam Art : Model Opened", "Dots Art - Model Opened").
    const std::string& opened = names().opened;
    // find gives npos for a missing separator, so the smaller position is the one present. In
    // "Kolam Art : Model Opened" that is 9, which leaves "Kolam Art"; with neither separator the
    // whole name is kept.
    std::string activity = opened.substr(0, std::min(opened.find(" : "), opened.find(" - ")));
    if (activity.empty()) activity = settings_.activityName;
    const std::string model = lastOpenedName_.empty() ? levelnumber_ : lastOpenedName_;
    shelf.keep(*stage_, PictureShelf::pictureName(activity, model));
}

void ActivityFrame::sendBucket() {
    auto label = completionBucket(settings_.bucketRule, settings_.bucketPercent, board_.bucketCounters());
    // The label is appended directly to the model's name, so any separator must be part of the
    // label. Without a label nothing is reported.
    if (label) report(settings_.analytics.percentageCompletion, board_.modelAnalyticsName() + *label);
}

void ActivityFrame::keepWork() {
    // A confirmed reset waiting to reopen its model has just cleared the model's work: what
    // the board still shows is not kept.
    // A finished model keeps what the overlay's Back keeps, not the work of an earlier visit
    // still in the file.
    if ((state_ == State::Playing || state_ == State::Completed) && !coverTimer_.pending()) board_.saveWhilePlaying();
}

void ActivityFrame::bt_back(BackFrom from) {
    // Back is accepted in every state but Chooser. It can therefore overtake a Replay or Next
    // still in its wait, whose timers are cancelled next.
    if (!mainMc_ || !stage_ || state_ == State::Chooser) return;
    cancelPendingSteps();
    removeLoadingScreen();
    overlay_->disarm();
    state_ = State::Waiting;
    // On this path there is no advert, no loading screen and no bucket report from here; the step
    // is called directly at the end, though its own extra wait still applies.
    const bool atOnce = from == BackFrom::Key && settings_.backKeyWithoutHandshake;
    if (!atOnce) {
        // The empty step puts the screen up early; the handshake that follows supplies the name of
        // the step to run.
        if (settings_.loadingScreenAtBack) addLoadingScreen({});
        runHandshake(settings_.back.name);
        if (!settings_.bucketInContinuation) sendBucket();
    }
    // The handshake above only sets waits going, so the board still holds its model here. Saving
    // has to come before clearBoard below.
    board_.saveProgress();
    leaveOpening();
    board_.stopBoardInput();
    hidePlayChrome();
    showTitleStrip(true);
    chrome_->showHome(FrameChrome::Raise::No);
    // These activities spend the wait in the chooser view. When only backInChooserView is set,
    // runBack clears the board a second time, so clearBoard must bear being called twice in a row.
    if (settings_.waitInChooserView || settings_.backInChooserView) {
        leaveOpening();
        board_.clearBoard();
        dropScroll();
        mainMc_->gotoAndStop(kChooserView);
    }
    // Comes last because runBack may run inside this call and set the state to Chooser; anything
    // placed after it would act on the chooser.
    if (atOnce) callStep(settings_.back.name);
}

void ActivityFrame::bt_replay() {
    if (!mainMc_ || !stage_) return;
    cancelPendingSteps();
    overlay_->disarm();
    state_ = State::Waiting;
    reason_ = OpenReason::Replay;
    // The shared continuation only opens levelnumber_, so the board is cleared and the reason text
    // set here, at the tap.
    if (settings_.waitInChooserView) {
        reasonText_ = reasonTextOf(OpenReason::Replay);
        leaveOpening();
        board_.clearBoard();
        mainMc_->gotoAndStop(kChooserView);
    }
    std::string name = board_.modelAnalyticsName();
    runHandshake(settings_.replay.name);
    if (settings_.replayReport == ReportTime::AtTap) report(settings_.analytics.replayed, name);
}

void ActivityFrame::bt_next() {
    if (!mainMc_ || !stage_) return;
    cancelPendingSteps();
    overlay_->disarm();
    state_ = State::Waiting;
    reason_ = OpenReason::Next;
    if (settings_.waitInChooserView) {
        reasonText_ = reasonTextOf(OpenReason::Next);
        levelnumber_ = nextModelName();
        leaveOpening();
        board_.clearBoard();
        mainMc_->gotoAndStop(kChooserView);
    }
    std::string name = board_.modelAnalyticsName();
    // BeforeHandshake sends the report ahead of the interstitial events, AtTap just after them.
    if (settings_.nextReport == ReportTime::BeforeHandshake) report(settings_.analytics.nextPressed, name);
    runHandshake(settings_.next.name);
    if (settings_.nextReport == ReportTime::AtTap) report(settings_.analytics.nextPressed, name);
}

// Turns the model's number into an index from zero, or -1 when it is out of range. With 10 models,
// 3 gives 2, while 0 and 11 both give -1.
int ActivityFrame::openModelIndex() const {
    const int k = levelNumber(levelnumber_);
    return k > 0 && k <= settings_.models ? k - 1 : -1;
}

std::string ActivityFrame::nextModelName() const { return nextModelAfter(levelnumber_); }

std::string ActivityFrame::nextModelAfter(const std::string& chooserName) const { return chooser_->nextAfter(chooserName); }

void ActivityFrame::runBack() {
    if (!mainMc_) return;
    if (!settings_.waitInChooserView) {
        if (settings_.bucketInContinuation) sendBucket();
        leaveOpening();
        board_.clearBoard();
        mainMc_->gotoAndStop(kChooserView);
    }
    selectionScreen();
    chrome_->hideToggles();
    // Taken down after the chooser has been rebuilt, so that the screen covers the change.
    removeLoadingScreen();
}

// Reopens whatever levelnumber_ names at this moment. Replay and Reset leave it alone; runNext has
// already moved it to the next model. The board is cleared first, and a positive passThroughView
// sends the clip through that view on its way back to the play view.
void ActivityFrame::reopenSame(OpenReason reason) {
    if (!mainMc_) return;
    leaveOpening();
    board_.clearBoard();
    if (settings_.passThroughView > 0) mainMc_->gotoAndStop(settings_.passThroughView);
    openModel(levelnumber_, reason);
}

void ActivityFrame::runReplay() {
    if (!mainMc_) return;
    if (settings_.waitInChooserView) {
        removeLoadingScreen();
        openModel(levelnumber_, reason_);
        return;
    }
    // The name is read while the board still holds the finished model; reopenSame clears it.
    if (settings_.replayReport == ReportTime::InContinuation) report(settings_.analytics.replayed, board_.modelAnalyticsName());
    hideOverlay();
    reopenSame(OpenReason::Replay);
    removeLoadingScreen();
}

void ActivityFrame::runNext() {
    if (!mainMc_) return;
    if (settings_.waitInChooserView) {
        // Replay and Next share this continuation here (one step name): the model and the
        // reason were both chosen at the tap.
        removeLoadingScreen();
        openModel(levelnumber_, reason_);
        return;
    }
    // Reported before the model changes, so that the report names the model being left.
    if (settings_.nextReport == ReportTime::InContinuation) report(settings_.analytics.nextPressed, board_.modelAnalyticsName());
    levelnumber_ = nextModelName();
    hideOverlay();
    reopenSame(OpenReason::Next);
    removeLoadingScreen();
}

// ---------------------------------------------------------------- reset

void ActivityFrame::showResetCover() {
    if (state_ != State::Playing || !stage_) return;
    chrome_->openCover();
}

void ActivityFrame::resetYes() {
    // Yes counts only while the cover is up and a model is being played.
    if (!chrome_->coverShown() || state_ != State::Playing) return;
    chrome_->hideCover();
    board_.resetProgress();
    if (settings_.resetRestartDelayMs > 0) {
        // The state remains Playing during this delay, and keepWork recognises the wait by this
        // timer. Back, Replay and Next cancel it, so the model is not reopened behind them.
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
    if (!locks_->awaited() || !stage_) {
        log::debug("frame: a reward came with no locked model waiting for it");
        return;
    }
    // Copied out before rewardCame runs, so the name no longer depends on what the locks are still
    // awaiting.
    std::string name = *locks_->awaited();
    // The model's own name where the board knows it before opening; else the name of the
    // model opened last; else its chooser name.
    std::string action = board_.analyticsNameOf(name).value_or(lastOpenedName_.empty() ? name : lastOpenedName_);
    auto unlocked = locks_->rewardCame();
    // A reward may leave the model locked for now; then nothing is redrawn, reported or opened.
    if (!unlocked) return;
    // Away from the chooser there is nothing to redraw: selectionScreen shows all looks and locks
    // afresh on the next visit.
    if (state_ == State::Chooser) {
        for (const auto& look : unlocked->newLooks) chooser_->showLookAndLock(look);
    }
    report(settings_.analytics.openedByRewardAd, action);
    // A reward that arrives after the child has left the chooser still unlocks, but does not pull
    // the child out of the open model.
    if (unlocked->opens && state_ == State::Chooser) openModel(name, OpenReason::RewardUnlock);
}

// ---------------------------------------------------------------- handshake, loading screen

void ActivityFrame::runHandshake(const std::string& continuation) {
    if (!stage_) return;
    stage_->dispatchEvent(StageEvents::ShowInterstitialAd);
    // Set before the second event, because the shell calls checkInter inside that dispatch and
    // checkInter reads this name.
    interFnToBeCalled = continuation;
    stage_->dispatchEvent(StageEvents::CheckForInterstitial);
}

void ActivityFrame::checkInter(bool interstitialLoaded) {
    if (!stage_) return;
    if (interstitialLoaded) {
        restart(tmr2, kInterstitialWaitMs, [this] { callStep(interFnToBeCalled); });
    } else {
        addLoadingScreen(interFnToBeCalled);
    }
}

void ActivityFrame::addLoadingScreen(const std::string& step) {
    if (!stage_) return;
    // Stored before the early returns below: a load still under way reads it when it finishes, so
    // a step named late is not lost.
    fnToBeCalled = step;
    // A screen already up (or on its way) for this wait stays: the step waits its time
    // from now (or from when the screen shows).
    if (loading_->up()) {
        if (!step.empty()) restart(tmr2, kLoadingScreenWaitMs, [this] { callFn(); });
        return;
    }
    if (loadingPending_) return;
    removeLoadingScreen();
    // Set after removeLoadingScreen, which clears the flag, and before load, whose completion
    // clears it again.
    loadingPending_ = true;
    loading_->load([this](std::shared_ptr<Package> package) { postloaderls(std::move(package)); });
}

// Finishes the load whether or not it gave a package, and only then starts the step's wait.
void ActivityFrame::postloaderls(std::shared_ptr<Package> package) {
    loadingPending_ = false;
    if (!stage_) return;
    if (package) {
        loading_->show(*stage_, std::move(package));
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

// Stops the extra wait, the handshake's wait and a delayed reset together, so the button pressed
// last decides what happens.
void ActivityFrame::cancelPendingSteps() {
    tmr.cancel();
    tmr2.cancel();
    coverTimer_.cancel();
}

void ActivityFrame::report(const std::string& eventName, const std::string& action) {
    if (!stage_) return;
    // Both fields are filled before the dispatch, during which the shell reads them through
    // flurryParent and flurryAction. They hold until the next report.
    flurryParent_ = eventName;
    flurryAction_ = action;
    stage_->dispatchEvent(StageEvents::FlurryEvent);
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
    // The buttons, board and overlay are taken down while the stage is still known. From here on,
    // effects, reports, handshakes and loading screens do nothing.
    stage_ = nullptr;
    mainMc_.reset();
    chooser_->tearDown();
    // Sound endings, load completions and handlers of drawn buttons that still live (the
    // shell drops the clip after this) do nothing from here on.
    lifeScope_.clear();
}

}  // namespace pintalo
