#include "activities/circuit_board_art/CircuitBoardArt.h"

#include "activities/circuit_board_art/CircuitBoardArtSettings.h"
#include "activities/figure_tracing/FigureSolver.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/log/Log.h"

namespace pintalo {

using namespace circuit;

CircuitBoardArt::CircuitBoardArt(const ActivityServices& services)
    : services_(services), frame_(services, settings(), *this), board_(frame_, boardSettings()) {}

CircuitBoardArt::~CircuitBoardArt() = default;

ScriptResult CircuitBoardArt::solve(const std::vector<std::string>&, ScriptHost& host) {
    if (!tracer_) return ScriptResult::fail("no model is open");
    // A child first goes through the tutorial.
    if (ScriptResult passed = passTutorial([this] { return tutorial(); }, host); passed.failed()) return passed;
    if (!tracer_) return ScriptResult::fail("no model is open");
    if (tutorial() && !tutorial()->done()) return ScriptResult::fail("the tutorial covers the board");
    return solveFigure(*tracer_, host);
}

// ---------------------------------------------------------------- opening a model

void CircuitBoardArt::openModel(const std::string&, OpenReason) {
    dropBoard();
    objectName_.clear();  // known again once the figure file has been read
    // The figure is centred at once; the model's own offsets are never read.
    if (board_.open([this](const FigureModel& model) { modelRead(model); })) board_.placeHome({0, 0});
}

void CircuitBoardArt::modelRead(const FigureModel& model) {
    objectName_ = model.name;
    frame_.reportOpened(objectName_);
    buildBoard(model.parts);
}

void CircuitBoardArt::buildBoard(const std::vector<FigurePart>& parts) {
    Container& board = *grid();
    dressing_ = std::make_unique<CircuitDressing>(board, services_.symbols());
    dressing_->placePads(parts);
    board_.fit();  // the pads now count in the board's width
    board_.placeHome({0, 0});
    dressing_->dressPads();

    TracingLook look;
    look.lineWidth = kLineWidth;
    look.lineColour = Color::fromRgb(kLineColour);
    look.endMarkerPulses = false;
    tracer_ = std::make_unique<FigureTracer>(board, services_.input(), services_.tweens(), *dressing_, look);
    tracer_->setPulseRestScale(dressing_->restScale());
    tracer_->onSegmentAccepted = [this] { frame_.playEffect(std::size_t{0}); };
    tracer_->guardWith(guard_);
    // The victory writes the progress: it waits until the last stroke is known not to be a pinch.
    tracer_->onFigureTraced = [this] {
        guard_.hold(frame_.openingScope().guard([this] {
            if (tracer_ && tracer_->finished()) victory();
        }));
    };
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
    if (!frame_._mainMc()) return;
    board_.celebrate();
}

// ---------------------------------------------------------------- leaving

BucketInput CircuitBoardArt::bucketCounters() const {
    BucketInput in;
    // Before the figure has been read nothing was drawn: " 0", as when a segment is offered.
    in.done = tracer_ ? tracer_->completedDots() : 1;
    in.total = tracer_ ? tracer_->totalDots() : 0;
    in.startValue = 1;
    return in;
}

void CircuitBoardArt::stopBoardInput() {
    if (tracer_) tracer_->stop();
    board_.stopInput();
}

// Removes every pad and line from the board; the board's own background stays.
void CircuitBoardArt::clearBoard() {
    dropBoard();
    board_.clear();
}

void CircuitBoardArt::dropBoard() {
    tracer_.reset();
    dressing_.reset();
}

void CircuitBoardArt::tearDown() {
    dropBoard();
    board_.forget();
}

}  // namespace pintalo
