/*
 * Runs one dot picture from opening to completion. The model file is read first and the save file
 * after it; buildModel then runs from openModel if both are known by then, or from
 * processSaveStateXML while the phase is still Opening. A tap reaches mcDown, which asks rules_
 * whether the dot may be joined, has view_ draw the line and, on the last one, hands over to
 * joinDotComplete. phase_ is the shared gate: taps, pans and progress saves count only in Opening
 * and Playing. rules_, view_, reach_ and zoom_ belong to one opening and are replaced by the next.
 */
#include "activities/connect_the_dots/ConnectTheDots.h"

#include "activities/connect_the_dots/ConnectTheDotsSettings.h"
#include "activities/connect_the_dots/ConnectSolver.h"
#include "frame/StageItems.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

using namespace connect;

ConnectTheDots::ConnectTheDots(const ActivityServices& services)
    : services_(services), frame_(services, connect::settings(), *this), save_(services.files()) {
    // The model file is read once, as the activity starts; the save file once it has come.
    frame_.scope().read(services_.files(), Root::Install, ConnectModelFile::kPath,
                        [this](ReadResult result) { processXML(std::move(result)); });
    // Presses anywhere may start a pan, for as long as the activity lives.
    frame_.scope().listen(services_.stage(), PointerEvents::Press, [this](Event& e) { pan(e); });
    // Listening on the stage rather than the board lets a finger lifted anywhere end the pan.
    frame_.scope().listen(services_.stage(), PointerEvents::Release, [this](Event&) { panstop(); });
}

ConnectTheDots::~ConnectTheDots() { tearDown(); }

void ConnectTheDots::setHome(Clip& clip, DisplayObject& homeButton) {
    // The pinch follows two individual touch points.
    services_.input().setTouchMode(TouchMode::TouchPoint);
    frame_.setHome(clip, homeButton);
}

// Looked up by name on each call instead of being kept, and null while there is no play view or no
// such child, so callers test the result.
Container* ConnectTheDots::board() const {
    Clip* c = clip();
    return c ? c->childAs<Container>("board") : nullptr;
}

Clip* ConnectTheDots::tutorial() const {
    Clip* c = clip();
    return c ? c->childAs<Clip>("tutorial") : nullptr;
}

DisplayObject* ConnectTheDots::part(const char* name) const {
    Clip* c = clip();
    return c ? c->getChildByName(name) : nullptr;
}

// ---------------------------------------------------------------- the two files

void ConnectTheDots::processXML(ReadResult result) {
    if (!result.ok) {
        log::debug("onError : " + result.error);
    } else {
        myXML_ = ConnectModelFile::parse(result.text());
        if (!myXML_.ok()) log::debug("onError : " + std::string(ConnectModelFile::kPath) + ": " + myXML_.error());
    }
    // Set after a failed read or parse too: the opening then goes on with an empty model instead
    // of waiting for good.
    modelFileRead_ = true;
    // The save file is asked for only here, so once it is loaded the model file has been dealt
    // with as well.
    save_.load(frame_.scope(), [this] { processSaveStateXML(); });
}

void ConnectTheDots::processSaveStateXML() {
    // A model opened before both files were known is built now.
    if (buildPending_ && phase_ == Phase::Opening) buildModel();
}

// ---------------------------------------------------------------- opening

bool ConnectTheDots::holdsOpening(const std::string&, OpenReason reason) {
    if (reason != OpenReason::IconTap || !frame_.isTutorial()) return false;
    // The very first opening ever shows the tutorial first, over the play view; the flag is
    // stored at once, so leaving the tutorial in any way never brings it back.
    frame_.showPlayViewOnly();
    frame_.setTutorialDone();
    // Must come before showTutorial: with no tutorial clip that calls complTutorial at once, which
    // returns without opening anything unless the phase is Tutorial.
    phase_ = Phase::Tutorial;
    showTutorial();
    return true;
}

void ConnectTheDots::openModel(const std::string&, OpenReason) {
    frame_.removeLoadingScreen();
    highlightBlink_ = true;
    Container* b = board();
    if (!b) {
        log::debug("ConnectTheDots: the play view has no board");
        return;
    }
    zoom_ = std::make_unique<ConnectZoomPan>(services_.input(), *b, frame_.screen());
    // A touch ends the opening zoom, so the tween and the finger do not both move the board.
    zoom_->onTouched = [this] { stopOpeningZoom(); };
    zoom_->attachPinch();
    if (view_) view_->clear();
    // reach_ goes before the view and the rules because its callback reads both.
    reach_.reset();
    view_.reset();
    rules_.reset();
    while (b->numChildren() > 1) b->removeChildAt(b->numChildren() - 1);
    fitPlayView();
    phase_ = Phase::Opening;
    buildPending_ = true;
    if (modelFileRead_ && save_.loaded()) buildModel();
}

