/*
 * Runs the tracing of a figure as a state machine over a part index and a dot index. offer puts up
 * the line and markers of the current segment and waits for a press; beginStroke then listens on
 * the whole stage, follow tests or redraws the line on moves, and accept advances the indices and
 * calls offer again until the parts run out. setFigure comes first, then restore if there is saved
 * progress, then offer. takeBack rewinds the same state when a pinch interrupts a stroke.
 */
#include "activities/figure_tracing/FigureTracer.h"

#include <algorithm>

#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/input/PinchGuard.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

FigureTracer::FigureTracer(Container& board, InputDispatcher& input, Tweens& tweens, TracingDressing& dressing,
                           TracingLook look)
    : board_(board),
      input_(input),
      dressing_(dressing),
      look_(look),
      startPulse_(tweens),
      endPulse_(tweens),
      reach_(
          input,
          [this](const DisplayObject& o) {
              return &o == &input_.stage() || &o == &board_ || (o.parent() == &board_ && o.name() == "bg");
          },
          [this]() -> std::vector<DisplayObject*> {
              // The start marker is a candidate only while a segment waits for a press; during a
              // stroke the list is empty, so a second finger near the marker is not drawn to it.
              if (!offering_ || stroking_ || !start_) return {};
              return {start_.get()};
          }) {}

FigureTracer::~FigureTracer() { stop(); }

// Resets the progress but leaves earlier lines on the board; removeDrawnSegments takes those off.
void FigureTracer::setFigure(const std::vector<FigurePart>& parts) {
    parts_ = traceableParts(parts);
    totalDots_ = segmentCount(parts_);
    visitedArr_.assign(parts_.size(), true);
    completedDots_ = 0;
    partFinal_ = 0;
    dotFinal_ = 0;
}

// With parts of 3 and 2 dots there are 3 segments: a count of 2 draws the whole first part and
// resumes at part 1, dot 0, while a count of 5 is cut to 2. A negative count draws nothing.
int FigureTracer::restore(int count) {
    if (count >= totalDots_ && totalDots_ > 0) {
        log::debug("figure tracing: stored count " + std::to_string(count) + " is not below the figure's " +
                   std::to_string(totalDots_) + " segments; resuming at its last segment");
        count = totalDots_ - 1;
    }
    count = std::max(count, 0);
    int drawn = 0;
    partFinal_ = 0;
    dotFinal_ = 0;
    while (drawn < count) {
        const FigurePart& part = parts_[partFinal_];
        auto line = std::make_unique<Shape>();
        line->setName("segment");
        drawLine(*line, part[dotFinal_], part[dotFinal_ + 1]);
        drawn_.push_back(line->weak());
        board_.addChildAt(std::move(line), 1 + drawn);
        ++drawn;
        if (++dotFinal_ + 1 >= static_cast<int>(part.size())) {
            ++partFinal_;
            dotFinal_ = 0;
        }
    }
    completedDots_ = drawn;
    return drawn;
}

Point FigureTracer::segmentStart() const {
    if (partFinal_ >= static_cast<int>(parts_.size())) return {};
    return parts_[partFinal_][dotFinal_];
}

// dotFinal_ + 1 is a valid index because setFigure keeps only parts of two dots or more, and
// accept leaves a part after its last segment.
Point FigureTracer::segmentEnd() const {
    if (partFinal_ >= static_cast<int>(parts_.size())) return {};
    return parts_[partFinal_][dotFinal_ + 1];
}

Shape* FigureTracer::hitLine() const { return dynamic_cast<Shape*>(hitLine_.get()); }

std::vector<Shape*> FigureTracer::drawnSegments() const {
    std::vector<Shape*> out;
    for (const auto& h : drawn_)
        if (auto* s = dynamic_cast<Shape*>(h.get())) out.push_back(s);
    return out;
}

void FigureTracer::removeDrawnSegments() {
    for (auto& h : drawn_)
        if (DisplayObject* o = h.get(); o && o->parent()) o->parent()->removeChild(*o);
    drawn_.clear();
    if (DisplayObject* o = hitLine_.get(); o && o->parent()) o->parent()->removeChild(*o);
}

void FigureTracer::offer() {
    if (partFinal_ >= static_cast<int>(parts_.size())) return;
    offering_ = true;
    ++completedDots_;
    const int part = partFinal_;
    const int dot = dotFinal_;
    if (visitedArr_[part]) {
        visitedArr_[part] = false;
        dressing_.drawPartGuide(part);
    }
    auto& line = board_.add<Shape>();
    line.setName("hitLine");
    hitLine_ = line.weak();

    DisplayObject& start = dressing_.startMarker(part, dot);
    // With 10 children the marker goes to index 8, which leaves the topmost place, 9, to the hit
    // line.
    if (start.parent() == &board_) board_.setChildIndex(start, board_.numChildren() - 2);
    start_ = start.weak();
    startPulse_.start(start, restScale_);
    DisplayObject& end = dressing_.endMarker(part, dot);
    end_ = end.weak();
    if (look_.endMarkerPulses) endPulse_.start(end, restScale_);

    const Point a = segmentStart(), b = segmentEnd();
    m_ = (b.y - a.y) / (b.x - a.x);
    maxdist_ = distance(a, b);
    listenForPress();
    dressing_.segmentOffered(part, dot);
    if (onSegmentOffered) onSegmentOffered();
    // A stroke coming through a corner brings no new press, so a zero-length segment has to be
    // accepted here. This is the last step because accept moves the indices on and may call offer
    // again.
    if (stroking_ && maxdist_ == 0) accept();
}

