#include "activities/circuit_board_art/CircuitBoardArt.h"

#include "activities/figure_tracing/FigureSolver.h"
#include "platform/backend/Platform.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

constexpr double kOverlayHeight = 1.01;  // fraction of the screen height
constexpr double kCoverWidth = 1.01;     // fraction of the screen width

}  // namespace

// ---------------------------------------------------------------- settings

FrameSettings CircuitBoardArt::settings() { return FrameSettings::of(Name); }

CircuitBoardArt::CircuitBoardArt(Platform& platform) : platform_(platform), frame_(platform, settings(), *this) {
    std::weak_ptr<bool> alive = alive_;
    platform_.scriptCommands().setHandler("solve", [this, alive](const std::vector<std::string>&, ScriptHost& host) {
        if (alive.expired()) return ScriptResult::fail("Circuit Board Art has gone");
        if (!tracer_) return ScriptResult::fail("no model is open");
        if (tutorial_ && !tutorial_->done()) return ScriptResult::fail("the tutorial covers the board");
        return solveFigure(*tracer_, host);
    });
}

CircuitBoardArt::~CircuitBoardArt() {
    *alive_ = false;
    platform_.scriptCommands().setHandler("solve", {});
    victoryMove_.cancel();
}

Container* CircuitBoardArt::grid() const { return grid_.get(); }

// ---------------------------------------------------------------- opening a model

void CircuitBoardArt::openModel(const std::string& chooserName, OpenReason) {
    dropBoard();
    const uint64_t opening = ++opening_;
    Clip* clip = frame_._mainMc.get();
    if (!clip) return;
    grid_ = clip->childAs<Container>("grid") ? clip->childAs<Container>("grid")->weakAs<Container>()
                                              : WeakHandle<Container>();
    if (!grid_) log::debug("Circuit Board Art: the play view has no grid");

    layOutPlayView();

    std::weak_ptr<bool> alive = alive_;
    platform_.files().readAsync(Root::Install, FigureFileName, [this, alive, opening](ReadResult result) {
        if (!alive.expired()) figureRead(result, opening);
    });

    if (Container* board = grid()) {
        fitBoard();
        zoomPan_ = std::make_unique<BoardZoomPan>(platform_.input(), *board, BoardZoomPan::PanRule::Always);
        zoomPan_->setFittedScale(board->scaleX());
    }

    auto* pages = dynamic_cast<Clip*>(clip->getChildByName("onBoarding"));
    if (frame_.isTutorial && pages) {
        tutorial_ = std::make_unique<CircuitTutorial>(frame_, *pages, [this] { allowBoardPanAndZoom(); });
        tutorial_->start();
    } else {
        allowBoardPanAndZoom();
    }
    (void)chooserName;
}

