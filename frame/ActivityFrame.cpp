#include "frame/ActivityFrame.h"

#include "frame/FrameChrome.h"
#include "frame/FrameSound.h"
#include "frame/LoadingScreen.h"
#include "frame/StageEvents.h"
#include "frame/StageItems.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/Package.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/backend/Platform.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/ScrollController.h"

namespace pintalo {

namespace {

constexpr int kChooserView = 1;
constexpr int kPlayView = 2;
constexpr uint32_t kContainerColour = 0xEEEEEE;
constexpr double kInterstitialWaitMs = 1000;
constexpr double kLoadingScreenWaitMs = 500;

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// `_k` -> k, or -1.
int indexOfName(const std::string& name) {
    if (name.size() < 2 || name[0] != '_') return -1;
    int k = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || k > 100000) return -1;
        k = k * 10 + (name[i] - '0');
    }
    return k;
}

const char* reasonTextOf(OpenReason reason) {
    switch (reason) {
        case OpenReason::IconTap: return "Icon";
        case OpenReason::Replay: return "Replay Button";
        case OpenReason::Next: return "Next Button";
        default: return nullptr;  // carries over the reason last set
    }
}

}  // namespace

ActivityFrame::ActivityFrame(Platform& platform, FrameSettings settings, FrameBoard& board)
    : platform_(platform),
      settings_(std::move(settings)),
      board_(board),
      names_(AnalyticsNames::of(settings_.activityName)),
      sound_(std::make_unique<FrameSound>(platform_.sound(), settings_, life_.watch())),
      chrome_(std::make_unique<FrameChrome>(platform_.symbols(), settings_, screen_, life_.watch())),
      loading_(std::make_unique<LoadingScreen>(platform_.assets(), screen_, life_.watch())),
      bgSoundChannel(sound_->channel),
      _bt(chrome_->home),
      _backBtn(chrome_->back),
      musicBtn(chrome_->music),
      sfxBtn(chrome_->sfx),
      reset_btn(chrome_->reset),
      reset_cover(chrome_->cover),
      _loaderls(loading_->package),
      clipls(loading_->clip),
      isMusic(sound_->music),
      isSfx(sound_->sfx),
      isTutorial(sound_->tutorial),
      bgSound(sound_->musicFile) {
    _stage = &platform_.stage();
    displaySettings();

    auto afterWait = [this](double waitMs, void (ActivityFrame::*work)()) {
        return [this, waitMs, work] {
            if (waitMs > 0) tmr = platform_.scheduler().after(waitMs, [this, work] { (this->*work)(); });
            else (this->*work)();
        };
    };
    addStep(settings_.back.name, afterWait(settings_.back.extraWaitMs, &ActivityFrame::runBack));
    addStep(settings_.replay.name, afterWait(settings_.replay.extraWaitMs, &ActivityFrame::runReplay));
    addStep(settings_.next.name, afterWait(settings_.next.extraWaitMs, &ActivityFrame::runNext));

    chrome_->on_back = [this] { bt_back(); };
    chrome_->on_music = [this] { toggle_music(); };
    chrome_->on_sfx = [this] { toggle_sfx(); };
    chrome_->on_reset = [this] { showResetCover(); };
    chrome_->on_cover_yes = [this] { resetYes(); };
    chrome_->on_cover_no = [this] { resetNo(); };
}

ActivityFrame::~ActivityFrame() {
    life_.end();
    bgSoundChannel.stop();
    if (_scroll) _scroll->detach();
}

std::mt19937_64& ActivityFrame::randomEngine() const { return platform_.random(); }

// ---------------------------------------------------------------- screen

