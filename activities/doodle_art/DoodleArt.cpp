#include "activities/doodle_art/DoodleArt.h"

#include "activities/doodle_art/DoodleArtSettings.h"
#include "activities/figure_tracing/FigureSolver.h"
#include "frame/ChooserNames.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

using namespace doodle;

DoodleArt::DoodleArt(const ActivityServices& services)
    : services_(services),
      frame_(services, settings(), *this),
      progress_(services.files(), kName, frame_.settings().models),
      board_(frame_, boardSettings()) {}

DoodleArt::~DoodleArt() = default;

// ---------------------------------------------------------------- start of the activity

void DoodleArt::setHome(Clip& clip, DisplayObject& homeButton) {
    // The pinch recogniser works on individual touch points.
    services_.input().setTouchMode(TouchMode::TouchPoint);
    frame_.setHome(clip, homeButton);
}

void DoodleArt::prepareChooser(std::function<void()> ready) {
    progress_.createIfMissing();
    progress_.readMarks(std::move(ready));
}

std::optional<bool> DoodleArt::completedLook(const std::string& chooserName) const {
    int k = levelNumber(chooserName);
    return k > 0 && progress_.isCompleted(k - 1);
}

// ---------------------------------------------------------------- opening a model

void DoodleArt::openModel(const std::string&, OpenReason) {
    dropBoard();
    objectName_.clear();  // known again once the figure file has been read
    board_.open([this](const FigureModel& model) { modelRead(model); });
}

void DoodleArt::modelRead(const FigureModel& model) {
    objectName_ = model.name;
    ShiftingX_ = kShiftFactor * model.x;
    ShiftingY_ = kShiftFactor * model.y;
    Container& board = *grid();
    board_.placeHome({ShiftingX_, ShiftingY_});
    frame_.reportOpened(objectName_);

    // The board is fitted again and the figure built; the stored progress comes next.
    board_.fit();
    dressing_ = std::make_unique<DoodleDressing>(board);
    tracer_ = std::make_unique<FigureTracer>(board, services_.input(), services_.tweens(), *dressing_);
    dressing_->bind(*tracer_);
    tracer_->onSegmentOffered = [this] { frame_.showTitleStrip(true); };
    tracer_->onSegmentAccepted = [this] { frame_.playEffect(kEffectFile); };
    tracer_->guardWith(guard_);
    // The victory writes the progress: it waits until the last stroke is known not to be a pinch.
    tracer_->onFigureTraced = [this] {
        guard_.hold(frame_.openingScope().guard([this] {
            if (tracer_ && tracer_->finished()) victory();
        }));
    };
    tracer_->setFigure(model.parts);
    if (tracer_->totalDots() == 0) {
        log::debug("onError : " + std::string(kFigureFile) + ": " + objectName_ + " has nothing to trace");
        return;
    }
    // Dropped when the board is left or opened again before the progress comes in.
    progress_.readProgress(board_.opening().guard([this] { progressRead(); }));
}

void DoodleArt::progressRead() {
    if (!tracer_ || !dressing_) return;
    progressReadForOpening_ = true;
    const int stored = progress_.progressOf(frame_.openModelIndex());
    tracer_->restore(stored);
    dressing_->makeMarkers(services_.symbols());
    tracer_->setPulseRestScale(dressing_->startRestScale());
    tracer_->offer();
}

// ---------------------------------------------------------------- victory

void DoodleArt::victory() {
    Clip* clip = frame_._mainMc();
    if (!clip) return;
    frame_.showTitleStrip(false);
    if (dressing_) {
        dressing_->hideLastPt();
        dressing_->clearDrawings();
    }
    frame_.modelCompleted();  // the report, and the play chrome hidden

    modelCompletedVar_ = 1;
    const int index = frame_.openModelIndex();
    if (index >= 0 && progressReadForOpening_) {
        progress_.setProgress(index, 0);
        progress_.markCompleted(index);
        progress_.write();
    }
    board_.celebrate([this] { armOverlayClearing(); });
}

// Next and Replay clear the drawing at the tap, while the handshake runs.
void DoodleArt::armOverlayClearing() {
    Clip* clip = frame_._mainMc();
    auto* overlay = clip ? clip->childAs<Container>("overlay") : nullptr;
    if (!overlay || clearingOverlay_.refersTo(overlay)) return;
    clearingOverlay_ = overlay->weak();
    for (const char* name : {"replayBtn", "nextBtn"}) {
        DisplayObject* button = overlay->findDescendant(name);
        if (!button) continue;
        frame_.scope().listen(*button, PointerEvents::Tap, [this](Event&) {
            if (frame_.state() != ActivityFrame::State::Waiting) return;
            if (dressing_) dressing_->clearDrawings();
            if (tracer_) tracer_->removeDrawnSegments();
            board_.cancelVictoryMove();
        });
    }
}

// ---------------------------------------------------------------- leaving

BucketInput DoodleArt::bucketCounters() const {
    BucketInput in;
    in.startValue = 1;
    // Before a segment has been offered nothing was drawn in this visit.
    in.done = tracer_ && tracer_->offering() ? tracer_->completedDots() : 1;
    // A finished figure may no longer be offering a segment, so its count is taken here instead of
    // the 1 above.
    if (tracer_ && tracer_->finished()) in.done = tracer_->completedDots();
    in.total = tracer_ ? tracer_->totalDots() : 0;
    return in;
}

void DoodleArt::saveProgress() {
    // The write has to come before the flag is cleared: with the flag still at 1, a completed
    // picture stores 0.
    writeDrawn();
    modelCompletedVar_ = 0;
}

void DoodleArt::saveWhilePlaying() { writeDrawn(); }

void DoodleArt::writeDrawn() {
    const int index = frame_.openModelIndex();
    if (index >= 0 && progressReadForOpening_ && tracer_) {
        const int drawn = modelCompletedVar_ == 1 ? 0 : std::max(0, tracer_->completedDots() - 1);
        progress_.setProgress(index, drawn);
        progress_.write();
    }
}

void DoodleArt::resetProgress() {
    const int index = frame_.openModelIndex();
    if (index >= 0) progress_.resetProgressOf(index);
}

void DoodleArt::stopBoardInput() {
    if (tracer_) tracer_->stop();
    if (dressing_) dressing_->clearDrawings();
    board_.stopInput();
}

// Removes every drawn item from the board; the board's own background stays.
void DoodleArt::clearBoard() {
    dropBoard();
    modelCompletedVar_ = 0;
    board_.clear();
}

void DoodleArt::dropBoard() {
    // The tracer goes first because it was given a reference to the dressing. Clearing the flag
    // holds back saves until the next opening has read its progress.
    tracer_.reset();
    dressing_.reset();
    progressReadForOpening_ = false;
}

void DoodleArt::tearDown() {
    dropBoard();
    modelCompletedVar_ = 0;
    board_.forget();
}

// ---------------------------------------------------------------- the driver's solve

ScriptResult DoodleArt::solve(const std::vector<std::string>&, ScriptHost& host) {
    if (!tracer_ || tracer_->totalDots() == 0) return ScriptResult::fail("no model is open");
    // A child first goes through the tutorial.
    if (ScriptResult passed = passTutorial([this] { return tutorial(); }, host); passed.failed()) return passed;
    // Checked again because the tutorial step ran in between, and because segments are offered
    // only after the progress has been read.
    if (!tracer_ || !tracer_->offering()) return ScriptResult::fail("no segment is offered");
    return solveFigure(*tracer_, host);
}

}  // namespace pintalo