void ConnectTheDots::fitPlayView() {
    const ScreenMetrics& screen = frame_.screen();
    if (DisplayObject* overlay = part("overlay")) {
        frame_.scalingheight(*overlay, kOverlayHeight);
        centreOnScreen(*overlay, screen);
        overlay->setVisible(false);
    }
    if (auto* victory = dynamic_cast<Clip*>(part("victoryAnimation"))) {
        frame_.scalingwidth(*victory, kVictoryWidth);
        victory->gotoAndStop(1);
        centreOnScreen(*victory, screen);
        victory->setVisible(false);
    }
    if (DisplayObject* bg = part("bg")) {
        frame_.scalingwidth(*bg, kBackgroundWidth);
        centreOnScreen(*bg, screen);
    }
    if (Container* b = board()) {
        frame_.scalingwidth(*b, kBoardWidth);
        centreOnScreen(*b, screen);
        // Taken after the fit and before buildModel enlarges the board, so these hold the
        // whole-picture scale. startMove begins its zoom from it and joinDotComplete returns to
        // it.
        finalScalX_ = b->scaleX();
        finalScalY_ = b->scaleY();
    }
}

void ConnectTheDots::buildModel() {
    buildPending_ = false;
    Container* b = board();
    if (!b) return;
    const DotModel* model = myXML_.model(frame_.levelnumber());
    // An unknown picture gets this empty model, so the steps below have something to read and
    // simply find no parts.
    static const DotModel none;
    if (!model) {
        // Logged only when the file itself parsed; a parse error was already logged by processXML.
        if (myXML_.ok()) log::debug("ConnectTheDots: the model file has no " + frame_.levelnumber());
        model = &none;
    }
    levelname_ = model->name;
    backgroundnum_ = model->background;
    offsetComplete_ = model->offset;
    frame_.reportOpened(levelname_);
    if (auto* bg = dynamic_cast<Clip*>(part("bg"))) bg->gotoAndStop(backgroundnum_);

    // The enlargement comes before the dot's screen position is measured below. Measured at the
    // smaller scale, offsetPt_ would be wrong for the centring in startMove.
    b->setScale(b->scaleX() * kOpeningZoom, b->scaleY() * kOpeningZoom);
    view_ = std::make_unique<ConnectBoardView>(services_.symbols(), *b);
    view_->build(model->parts);
    std::vector<int> sizes;
    // Sizes come from the dots the view built, not from the model, so rule indexes and dot(r, x)
    // cover the same range.
    for (int r = 0; r < view_->parts(); ++r) sizes.push_back(view_->dots(r));
    rules_ = std::make_unique<ConnectRules>(sizes);
    // A picture with no saved entry passes an empty list, which restore reads as 0 lines for each
    // part.
    const bool complete = rules_->restore(save_.levels().partsOf(frame_.levelnumber()).value_or(std::vector<int>{}));
    restoredLines_ = rules_->joinedLines();
    const auto first = view_->showRestored(*rules_);

    // Every dot still to join takes its tap.
    for (int r = 0; r < rules_->parts(); ++r) {
        // Starts at the first unreached dot: 4 saved lines mean dots 0 to 4 are reached, so
        // listening begins at dot 5. Later dots listen from the start too, and mcDown turns them
        // away until their turn, so no listener has to be added after a join.
        for (int x = static_cast<int>(rules_->reached(r).size()); x < rules_->size(r); ++x) {
            if (Clip* d = view_->dot(r, x))
                frame_.openingScope().listen(*d, PointerEvents::Tap, [this, r, x](Event&) { mcDown(r, x); });
        }
    }
    auto onPaper = [this](const DisplayObject& o) {
        Container* b = board();
        return &o == &services_.stage() || (b && ConnectZoomPan::onPaper(&o) && b->contains(o));
    };
    // Worked out afresh on each call, so it follows the joins and is empty outside play.
    reach_ = std::make_unique<PressReach>(services_.input(), onPaper, [this]() -> std::vector<DisplayObject*> {
        std::vector<DisplayObject*> next;
        if (!rules_ || !view_ || (phase_ != Phase::Opening && phase_ != Phase::Playing)) return next;
        for (int r = 0; r < rules_->parts(); ++r) {
            // The count of reached dots is also the index of the next one: with 0, 1 and 2 reached
            // it is 3. In a finished part it equals the size, and the part offers nothing.
            const int x = static_cast<int>(rules_->reached(r).size());
            if (x < rules_->size(r))
                if (Clip* d = view_->dot(r, x)) next.push_back(d);
        }
        return next;
    });
    const ScreenMetrics& screen = frame_.screen();
    // The screen's middle is the fallback; with no current dot startMove then shifts the board by
    // zero.
    offsetPt_ = {screen.width / 2, screen.height / 2};
    if (first) {
        if (Clip* d = view_->dot(first->first, first->second)) offsetPt_ = d->localToGlobal({0, 0});
        highlightBlink_ = false;
    }
    if (complete) {
        // Every part saved at its last dot: the picture is done as it opens.
        joinDotComplete();
        return;
    }
    startMove();
}