void ActivityFrame::displaySettings() {
    screen_ = ScreenMetrics::measure(platform_.device(), platform_.stage());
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

// ---------------------------------------------------------------- set-up

void ActivityFrame::setHome(Clip& clip, DisplayObject& homeButton) {
    _mainMc = clip.weakAs<Clip>();
    clip.gotoAndStop(kChooserView);

    if (auto* logo = clip.getChildByName("topLogo")) {
        scalingwidth(*logo, 1);
        placing(*logo, _width / 2, 0);
    } else {
        log::debug("frame: " + settings_.activityName + " has no topLogo");
    }

    chrome_->build(*_stage, clip, homeButton);
    store_ = &platform_.stores().open(settings_.storeName);
    sound_->setUp(*store_, platform_.random());
    FrameChrome::showToggle(musicBtn, isMusic);
    FrameChrome::showToggle(sfxBtn, isSfx);
    if (settings_.musicAtSetUp) startMusicNow();

    hidePlayChrome();

    setUpLocks();
    objArr = settings_.modelNames();
    if (settings_.order == ChooserOrder::Shuffled) ShuffleArray(objArr);
    addScrollPos = {0, 0};
    state_ = State::Chooser;

    board_.prepareChooser([this, life = life_.watch()] {
        if (!life.live()) return;
        if (state_ == State::Chooser) selectionScreen();
    });
}

void ActivityFrame::setTutorialDone() { sound_->setTutorialDone(); }

void ActivityFrame::setUpLocks() {
    switch (settings_.locks) {
        case LockScheme::None:
            break;
        case LockScheme::Names: {
            KeyValueStore* store = settings_.lockKey.empty() ? nullptr : store_;
            auto storage = store ? settings_.lockStorage : NameLocks::Storage::None;
            nameLocks_.emplace(store, settings_.lockKey, storage, levelNames(1, settings_.freeModels));
            break;
        }
        case LockScheme::TwoLists:
            twoListLocks_.emplace(*store_);
            break;  // its lists are made when the chooser's buttons are known
        case LockScheme::IndexThreshold:
            indexLocks_.emplace(*store_);
            break;
    }
}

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

void ActivityFrame::playEffect(const std::string& file) { sound_->playEffect(file); }

void ActivityFrame::playEffect(std::size_t index) { sound_->playEffect(index); }

// ---------------------------------------------------------------- chooser

Container* ActivityFrame::chooserSheet() const {
    if (!_mainMc) return nullptr;
    const char* name = settings_.chooser == ChooserKind::LevelButtons ? "buttons" : "allScroll";
    if (container) {
        if (auto* sheet = container->getChildByName(name)) return sheet->asContainer();
    }
    auto* sheet = _mainMc->getChildByName(name);
    return sheet ? sheet->asContainer() : nullptr;
}

DisplayObject* ActivityFrame::modelButton(const std::string& chooserName) const {
    Container* sheet = chooserSheet();
    return sheet ? sheet->getChildByName(chooserName) : nullptr;
}

std::vector<TwoListLocks::Button> ActivityFrame::indexButtons() const {
    std::vector<TwoListLocks::Button> buttons;
    for (const auto& name : objArr) {
        if (DisplayObject* b = modelButton(name)) buttons.push_back({name, indexOfName(name), b->alpha()});
    }
    return buttons;
}

bool ActivityFrame::isLocked(const std::string& chooserName) const {
    switch (settings_.locks) {
        case LockScheme::None: return false;
        case LockScheme::Names: return nameLocks_ && nameLocks_->isLocked(chooserName);
        case LockScheme::TwoLists: return twoListLocks_ && twoListLocks_->isLocked(chooserName);
        case LockScheme::IndexThreshold: {
            int k = indexOfName(chooserName);
            return indexLocks_ && k >= 0 && indexLocks_->isLocked(k);
        }
    }
    return false;
}

void ActivityFrame::setLookAndLock(const std::string& name) {
    auto* button = modelButton(name);
    if (!button) return;
    if (auto* clip = dynamic_cast<Clip*>(button)) {
        if (auto look = board_.completedLook(name)) clip->gotoAndStop(*look ? 1 : 2);
        else if (settings_.chooser == ChooserKind::IndexButtons) clip->gotoAndStop(1);
    }
    if (settings_.locks == LockScheme::None) return;
    if (auto* c = button->asContainer()) {
        if (auto* lock = c->getChildByName("rewardBtn")) lock->setVisible(isLocked(name));
    }
}

void ActivityFrame::selectionScreen() {
    if (!_mainMc || !_stage) return;
    state_ = State::Chooser;
    _stage->dispatchEvent(StageEvents::ShowBannerAd);

    if (auto* bg = _mainMc->getChildByName("bg")) {
        scalingwidth(*bg, 1.01);
        centreOnScreen(*bg, screen_);
    }
    Container* sheet = chooserSheet();
    if (!sheet) {
        log::debug("frame: " + settings_.activityName + " has no chooser sheet");
    } else {
        scalingwidth(*sheet, 1);
        placing(*sheet, 0, 0);
        if (twoListLocks_) {
            if (!twoListsSetUp_) twoListLocks_->setUp(indexButtons());
            else twoListLocks_->refresh(indexButtons());
            twoListsSetUp_ = true;
        }
        for (const auto& name : objArr) setLookAndLock(name);
        placingObjects();
        setScroll();
        wireSheet(*sheet);
    }
    if (auto* logo = _mainMc->getChildByName("topLogo")) logo->setVisible(true);
    chrome_->showHome(FrameChrome::Raise::OnTop);
}

void ActivityFrame::placingObjects() {
    std::vector<DisplayObject*> buttons;
    for (const auto& name : objArr) {
        if (DisplayObject* b = modelButton(name)) buttons.push_back(b);
    }
    if (buttons.empty()) return;
    double w0 = buttons.front()->width();
    std::vector<double> ys(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        DisplayObject& b = *buttons[i];
        double w = b.width(), h = b.height();
        double middle = settings_.chooser == ChooserKind::IndexButtons ? w0 : w;
        double x = i % 2 == 0 ? w / 2 + w / 10 : w / 2 + middle + w / 5;
        ys[i] = i < 2 ? h / 2 + w / 10 : ys[i - 2] + h + w / 10;
        placing(b, x, ys[i]);
    }
}

void ActivityFrame::setScroll() {
    Container* sheet = chooserSheet();
    if (!sheet || !_mainMc || !_stage) return;
    dropScroll();
    double logoHeight = 0;
    if (auto* logo = _mainMc->getChildByName("topLogo")) logoHeight = logo->height();

    auto box = std::make_unique<Container>();
    box->setName("container");
    auto& fill = box->add<Shape>();
    double alpha = settings_.containerFill == ContainerFill::Opaque ? 1.0 : 0.0;
    fill.graphics().beginFill(Color::fromRgb(kContainerColour, alpha));
    fill.graphics().drawRect(0, 0, _width, 0.9 * _height);
    fill.graphics().endFill();
    fill.setMouseEnabled(false);
    box->setPosition(0, logoHeight);
    container = box->weakAs<Container>();
    Container& parent = settings_.containerParent == ContainerParent::Stage ? static_cast<Container&>(*_stage)
                                                                            : static_cast<Container&>(*_mainMc);
    parent.addChild(std::move(box));
    container->addChild(*sheet);
    placing(*sheet, 0, 0);

    containerViewPort = {0, 0, _width, 0.9 * _height - logoHeight};
    _scroll = std::make_unique<ScrollController>(platform_.input(), platform_.scheduler(), ScrollAxis::Vertical);
    _scroll->attach(*sheet, *container, containerViewPort);
    _scroll->scrollTo(addScrollPos);

    if (settings_.waitInChooserView) removeLoadingScreen();
    _stage->dispatchEvent(StageEvents::ShowBannerAd);
}

void ActivityFrame::dropScroll() {
    if (_scroll) {
        addScrollPos = _scroll->scrollPosition();
        _scroll->detach();
        _scroll.reset();
    }
    if (container) {
        removeFromParent(container.get());
        container.reset();
    }
}

void ActivityFrame::wireSheet(Container& sheet) {
    FrameLife::Watch life = life_.watch();
    if (settings_.chooser == ChooserKind::IndexButtons) {
        // One handler per button; a button keeps its handler while it lives.
        std::erase_if(wiredButtons_, [](const WeakHandle<DisplayObject>& h) { return !h; });
        for (const auto& name : objArr) {
            DisplayObject* button = sheet.getChildByName(name);
            if (!button) continue;
            bool wired = std::any_of(wiredButtons_.begin(), wiredButtons_.end(),
                                     [button](const WeakHandle<DisplayObject>& h) { return h.refersTo(button); });
            if (wired) continue;
            wiredButtons_.push_back(button->weak());
            button->addEventListener(PointerEvents::Tap, [this, life, name](Event&) {
                if (life.live()) tapModel(name);
            });
        }
        return;
    }
    if (wiredSheet_.refersTo(&sheet)) return;
    wiredSheet_ = sheet.weakAs<Container>();
    sheet.addEventListener(PointerEvents::Tap, [this, life, sheetHandle = sheet.weakAs<Container>()](Event& e) {
        if (!life.live() || !sheetHandle) return;
        Container* sheetNow = sheetHandle.get();
        // The tapped drawing is the button itself, its lock icon, or (where the activity
        // says so) its thumbnail; any other named drawing on the sheet is no model.
        DisplayObject* tapped = nullptr;
        for (DisplayObject* o = e.target.get(); o && o != sheetNow; o = o->parent()) {
            if (o->parent() == sheetNow) {
                if (!startsWith(o->name(), "level")) return;
                if (tapped && !tapped->name().empty() && tapped->name() != "rewardBtn" &&
                    !(settings_.thumbCountsAsButton && tapped->name() == "thumb"))
                    return;
                tapModel(o->name());
                return;
            }
            tapped = o;
        }
    });
}

void ActivityFrame::tapModel(std::string chooserName) {
    if (state_ != State::Chooser) return;
    levelnumber = chooserName;
    if (isLocked(chooserName)) {
        pendingUnlock_ = chooserName;
        if (twoListLocks_) twoListLocks_->setPending(chooserName);
        _stage->dispatchEvent(StageEvents::ShowRewardAd);
        return;
    }
    pendingUnlock_.reset();
    openModel(chooserName, OpenReason::IconTap);
}

// ---------------------------------------------------------------- a model's life

void ActivityFrame::showPlayChrome() {
    chrome_->showPlay();
    if (auto* logo = _mainMc ? _mainMc->getChildByName("topLogo") : nullptr) logo->setVisible(true);
}

void ActivityFrame::hidePlayChrome() { chrome_->hidePlay(); }

void ActivityFrame::openModel(std::string chooserName, OpenReason reason) {
    if (!_mainMc || !_stage) return;
    levelnumber = chooserName;
    reason_ = reason;
    if (const char* text = reasonTextOf(reason)) reasonText_ = text;
    _stage->dispatchEvent(StageEvents::HideBannerAd);
    dropScroll();
    _mainMc->gotoAndStop(kPlayView);
    hideOverlay();
    showPlayChrome();
    state_ = State::Playing;
    board_.openModel(chooserName, reason);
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
    report(names_.completed, board_.modelAnalyticsName());
    chrome_->hideForCompletion();
}

DisplayObject* ActivityFrame::overlay() const {
    if (!_mainMc) return nullptr;
    if (auto* o = _mainMc->getChildByName("overlay")) return o;
    return _mainMc->findDescendant("overlay");
}

void ActivityFrame::hideOverlay() {
    overlayArmed_ = false;
    if (auto* o = overlay()) o->setVisible(false);
}

void ActivityFrame::victoryEnded() {
    if (state_ != State::Completed || !_stage) return;
    _stage->dispatchEvent(StageEvents::RateUs);
    DisplayObject* o = overlay();
    if (!o) {
        log::debug("frame: " + settings_.activityName + " has no overlay");
        return;
    }
    o->setVisible(true);
    wireOverlay();
    overlayArmed_ = true;
}

void ActivityFrame::wireOverlay() {
    DisplayObject* o = overlay();
    if (!o || wiredOverlay_.refersTo(o)) return;
    wiredOverlay_ = o->weak();
    overlayButton(settings_.overlayBackName.c_str(), &ActivityFrame::bt_back);
    overlayButton("replayBtn", &ActivityFrame::bt_replay);
    overlayButton("nextBtn", &ActivityFrame::bt_next);
}

void ActivityFrame::overlayButton(const char* name, void (ActivityFrame::*action)()) {
    auto* o = overlay() ? overlay()->asContainer() : nullptr;
    DisplayObject* button = o ? o->findDescendant(name) : nullptr;
    if (!button) {
        log::debug(std::string("frame: the overlay has no ") + name);
        return;
    }
    // Armed while the overlay is up: one tap acts once, and a second tap while the first
    // one's continuation waits does nothing.
    button->addEventListener(PointerEvents::Tap, [this, life = life_.watch(), action](Event&) {
        if (!life.live() || !overlayArmed_) return;
        overlayArmed_ = false;
        (this->*action)();
    });
}

void ActivityFrame::sendBucket() {
    auto label = completionBucket(settings_.bucketRule, settings_.bucketPercent, board_.bucketCounters());
    if (label) report(names_.percentageCompletion, board_.modelAnalyticsName() + *label);
}

void ActivityFrame::bt_back() {
    if (!_mainMc || !_stage || state_ == State::Chooser) return;
    cancelPendingSteps();
    removeLoadingScreen();
    overlayArmed_ = false;
    state_ = State::Waiting;
    runHandshake(settings_.back.name);
    if (!settings_.bucketInContinuation) sendBucket();
    board_.saveProgress();
    board_.stopBoardInput();
    hidePlayChrome();
    if (auto* logo = _mainMc->getChildByName("topLogo")) logo->setVisible(true);
    chrome_->showHome(FrameChrome::Raise::No);
    if (settings_.waitInChooserView) {
        board_.clearBoard();
        dropScroll();
        _mainMc->gotoAndStop(kChooserView);
    }
}

void ActivityFrame::bt_replay() {
    if (!_mainMc || !_stage) return;
    cancelPendingSteps();
    overlayArmed_ = false;
    state_ = State::Waiting;
    reason_ = OpenReason::Replay;
    if (settings_.waitInChooserView) {
        reasonText_ = reasonTextOf(OpenReason::Replay);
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
    overlayArmed_ = false;
    state_ = State::Waiting;
    reason_ = OpenReason::Next;
    if (settings_.waitInChooserView) {
        reasonText_ = reasonTextOf(OpenReason::Next);
        levelnumber = nextModelName();
        board_.clearBoard();
        _mainMc->gotoAndStop(kChooserView);
    }
    std::string name = board_.modelAnalyticsName();
    runHandshake(settings_.next.name);
    if (settings_.nextReport == ReportTime::AtTap) report(names_.nextPressed, name);
}

std::string ActivityFrame::nextModelName() const {
    if (objArr.empty()) return levelnumber;
    auto at = std::find(objArr.begin(), objArr.end(), levelnumber);
    std::size_t n = objArr.size();
    std::size_t from = at == objArr.end() ? n - 1 : static_cast<std::size_t>(at - objArr.begin());
    for (std::size_t step = 1; step <= n; ++step) {
        const std::string& candidate = objArr[(from + step) % n];
        if (!isLocked(candidate)) return candidate;
    }
    return levelnumber;
}

void ActivityFrame::runBack() {
    if (!_mainMc) return;
    if (!settings_.waitInChooserView) {
        if (settings_.bucketInContinuation) sendBucket();
        board_.clearBoard();
        _mainMc->gotoAndStop(kChooserView);
    }
    selectionScreen();
    chrome_->hideToggles();
    removeLoadingScreen();
}

void ActivityFrame::reopenSame(OpenReason reason) {
    if (!_mainMc) return;
    board_.clearBoard();
    if (settings_.passThroughView > 0) _mainMc->gotoAndStop(settings_.passThroughView);
    openModel(levelnumber, reason);
}

void ActivityFrame::runReplay() {
    if (!_mainMc) return;
    if (settings_.waitInChooserView) {
        removeLoadingScreen();
        openModel(levelnumber, OpenReason::Replay);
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
        removeLoadingScreen();
        openModel(levelnumber, OpenReason::Next);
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
        coverTimer_ = platform_.scheduler().after(settings_.resetRestartDelayMs, [this] {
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
    if (!pendingUnlock_ || !_stage) {
        log::debug("frame: a reward came with no locked model waiting for it");
        return;
    }
    std::string name = *pendingUnlock_;
    pendingUnlock_.reset();
    // The model's own name where the board knows it before opening; else the name of the
    // model opened last; else its chooser name.
    std::string action = board_.analyticsNameOf(name).value_or(lastOpenedName_.empty() ? name : lastOpenedName_);
    bool opens = true;
    switch (settings_.locks) {
        case LockScheme::None:
            return;
        case LockScheme::Names:
            nameLocks_->unlock(name);
            break;
        case LockScheme::TwoLists:
            if (!twoListLocks_->unlockPending()) return;
            opens = false;
            break;
        case LockScheme::IndexThreshold:
            indexLocks_->unlock(indexOfName(name));
            break;
    }
    if (state_ == State::Chooser) {
        if (settings_.locks == LockScheme::TwoLists) {
            for (const auto& unlocked : twoListLocks_->nonAlphaArr()) setLookAndLock(unlocked);
        } else {
            setLookAndLock(name);
        }
    }
    report(names_.openedByRewardAd, action);
    if (opens && state_ == State::Chooser) openModel(name, OpenReason::RewardUnlock);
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
        tmr2 = platform_.scheduler().after(kInterstitialWaitMs, [this] { callStep(interFnToBeCalled); });
    } else {
        addLoadingScreen(interFnToBeCalled);
    }
}

void ActivityFrame::addLoadingScreen(const std::string& step) {
    if (!_stage) return;
    removeLoadingScreen();
    fnToBeCalled = step;
    loading_->load([this](std::shared_ptr<Package> package) { postloaderls(std::move(package)); });
}

void ActivityFrame::postloaderls(std::shared_ptr<Package> package) {
    if (!_stage) return;
    if (package) {
        loading_->show(*_stage, std::move(package));
    } else {
        // Without its loading screen the step still runs, so the child is never stuck.
        log::debug("frame: the loading screen could not be loaded; " + fnToBeCalled + " runs all the same");
    }
    tmr2 = platform_.scheduler().after(kLoadingScreenWaitMs, [this] { callFn(); });
}

void ActivityFrame::callFn() { callStep(fnToBeCalled); }

void ActivityFrame::removeLoadingScreen() { loading_->remove(); }

bool ActivityFrame::loadingScreenUp() const { return loading_->up(); }

// ---------------------------------------------------------------- steps, analytics, teardown

void ActivityFrame::addStep(const std::string& name, std::function<void()> step) {
    if (name.empty()) return;
    steps_[name] = std::move(step);
}

void ActivityFrame::callStep(const std::string& name) {
    auto it = steps_.find(name);
    if (it == steps_.end() || !it->second) {
        log::debug("frame: " + settings_.activityName + " has no step named \"" + name + "\"");
        return;
    }
    auto step = it->second;  // a step may replace itself while it runs
    step();
}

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
    platform_.sound().stopAll();
    dropScroll();
    chrome_->remove();
    board_.tearDown();
    overlayArmed_ = false;
    _stage = nullptr;
    _mainMc.reset();
    // Sound endings, load completions and handlers of drawn buttons that still live (the
    // shell drops the clip after this) do nothing from here on.
    life_.end();
}

}  // namespace pintalo
