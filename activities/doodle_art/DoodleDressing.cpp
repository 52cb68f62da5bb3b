/*
 * Draws the tracing on the board and moves three reused markers along it, taking dots and segment
 * ends from the bound tracer. Guide and black line are two shapes that change owner: the board
 * holds them while they show, the parked pointers while they don't, and a weak handle finds them
 * in either place. Call bind and makeMarkers before anything is drawn. Drawings pile up in a shape
 * until it is parked, which wipes it.
 */
#include "activities/doodle_art/DoodleDressing.h"

#include "platform/assets/SymbolLibrary.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/log/Log.h"

namespace pintalo {

DoodleDressing::DoodleDressing(Container& board)
    : board_(board), spare_(std::make_unique<Container>()) {}

// Defined here because the unique_ptr members need Shape and Container complete, and the header
// only declares them.
DoodleDressing::~DoodleDressing() = default;

bool DoodleDressing::makeMarkers(const SymbolLibrary& symbols) {
    auto make = [&](const char* name, double size) -> WeakHandle<DisplayObject> {
        auto marker = symbols.create("cDot");
        if (!marker) return {};
        marker->setName(name);
        DisplayObject& placed = board_.addChild(std::move(marker));
        placed.setWidth(size);
        placed.setHeight(size);
        return placed.weak();
    };
    lastPt_ = make("lastPt", MarkerSize);
    endPt_ = make("endPt", MarkerSize);
    startPt_ = make("startPt", StartSize);
    if (!startPt_ || !endPt_ || !lastPt_) {
        log::debug("Doodle Art: the package has no cDot; the board shows no markers");
        return false;
    }
    return true;
}

// The scale that fitting to 15 units gave the marker, provided nothing has scaled it since.
double DoodleDressing::startRestScale() const { return startPt_ ? startPt_->scaleX() : 1; }

Shape* DoodleDressing::guide() const { return dynamic_cast<Shape*>(guide_.get()); }
Shape* DoodleDressing::currentLine() const { return dynamic_cast<Shape*>(current_.get()); }

// A shape already on the board keeps its drawing and just moves to index 0, so repeated calls add
// lines to it. The shape asked for last therefore lies lowest.
Shape& DoodleDressing::onBoardAtBottom(std::unique_ptr<Shape>& parked, WeakHandle<DisplayObject>& handle,
                                       const char* name) {
    if (auto* shape = dynamic_cast<Shape*>(handle.get()); shape && shape->parent() == &board_) {
        board_.setChildIndex(*shape, 0);
        return *shape;
    }
    if (!parked) {
        parked = std::make_unique<Shape>();
        parked->setName(name);
    }
    // Taken before the move, which leaves `parked` null.
    handle = parked->weak();
    return static_cast<Shape&>(board_.addChildAt(std::move(parked), 0));
}

void DoodleDressing::park(std::unique_ptr<Shape>& parked, WeakHandle<DisplayObject>& handle) {
    auto* shape = dynamic_cast<Shape*>(handle.get());
    if (!shape) return;
    shape->graphics().clear();
    if (shape->parent() == &board_) {
        std::unique_ptr<DisplayObject> off = board_.removeChild(*shape);
        // The cast holds because `off` is the object that the dynamic_cast above found to be a
        // Shape.
        parked.reset(static_cast<Shape*>(off.release()));
        handle = parked->weak();
    }
}

// Joins neighbouring dots, so 4 dots give 3 lines. `part` must be a valid index, and the part
// needs a dot for `lastPt` to stand on.
void DoodleDressing::drawPartGuide(int part) {
    const FigurePart& dots = tracer_->designArr()[part];
    Shape& guide = onBoardAtBottom(parkedGuide_, guide_, "guide");
    Graphics& g = guide.graphics();
    g.lineStyle(GuideWidth, Color::fromRgb(GuideColour));
    for (size_t i = 0; i + 1 < dots.size(); ++i) {
        g.moveTo(dots[i].x, dots[i].y);
        g.lineTo(dots[i + 1].x, dots[i + 1].y);
    }
    if (DisplayObject* last = lastPt_.get()) {
        last->setPosition(dots.back().x, dots.back().y);
        last->setVisible(true);
    }
}

DisplayObject& DoodleDressing::startMarker(int, int) {
    DisplayObject* start = startPt_.get();
    if (!start) return *spare_;
    const Point a = tracer_->segmentStart();
    start->setPosition(a.x, a.y);
    start->setVisible(true);
    start->setTint(Color::fromRgb(Glow));
    return *start;
}

DisplayObject& DoodleDressing::endMarker(int, int) {
    DisplayObject* end = endPt_.get();
    if (!end) return *spare_;
    const Point b = tracer_->segmentEnd();
    end->setPosition(b.x, b.y);
    end->setTint(Color::fromRgb(0x000000));
    // Hidden but still placed, since its position marks where the segment ends.
    end->setVisible(false);
    return *end;
}

void DoodleDressing::segmentOffered(int, int) { drawCurrent(tracer_->segmentStart(), tracer_->segmentEnd()); }

void DoodleDressing::drawCurrent(Point a, Point b) {
    Shape& line = onBoardAtBottom(parkedCurrent_, current_, "currentSegment");
    Graphics& g = line.graphics();
    g.lineStyle(CurrentWidth, Color::fromRgb(0x000000));
    g.moveTo(a.x, a.y);
    g.lineTo(b.x, b.y);
}

void DoodleDressing::glowOff(DisplayObject* marker) {
    if (!marker) return;
    marker->setTint(Color::fromRgb(Glow));
    // Just under the topmost child: with 6 children, index 4 of 0 to 5.
    if (marker->parent() == &board_) board_.setChildIndex(*marker, board_.numChildren() - 2);
    marker->setVisible(false);
}

void DoodleDressing::segmentAccepted(int, int) {
    glowOff(startPt_.get());
    glowOff(endPt_.get());
}

void DoodleDressing::partFinished(int) { clearDrawings(); }

// Rebuilds the part from nothing, as single lines can't be taken out of a shape's drawing here.
// For dot 2 it redraws segments 0-1 and 1-2; an index outside the parts leaves the board without
// guide or line.
void DoodleDressing::takenBack(int part, int dot) {
    clearDrawings();
    glowOff(startPt_.get());
    glowOff(endPt_.get());
    const auto& parts = tracer_->designArr();
    if (part < 0 || part >= static_cast<int>(parts.size())) return;
    drawPartGuide(part);
    const FigurePart& dots = parts[part];
    for (int d = 0; d < dot && d + 1 < static_cast<int>(dots.size()); ++d) drawCurrent(dots[d], dots[d + 1]);
}

void DoodleDressing::clearDrawings() {
    park(parkedGuide_, guide_);
    park(parkedCurrent_, current_);
}

void DoodleDressing::hideLastPt() {
    if (DisplayObject* last = lastPt_.get()) last->setVisible(false);
}

void DoodleDressing::removeAll() {
    clearDrawings();
    for (auto* h : {&startPt_, &endPt_, &lastPt_}) {
        // The returned owner is dropped, which destroys the marker; resetting the handle makes a
        // second call harmless. The two shapes stay parked for reuse.
        if (DisplayObject* o = h->get(); o && o->parent()) o->parent()->removeChild(*o);
        h->reset();
    }
}

}  // namespace pintalo