// The board moves so that the first current dot is at the middle of the screen, and zooms
// there from the overview.
void ConnectTheDots::startMove() {
    Container* b = board();
    if (!b) return;
    const ScreenMetrics& screen = frame_.screen();
    // Shifts the board by the dot's distance from the middle. On a screen 1000 wide, a dot at 700
    // moves the board by 500 - 700 = -200 and lands at 500. This is the end state of the zoom, so
    // it has to be set before tweenFrom.
    b->setPosition(b->x() + screen.width / 2 - offsetPt_.x, b->y() + screen.height / 2 - offsetPt_.y);
    TweenProps overview;
    overview.x = screen.width / 2;
    overview.y = screen.height / 2;
    overview.scaleX = finalScalX_;
    overview.scaleY = finalScalY_;
    openingZoom_ = frame_.openingScope().tweenFrom(*b, kOpeningMs, overview, Ease::QuadOut, [this] {
        // The check keeps a late end of the zoom from overwriting a phase set meanwhile.
        if (phase_ == Phase::Opening) phase_ = Phase::Playing;
    });
}

// ---------------------------------------------------------------- joining

void ConnectTheDots::mcDown(int r, int x) {
    // Opening counts as play, so a dot can be joined while the board is still zooming in.
    if (!rules_ || !view_ || (phase_ != Phase::Opening && phase_ != Phase::Playing)) return;
    const ConnectRules::Join join = rules_->join(r, x);
    if (!join.accepted) return;  // out of order: nothing at all happens
    view_->showJoin(r, x, join);
    if (join.modelDone) joinDotComplete();
}

// ---------------------------------------------------------------- completion

void ConnectTheDots::joinDotComplete() {
    // Set before anything else so that saveProgress returns early from here on; otherwise it could
    // replace the zeros saved below with the full line counts.
    phase_ = Phase::Flight;
    frame_.modelCompleted();  // "RateUs", the report, the play chrome and the cover hidden
    // Every part starts again from dot 1 the next time the picture opens.
    if (rules_) save_.save(frame_.levelnumber(), std::vector<int>(rules_->parts(), 0));
    frame_.showTitleStrip(false);
    // The opening zoom drives the same position and scale as the flight below, so it has to end
    // first.
    stopOpeningZoom();
    phase_ = Phase::Flight;
    if (zoom_) {
        zoom_->stopPan();
        zoom_->detachPinch();
    }
    Container* b = board();
    if (!b) return;
    const ScreenMetrics& screen = frame_.screen();
    TweenProps home;
    // offsetComplete_ is a fraction of the screen width: 0.1 on a screen 1000 wide puts the board
    // at 500 - 100 = 400.
    home.x = screen.width / 2 - offsetComplete_ * screen.width;
    home.y = screen.height / 2;
    home.scaleX = finalScalX_;
    home.scaleY = finalScalY_;
    frame_.openingScope().tween(*b, kFlightMs, home, Ease::QuadOut, [this] {
        phase_ = Phase::Overlay;
        frame_.victoryEnded();
        if (auto* victory = dynamic_cast<Clip*>(part("victoryAnimation"))) {
            victory->setVisible(true);
            // Attached before playback starts, so the last view cannot pass unheard.
            frame_.openingScope().listen(*victory, Clip::LastViewEvent, [this](Event&) { lastFrameReached(); });
            victory->gotoAndPlay(1);
        }
    });
}

void ConnectTheDots::lastFrameReached() {
    // Views count from 1, so numViews() is the last one, and the animation rests there.
    if (auto* victory = dynamic_cast<Clip*>(part("victoryAnimation"))) victory->gotoAndStop(victory->numViews());
}

// ---------------------------------------------------------------- tutorial

void ConnectTheDots::showTutorial() {
    tutorialTappable_ = false;
    Clip* t = tutorial();
    if (!t) {
        log::debug("ConnectTheDots: the play view has no tutorial; the picture opens at once");
        complTutorial();
        return;
    }
    t->gotoAndStop(1);
    t->setVisible(true);
    frame_.scalingwidth(*t, kTutorialWidth);
    centreOnScreen(*t, frame_.screen());
    frame_.openingScope().listen(*t, Clip::LastViewEvent, [this](Event&) { tutorialComplete(); });
    t->gotoAndPlay(1);
}