void CircuitBoardArt::layOutPlayView() {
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
        if (std::string(name) == "victoryAnimation")
            if (auto* anim = dynamic_cast<Clip*>(item)) anim->gotoAndStop(1);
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

// Fits the board to 0.9 x the screen width, its reference point on the screen centre (the
// figure's own offsets are never read), and records the fitted scale.
void CircuitBoardArt::fitBoard() {
    Container* board = grid();
    if (!board) return;
    frame_.scalingwidth(*board, BoardWidthFraction);
    Point centre{frame_._width / 2, frame_._height / 2};
    if (board->parent()) centre = board->parent()->globalToLocal(centre);
    board->setPosition(centre.x, centre.y);
    if (zoomPan_) zoomPan_->setFittedScale(board->scaleX());
}

void CircuitBoardArt::allowBoardPanAndZoom() {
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

void CircuitBoardArt::figureRead(const ReadResult& result, uint64_t opening) {
    if (opening != opening_ || !grid()) return;  // the board was left before the file came
    if (!result.ok) {
        log::debug("onError : " + result.error);
        return;
    }
    FigureFile file = FigureFile::parse(result.text());
    if (!file.ok()) {
        log::debug("onError : " + file.error);
        return;
    }
    const std::string& level = frame_.levelnumber;
    int k = 0;
    if (level.rfind("level", 0) == 0) {
        try {
            k = std::stoi(level.substr(5));
        } catch (...) {
            k = 0;
        }
    }
    if (k < 1 || k > static_cast<int>(file.models.size())) {
        log::debug("onError : " + std::string(FigureFileName) + " has no model for " + level);
        return;
    }
    const FigureModel& model = file.models[k - 1];
    objectName_ = model.name;
    frame_.reportOpened(objectName_);
    buildBoard(model.parts);
}

void CircuitBoardArt::buildBoard(const std::vector<FigurePart>& parts) {
    Container& board = *grid();
    dressing_ = std::make_unique<CircuitDressing>(board, platform_.symbols());
    dressing_->placePads(parts);
    fitBoard();
    dressing_->dressPads();

    TracingLook look;
    look.lineWidth = LineWidth;
    look.lineColour = Color::fromRgb(LineColour);
    look.endMarkerPulses = false;
    tracer_ = std::make_unique<FigureTracer>(board, platform_.input(), platform_.tweens(), *dressing_, look);
    tracer_->setPulseRestScale(dressing_->restScale());
    tracer_->onSegmentAccepted = [this] { frame_.playEffect(std::size_t{0}); };
    tracer_->onFigureTraced = [this] { victory(); };
    tracer_->setFigure(parts);
    if (tracer_->totalDots() == 0) {
        log::debug("Circuit Board Art: " + objectName_ + " has nothing to trace");
        return;
    }
    tracer_->offer();
}

// ---------------------------------------------------------------- victory

void CircuitBoardArt::victory() {
    frame_.modelCompleted();
    Clip* clip = frame_._mainMc.get();
    if (!clip) return;
    if (auto* anim = dynamic_cast<Clip*>(clip->getChildByName("victoryAnimation"))) {
        anim->setVisible(true);
        anim->gotoAndPlay(1);
    }
    if (DisplayObject* stars = clip->getChildByName("starAnim")) stars->setVisible(false);
    Container* board = grid();
    if (!board) {
        frame_.victoryEnded();
        return;
    }
    Point centre{frame_._width / 2, frame_._height / 2};
    if (board->parent()) centre = board->parent()->globalToLocal(centre);
    const double fitted = zoomPan_ ? zoomPan_->fittedScale() : board->scaleX();
    std::weak_ptr<bool> alive = alive_;
    victoryMove_ = platform_.tweens().to(*board, VictoryMoveMs, {centre.x, centre.y, fitted, fitted}, Ease::QuadOut,
                                         [this, alive] {
                                             if (!alive.expired()) frame_.victoryEnded();
                                         });
}

// ---------------------------------------------------------------- leaving

BucketInput CircuitBoardArt::bucketCounters() const {
    BucketInput in;
    in.done = tracer_ ? tracer_->completedDots() : 0;
    in.total = tracer_ ? tracer_->totalDots() : 0;
    in.startValue = 1;
    return in;
}

void CircuitBoardArt::stopBoardInput() {
    ++opening_;  // a figure file still on its way is not built any more
    if (tracer_) tracer_->stop();
    if (zoomPan_) zoomPan_->detachPinch();
    victoryMove_.cancel();
    frame_.levelnumber.clear();
}

// Removes every pad and line from the board; the board's own background stays.
void CircuitBoardArt::clearBoard() {
    Container* board = grid();
    dropBoard();
    if (!board) return;
    for (int i = board->numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = board->getChildAt(i);
        if (child && child->name() != "bg") board->removeChildAt(i);
    }
}

void CircuitBoardArt::dropBoard() {
    victoryMove_.cancel();
    tutorial_.reset();
    tracer_.reset();
    dressing_.reset();
    zoomPan_.reset();
    ++opening_;
}

void CircuitBoardArt::tearDown() {
    clearBoard();
    grid_.reset();
}

}  // namespace pintalo