void FigureTracer::listenForPress() {
    stopListeningForPress();
    DisplayObject* start = start_.get();
    if (!start) return;
    press_.listen(*start, PointerEvents::Press, [this](Event& e) {
        if (stroking_ || !offering_) return;
        beginStroke(e.pointerId);
    });
}

void FigureTracer::stopListeningForPress() {
    press_.clear();
}

void FigureTracer::beginStroke(int pointerId) {
    if (guard_ && guard_->pinching()) return;
    if (guard_)
        guard_->undoable([this, before = Position{partFinal_, dotFinal_, completedDots_, drawn_.size(), visitedArr_}] {
            takeBack(before);
        });
    stroking_ = true;
    strokePointer_ = pointerId;
    Stage& stage = input_.stage();
    stroke_.listen(stage, PointerEvents::Move, [this](Event& e) {
        if (!stroking_ || e.pointerId != strokePointer_) return;
        follow(e.stagePoint);
    });
    // Lifting leaves offering_ and the marker's press listener as they were, so the same segment
    // can be started again.
    auto lift = [this](Event& e) {
        if (!stroking_ || e.pointerId != strokePointer_) return;
        endStroke();
        if (Shape* line = hitLine()) line->graphics().clear();
    };
    stroke_.listen(stage, PointerEvents::Release, lift);
    stroke_.listen(stage, PointerEvents::Cancel, lift);
    if (maxdist_ == 0) accept();
}

void FigureTracer::endStroke() {
    if (!stroking_) return;
    stroking_ = false;
    stroke_.clear();
}

void FigureTracer::follow(Point stagePoint) {
    if (!offering_) return;
    Shape* line = hitLine();
    if (!line) return;
    const Point f = board_.globalToLocal(stagePoint);
    const Point a = segmentStart();
    const TraceMove move = traceMove(a, segmentEnd(), f, look_.tolerance);
    // A move out of reach returns before the touch test, so it neither alters the line nor
    // completes the segment.
    if (!move.inReach()) return;
    // The touch test looks at the line as the previous move left it.
    if (lineTouchesEnd()) {
        accept();
        return;
    }
    if (move.kind == TraceMove::Kind::Draw)
        drawLine(*line, a, move.to);
    else
        line->graphics().clear();
}

// Compares the bounding boxes of line and target in one shared space. An empty drawing is ruled
// out first, so a line just offered or cleared cannot count as touching.
bool FigureTracer::lineTouchesEnd() const {
    Shape* line = hitLine();
    DisplayObject* end = end_.get();
    if (!line || !end || line->drawing().empty()) return false;
    DisplayObject* target = end;
    if (Container* c = end->asContainer())
        if (DisplayObject* hit = c->getChildByName("hitobj")) target = hit;
    return line->getBounds(nullptr).intersects(target->getBounds(nullptr));
}

void FigureTracer::drawLine(Shape& line, Point from, Point to) const {
    Graphics& g = line.graphics();
    g.clear();
    g.lineStyle(look_.lineWidth, look_.lineColour);
    g.moveTo(from.x, from.y);
    g.lineTo(to.x, to.y);
}

void FigureTracer::accept() {
    const int part = partFinal_;
    const int dot = dotFinal_;
    if (onSegmentAccepted) onSegmentAccepted();
    if (Shape* line = hitLine()) {
        drawLine(*line, segmentStart(), segmentEnd());
        drawn_.push_back(line->weak());
    }
    // Letting go of the handle keeps the finished line out of later clearing of the unfinished
    // one.
    hitLine_.reset();
    startPulse_.stop();
    endPulse_.stop();
    dressing_.segmentAccepted(part, dot);
    stopListeningForPress();

    ++dotFinal_;
    // In a part of 3 dots, dotFinal_ becomes 1 and 2 < 3 offers the second segment; then it
    // becomes 2 and 3 < 3 fails, so the part is over.
    if (dotFinal_ + 1 < static_cast<int>(parts_[part].size())) {
        offer();  // the stroke goes on through the corner
        return;
    }
    // Ended before the next offer, so another part needs its own press.
    endStroke();
    ++partFinal_;
    dotFinal_ = 0;
    if (partFinal_ < static_cast<int>(parts_.size())) {
        dressing_.partFinished(part);
        offer();
        return;
    }
    offering_ = false;
    if (onFigureTraced) onFigureTraced();
}

void FigureTracer::takeBack(const Position& before) {
    endStroke();
    startPulse_.stop();
    endPulse_.stop();
    stopListeningForPress();
    // A stroke begun with 2 lines drawn and now at 5 loses the last 3; restored lines fall within
    // the saved count and stay.
    while (drawn_.size() > before.drawn) {
        if (DisplayObject* o = drawn_.back().get(); o && o->parent()) o->parent()->removeChild(*o);
        drawn_.pop_back();
    }
    if (DisplayObject* o = hitLine_.get(); o && o->parent()) o->parent()->removeChild(*o);
    hitLine_.reset();
    partFinal_ = before.part;
    dotFinal_ = before.dot;
    completedDots_ = before.completed - 1;  // offering counts it again
    // A part first reached during the stroke gets its guide drawn again when it is next offered.
    visitedArr_ = before.visited;
    dressing_.takenBack(partFinal_, dotFinal_);
    offer();
}

// Lines, indices and counts stay as they are; only input and pulses end.
void FigureTracer::stop() {
    endStroke();
    startPulse_.stop();
    endPulse_.stop();
    stopListeningForPress();
    offering_ = false;
}

}  // namespace pintalo