void ConnectTheDots::tutorialComplete() {
    Clip* t = tutorial();
    if (!t || phase_ != Phase::Tutorial) return;
    t->stop();
    if (auto* ok = dynamic_cast<Clip*>(t->findDescendant("okbtn2"))) ok->gotoAndStop(ok->numViews());
    // Tappable only now that the clip has played through; the solver waits for this flag before it
    // taps.
    tutorialTappable_ = true;
    frame_.openingScope().listen(*t, PointerEvents::Tap, [this](Event&) { complTutorial(); });
}

void ConnectTheDots::complTutorial() {
    // Hiding the tutorial and opening the picture happen once: the phase leaves Tutorial below, so
    // a second tap ends here.
    if (phase_ != Phase::Tutorial) return;
    tutorialTappable_ = false;
    if (Clip* t = tutorial()) t->setVisible(false);
    phase_ = Phase::None;
    frame_.openModel(frame_.levelnumber(), OpenReason::IconTap);
}

// ---------------------------------------------------------------- panning and zoom

void ConnectTheDots::pan(Event& press) {
    if (!zoom_ || (phase_ != Phase::Opening && phase_ != Phase::Playing)) return;
    zoom_->press(press.target.get());
}

void ConnectTheDots::panstop() {
    // Not tied to the phase, unlike pan: a pan begun in play must still end if the phase changed
    // under the finger.
    if (zoom_) zoom_->release();
}

// A finger on the board stops the opening zoom where it is.
void ConnectTheDots::stopOpeningZoom() {
    openingZoom_.cancel();
    // Only Opening moves on to Playing, so the call from joinDotComplete leaves Flight as it is.
    if (phase_ == Phase::Opening) phase_ = Phase::Playing;
}

// ---------------------------------------------------------------- leaving

BucketInput ConnectTheDots::bucketCounters() const {
    BucketInput in;
    if (rules_) {
        in.done = rules_->linesJoined();
        in.total = rules_->totalLines();
    }
    return in;
}

// A save writes the whole file from memory. Before loading is done that memory is empty, and
// writing it would wipe the progress of the other pictures.
void ConnectTheDots::saveProgress() {
    // While the child plays: the lines joined. A completed picture saved its zeros already,
    // and the tutorial and a model still being read have nothing to save.
    if (!rules_ || !save_.loaded() || rules_->totalLines() == 0) return;
    // stopBoardInput sets the phase to None, so progress has to be saved before it or clearBoard
    // runs; afterwards this returns without writing.
    if (phase_ != Phase::Opening && phase_ != Phase::Playing) return;
    save_.save(frame_.levelnumber(), rules_->joinedLines());
}

void ConnectTheDots::resetProgress() {
    if (!rules_ || !save_.loaded()) return;
    // Changes the saved entry only; rules_ and view_ keep the lines they have.
    save_.save(frame_.levelnumber(), std::vector<int>(rules_->parts(), 0));
}

// Halts movement and input but keeps the view and the rules, so the board stays as drawn and
// bucketCounters still has its numbers. clearBoard and tearDown build on it.
void ConnectTheDots::stopBoardInput() {
    openingZoom_.cancel();
    if (zoom_) {
        zoom_->stopPan();
        zoom_->detachPinch();
    }
    phase_ = Phase::None;
}

void ConnectTheDots::clearBoard() {
    stopBoardInput();
    if (view_) view_->clear();
    reach_.reset();
    view_.reset();
    rules_.reset();
    zoom_.reset();
    buildPending_ = false;
    tutorialTappable_ = false;
    if (Clip* t = tutorial()) t->setVisible(false);
}

// Unlike clearBoard, leaves the tutorial clip alone and drops the view without clearing it first.
// The destructor calls it too, so it has to cope with members that are already null.
void ConnectTheDots::tearDown() {
    stopBoardInput();
    reach_.reset();
    view_.reset();
    rules_.reset();
    zoom_.reset();
    buildPending_ = false;
}

// ---------------------------------------------------------------- the driver's solve

ScriptResult ConnectTheDots::solve(const std::vector<std::string>& args, ScriptHost& host) {
    const std::optional<int> joins = solveCount(args);
    // No argument means join all that remain, so an empty count is an error only when something
    // was typed.
    if (!args.empty() && !joins) return ScriptResult::fail("solve takes a number of dots to join");
    return solveConnectTheDots(*this, host, joins);
}

}  // namespace pintalo
