#include "activities/doodle_art/DoodleArt.h"

#include "activities/figure_tracing/FigureSolver.h"
#include "platform/backend/Platform.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

constexpr double kOverlayHeight = 1.01;  // fraction of the screen height
constexpr double kCoverWidth = 1.01;     // fraction of the screen width

// The k of `level` k, or 0.
int levelNumber(const std::string& name) {
    if (name.rfind("level", 0) != 0 || name.size() == 5 || name.size() > 9) return 0;
    int k = 0;
    for (size_t i = 5; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        k = k * 10 + (name[i] - '0');
    }
    return k;
}

// The centre of the on-screen part of an object, for the solver's taps.
Point centreOf(const DisplayObject& o) {
    Rect b = o.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace

// ---------------------------------------------------------------- settings

FrameSettings DoodleArt::settings() { return FrameSettings::of(Name); }

DoodleArt::DoodleArt(Platform& platform)
    : platform_(platform),
      frame_(platform, settings(), *this),
      progress_(platform.files(), Name, frame_.settings().models) {}

DoodleArt::~DoodleArt() {
    *alive_ = false;
    platform_.scriptCommands().setHandler("solve", {});
    victoryMove_.cancel();
}

Container* DoodleArt::grid() const { return grid_.get(); }

int DoodleArt::modelIndex() const {
    int k = levelNumber(frame_.levelnumber);
    return k > 0 ? k - 1 : -1;
}

// ---------------------------------------------------------------- start of the activity

void DoodleArt::setHome(Clip& clip, DisplayObject& homeButton) {
    // The pinch recogniser works on individual touch points.
    platform_.input().setTouchMode(TouchMode::TouchPoint);
    std::weak_ptr<bool> alive = alive_;
    platform_.scriptCommands().setHandler("solve", [this, alive](const std::vector<std::string>&, ScriptHost& host) {
        if (alive.expired()) return ScriptResult::fail("Doodle Art has gone");
        return solve(host);
    });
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
    const uint64_t opening = opening_;
    Clip* clip = frame_._mainMc.get();
    if (!clip) return;
    auto* board = clip->childAs<Container>("grid");
    grid_ = board ? board->weakAs<Container>() : WeakHandle<Container>();
    if (!board) log::debug("Doodle Art: the play view has no grid");

    layOutPlayView();

    std::weak_ptr<bool> alive = alive_;
    platform_.files().readAsync(Root::Install, FigureFileName, [this, alive, opening](ReadResult result) {
        if (!alive.expired()) figureRead(result, opening);
    });

    if (board) {
        zoomPan_ = std::make_unique<BoardZoomPan>(platform_.input(), *board, BoardZoomPan::PanRule::ZoomedInOnly);
        fitBoard();
    }

    auto* pages = dynamic_cast<Clip*>(clip->getChildByName("onBoarding"));
    if (frame_.isTutorial && pages) {
        tutorial_ = std::make_unique<DoodleTutorial>(frame_, *pages, [this] { allowBoardPanAndZoom(); });
        tutorial_->show();
    } else {
        allowBoardPanAndZoom();
    }
}

void DoodleArt::layOutPlayView() {
    Clip* clip = frame_._mainMc.get();
    const double cx = frame_._width / 2, cy = frame_._height / 2;
    if (DisplayObject* overlay = clip->getChildByName("overlay")) {
        frame_.scalingheight(*overlay, kOverlayHeight);
        frame_.placing(*overlay, cx, cy);
        overlay->setVisible(false);
    }
    for (const char* name : {"onBoarding", "victoryAnimation", "starAnim"}) {
        DisplayObject* item = clip->getChildByName(name);
        if (!item) continue;
        if (auto* anim = dynamic_cast<Clip*>(item); anim && std::string(name) == "victoryAnimation") anim->gotoAndStop(1);
        frame_.scalingwidth(*item, kCoverWidth);
        frame_.placing(*item, cx, cy);
        item->setVisible(false);
    }
    if (DisplayObject* bg = clip->getChildByName("bg")) {
        frame_.scalingwidth(*bg, kCoverWidth);
        frame_.placing(*bg, cx, cy);
        if (!pannedBackground_.refersTo(bg)) {
            pannedBackground_ = bg->weak();
            std::weak_ptr<bool> alive = alive_;
            bg->addEventListener(PointerEvents::Press, [this, alive](Event&) {
                if (!alive.expired() && zoomPan_) zoomPan_->pressToPan();
            });
        }
    }
}

// Fits the board to 0.9 x the screen width and records the fitted scale.
void DoodleArt::fitBoard() {
    Container* board = grid();
    if (!board) return;
    frame_.scalingwidth(*board, BoardWidthFraction);
    gridScaleX_ = board->scaleX();
    gridScaleY_ = board->scaleY();
    if (zoomPan_) zoomPan_->setFittedScale(gridScaleX_);
}

void DoodleArt::allowBoardPanAndZoom() {
    Container* board = grid();
    if (!board || !zoomPan_) return;
    if (DisplayObject* bg = board->getChildByName("bg")) {
        std::weak_ptr<bool> alive = alive_;
        bg->addEventListener(PointerEvents::Press, [this, alive](Event&) {
            if (!alive.expired() && zoomPan_) zoomPan_->pressToPan();
        });
    }
    zoomPan_->attachPinch();
}

void DoodleArt::figureRead(const ReadResult& result, uint64_t opening) {
    if (opening != opening_ || !grid()) return;  // the board was left before the file came
    if (!result.ok) {
        log::debug("onError : " + result.error);
        return;
    }
    FigureFile file = FigureFile::parse(result.text());
    if (!file.ok()) {
        log::debug("onError : " + std::string(FigureFileName) + ": " + file.error);
        return;
    }
    const int k = modelIndex() + 1;
    if (k < 1 || k > static_cast<int>(file.models.size())) {
        log::debug("onError : " + std::string(FigureFileName) + " has no model for " + frame_.levelnumber);
        return;
    }
    const FigureModel& model = file.models[k - 1];
    objectName_ = model.name;
    ShiftingX_ = ShiftFactor * model.x;
    ShiftingY_ = ShiftFactor * model.y;
    Container& board = *grid();
    Point at{frame_._width / 2 + ShiftingX_, frame_._height / 2 + ShiftingY_};
    if (board.parent()) at = board.parent()->globalToLocal(at);
    board.setPosition(at.x, at.y);
    frame_.reportOpened(objectName_);

    // The board is fitted again and the figure built; the stored progress comes next.
    fitBoard();
    dressing_ = std::make_unique<DoodleDressing>(board);
    tracer_ = std::make_unique<FigureTracer>(board, platform_.input(), platform_.tweens(), *dressing_);
    dressing_->bind(*tracer_);
    tracer_->onSegmentOffered = [this] {
        if (Clip* clip = frame_._mainMc.get())
            if (DisplayObject* logo = clip->getChildByName("topLogo")) logo->setVisible(true);
    };
    tracer_->onSegmentAccepted = [this] { frame_.playEffect(EffectFile); };
    tracer_->onFigureTraced = [this] { victory(); };
    tracer_->setFigure(model.parts);
    if (tracer_->totalDots() == 0) {
        log::debug("onError : " + std::string(FigureFileName) + ": " + objectName_ + " has nothing to trace");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    progress_.readProgress([this, alive, opening] {
        if (!alive.expired()) progressRead(opening);
    });
}

void DoodleArt::progressRead(uint64_t opening) {
    if (opening != opening_ || !tracer_ || !dressing_) return;
    progressReadForOpening_ = true;
    const int stored = progress_.progressOf(modelIndex());
    tracer_->restore(stored);
    dressing_->makeMarkers(platform_.symbols());
    tracer_->setPulseRestScale(dressing_->startRestScale());
    tracer_->offer();
}

// ---------------------------------------------------------------- victory

void DoodleArt::victory() {
    Clip* clip = frame_._mainMc.get();
    if (!clip) return;
    if (DisplayObject* logo = clip->getChildByName("topLogo")) logo->setVisible(false);
    if (dressing_) {
        dressing_->hideLastPt();
        dressing_->clearDrawings();
    }
    if (auto* anim = dynamic_cast<Clip*>(clip->getChildByName("victoryAnimation"))) {
        anim->setVisible(true);
        anim->gotoAndPlay(1);
    }
    if (DisplayObject* stars = clip->getChildByName("starAnim")) stars->setVisible(false);
    frame_.modelCompleted();  // the report, and the play chrome hidden

    modelCompletedVar_ = 1;
    const int index = modelIndex();
    if (index >= 0 && progressReadForOpening_) {
        progress_.setProgress(index, 0);
        progress_.markCompleted(index);
        progress_.write();
    }

    Container* board = grid();
    if (!board) {
        frame_.victoryEnded();
        return;
    }
    Point at{frame_._width / 2 + ShiftingX_, frame_._height / 2 + ShiftingY_};
    if (board->parent()) at = board->parent()->globalToLocal(at);
    std::weak_ptr<bool> alive = alive_;
    victoryMove_ = platform_.tweens().to(*board, VictoryMoveMs,
                                         {at.x, at.y, gridScaleX_ / 1.1, gridScaleY_ / 1.1}, Ease::SineInOut,
                                         [this, alive] {
                                             if (alive.expired()) return;
                                             frame_.victoryEnded();
                                             armOverlayClearing();
                                         });
}

// Next and Replay clear the drawing at the tap, while the handshake runs.
void DoodleArt::armOverlayClearing() {
    Clip* clip = frame_._mainMc.get();
    auto* overlay = clip ? dynamic_cast<Container*>(clip->getChildByName("overlay")) : nullptr;
    if (!overlay || clearingOverlay_.refersTo(overlay)) return;
    clearingOverlay_ = overlay->weak();
    std::weak_ptr<bool> alive = alive_;
    for (const char* name : {"replayBtn", "nextBtn"}) {
        DisplayObject* button = overlay->findDescendant(name);
        if (!button) continue;
        button->addEventListener(PointerEvents::Tap, [this, alive](Event&) {
            if (alive.expired() || frame_.state() != ActivityFrame::State::Waiting) return;
            if (dressing_) dressing_->clearDrawings();
            if (tracer_) tracer_->removeDrawnSegments();
            victoryMove_.cancel();
        });
    }
}

// ---------------------------------------------------------------- leaving

BucketInput DoodleArt::bucketCounters() const {
    BucketInput in;
    in.startValue = 1;
    // Before a segment has been offered nothing was drawn in this visit.
    in.done = tracer_ && tracer_->offering() ? tracer_->completedDots() : 1;
    if (tracer_ && tracer_->finished()) in.done = tracer_->completedDots();
    in.total = tracer_ ? tracer_->totalDots() : 0;
    return in;
}

void DoodleArt::saveProgress() {
    const int index = modelIndex();
    if (index >= 0 && progressReadForOpening_ && tracer_) {
        const int drawn = modelCompletedVar_ == 1 ? 0 : std::max(0, tracer_->completedDots() - 1);
        progress_.setProgress(index, drawn);
        progress_.write();
    }
    modelCompletedVar_ = 0;
}

void DoodleArt::resetProgress() {
    const int index = modelIndex();
    if (index < 0) return;
    if (progress_.progressRead()) {
        progress_.setProgress(index, 0);
        progress_.write();
        return;
    }
    // Nothing read yet: read the lists first, so the other models' entries are kept.
    progress_.readProgress([this, index] {
        progress_.setProgress(index, 0);
        progress_.write();
    });
}

void DoodleArt::stopBoardInput() {
    if (tracer_) tracer_->stop();
    if (dressing_) dressing_->clearDrawings();
    if (zoomPan_) zoomPan_->detachPinch();
    victoryMove_.cancel();
    frame_.levelnumber.clear();
}

// Removes every drawn item from the board; the board's own background stays.
void DoodleArt::clearBoard() {
    Container* board = grid();
    dropBoard();
    modelCompletedVar_ = 0;
    if (!board) return;
    for (int i = board->numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = board->getChildAt(i);
        if (child && child->name() != "bg") board->removeChildAt(i);
    }
}

void DoodleArt::dropBoard() {
    victoryMove_.cancel();
    tutorial_.reset();
    tracer_.reset();
    dressing_.reset();
    zoomPan_.reset();
    progressReadForOpening_ = false;
    ++opening_;
}

void DoodleArt::tearDown() {
    clearBoard();
    grid_.reset();
    platform_.scriptCommands().setHandler("solve", {});
}

// ---------------------------------------------------------------- the driver's solve

ScriptResult DoodleArt::solve(ScriptHost& host) {
    if (!tracer_ || tracer_->totalDots() == 0) return ScriptResult::fail("no model is open");
    // A child first goes through the tutorial.
    for (int guard = 0; tutorial_ && tutorial_->showing() && guard < 8; ++guard) {
        const char* button = tutorial_->page() < 3 ? "next1" : "okStart";
        Clip* pages = tutorial_->onBoarding();
        DisplayObject* target = pages ? pages->findDescendant(button) : nullptr;
        if (!target) return ScriptResult::fail(std::string("the tutorial has no ") + button);
        if (tutorial_->page() == 3) host.pass(500);  // let okStart pop in
        Point at = centreOf(*target);
        host.press(0, at);
        host.release(0, at);
        host.frame();
    }
    if (tutorial_ && tutorial_->showing()) return ScriptResult::fail("the tutorial did not close");
    if (!tracer_->offering()) return ScriptResult::fail("no segment is offered");
    return solveFigure(*tracer_, host);
}

}  // namespace pintalo
