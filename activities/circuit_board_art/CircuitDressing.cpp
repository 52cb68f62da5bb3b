/*
 * Keeps a figure's pads and track guides on the board and changes their look as tracing moves
 * forward or is taken back. placePads must run first, since it fixes the part and dot indices the
 * other calls use; dressPads then hides the pads, and drawPartGuide shows them part by part. The
 * board owns the display objects, while this class holds weak handles that may have gone empty and
 * are checked before use.
 */
#include "activities/circuit_board_art/CircuitDressing.h"

#include <algorithm>

#include "platform/assets/SymbolLibrary.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/log/Log.h"

namespace pintalo {

CircuitDressing::CircuitDressing(Container& board, const SymbolLibrary& symbols) : board_(board), symbols_(symbols) {}

std::unique_ptr<DisplayObject> CircuitDressing::makePad() const {
    if (auto pad = symbols_.create("cDot")) return pad;
    // A package without the pad symbol still gets a playable board: a plain ring.
    log::debug("Circuit Board Art: no cDot symbol; drawing plain pads");
    auto pad = std::make_unique<Container>();
    pad->setName("cDot");
    auto& hit = pad->add<Container>();
    hit.setName("hitobj");
    auto& ring = hit.add<Shape>();
    ring.graphics().lineStyle(6, Color::fromRgb(PadColour));
    ring.graphics().drawCircle(0, 0, 7);
    // The hole takes a press too, unseen.
    ring.graphics().noLineStyle();
    ring.graphics().beginFill(Color::fromRgb(PadColour, 0.01));
    // With the stroke of 6 centred on radius 7, the ring spans 4 to 10, so a fill of radius 4.5
    // reaches under its inner edge and leaves no gap.
    ring.graphics().drawCircle(0, 0, 4.5);
    ring.graphics().endFill();
    return pad;
}

void CircuitDressing::placePads(const std::vector<FigurePart>& parts) {
    // From here on, part and dot indices count within this filtered list, not within the list
    // passed in.
    parts_ = traceableParts(parts);
    pads_.assign(parts_.size(), {});
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        for (const Point& dot : parts_[p]) {
            auto pad = makePad();
            pad->setWidth(PadSize);
            pad->setHeight(PadSize);
            pad->setPosition(dot.x, dot.y);
            // Read after the resize, so it holds the scale that gives PadSize. Each pad overwrites
            // it, and a figure without dots leaves it at 1.
            restScale_ = pad->scaleX();
            // The handle has to be taken before the move below gives the pad away.
            pads_[p].push_back(pad->weak());
            board_.addChild(std::move(pad));
        }
    }
}

void CircuitDressing::dressPads() {
    for (std::size_t p = 0; p < pads_.size(); ++p) {
        for (std::size_t d = 0; d < pads_[p].size(); ++d) {
            DisplayObject* pad = pads_[p][d].get();
            if (!pad) continue;
            pad->setTint(Color::fromRgb(PadColour));
            pad->setAlpha(isEnd(static_cast<int>(p), static_cast<int>(d)) ? 1 : 0);
            pad->setVisible(false);
        }
    }
}

// The part index is not checked here, so callers settle it first, as segmentAccepted does through
// pad(). In a part of four dots, 0 and 3 are ends, 1 and 2 are not.
bool CircuitDressing::isEnd(int part, int dot) const {
    return dot == 0 || dot + 1 == static_cast<int>(parts_[part].size());
}

// Null means either an index out of range or a pad that no longer exists.
DisplayObject* CircuitDressing::pad(int part, int dot) const {
    if (part < 0 || part >= static_cast<int>(pads_.size())) return nullptr;
    if (dot < 0 || dot >= static_cast<int>(pads_[part].size())) return nullptr;
    return pads_[part][dot].get();
}

int CircuitDressing::padCount() const {
    int n = 0;
    for (const auto& part : pads_)
        for (const auto& h : part)
            if (h) ++n;
    return n;
}

DisplayObject& CircuitDressing::padOrNew(int part, int dot) {
    if (DisplayObject* p = pad(part, dot)) return *p;
    // Only a board emptied under a running tracer gets here; a fresh pad keeps play going.
    log::debug("Circuit Board Art: pad " + std::to_string(part) + "/" + std::to_string(dot) + " was gone; made anew");
    auto made = makePad();
    made->setWidth(PadSize);
    made->setHeight(PadSize);
    // at() throws on a bad index before the unchecked write to pads_ below, which placePads gave
    // the same shape as parts_.
    const Point at = parts_.at(part).at(dot);
    made->setPosition(at.x, at.y);
    made->setTint(Color::fromRgb(PadColour));
    pads_[part][dot] = made->weak();
    return board_.addChild(std::move(made));
}

// Without a child named "bg" the guides go in at index 0, below everything else.
int CircuitDressing::aboveBackground() const {
    if (DisplayObject* bg = board_.getChildByName("bg")) return board_.getChildIndex(*bg) + 1;
    return 0;
}

void CircuitDressing::secondFromTop(DisplayObject& item) {
    // With ten children the item lands at index 8, leaving exactly one above it.
    if (item.parent() == &board_) board_.setChildIndex(item, board_.numChildren() - 2);
}

// Meant to run once per part, in part order: takenBack counts guides from the front of guides_ to
// decide which ones stay.
void CircuitDressing::drawPartGuide(int part) {
    const FigurePart& dots = parts_.at(part);
    for (const auto& h : pads_[part])
        if (DisplayObject* p = h.get()) p->setVisible(true);
    // Writing i + 1 < size keeps an empty part from wrapping around; four dots give three guides.
    for (std::size_t i = 0; i + 1 < dots.size(); ++i) {
        auto guide = std::make_unique<Shape>();
        guide->setName("track");
        Graphics& g = guide->graphics();
        g.lineStyle(GuideWidth, Color::fromRgb(GuideColour));
        g.moveTo(dots[i].x, dots[i].y);
        g.lineTo(dots[i + 1].x, dots[i + 1].y);
        guides_.push_back(guide->weak());
        board_.addChildAt(std::move(guide), aboveBackground());
    }
}

DisplayObject& CircuitDressing::startMarker(int part, int dot) {
    DisplayObject& start = padOrNew(part, dot);
    start.setTint(Color::fromRgb(PadColour));
    // Inner pads rest at alpha 0, so making one visible is not enough to show it as a start.
    start.setAlpha(1);
    start.setVisible(true);
    return start;
}

// Segment `dot` runs from that dot to the next one, hence the + 1.
DisplayObject& CircuitDressing::endMarker(int part, int dot) { return padOrNew(part, dot + 1); }

void CircuitDressing::segmentAccepted(int part, int dot) {
    DisplayObject* start = pad(part, dot);
    if (!start) return;
    start->setTint(Color::fromRgb(PadColour));
    secondFromTop(*start);
    // An inner pad goes back to transparent once its segment is done; an end pad stays opaque.
    if (!isEnd(part, dot)) start->setAlpha(0);
}

void CircuitDressing::takenBack(int part, int dot) {
    // The tracks and pads of the parts after `part` go; its own pads from `dot` on look untraced.
    std::size_t tracks = 0;
    // Counts the guides that stay. With parts of 4, 3 and 5 dots and `part` 1, that is 3 + 2 = 5,
    // so the third part's guides are popped from the back.
    for (int p = 0; p <= part && p < static_cast<int>(parts_.size()); ++p) tracks += parts_[p].size() - 1;
    while (guides_.size() > tracks) {
        if (DisplayObject* g = guides_.back().get(); g && g->parent()) g->parent()->removeChild(*g);
        guides_.pop_back();
    }
    for (int p = part + 1; p < static_cast<int>(pads_.size()); ++p)
        for (const auto& h : pads_[p])
            if (DisplayObject* pad = h.get()) pad->setVisible(false);
    // A negative part has by now lost every guide and had every pad hidden, so there is nothing
    // left to reset.
    if (part < 0 || part >= static_cast<int>(pads_.size())) return;
    for (int d = std::max(dot, 0); d < static_cast<int>(pads_[part].size()); ++d) {
        DisplayObject* pad = pads_[part][d].get();
        if (!pad) continue;
        pad->setTint(Color::fromRgb(PadColour));
        pad->setAlpha(isEnd(part, d) ? 1 : 0);
        // Undoes any scale a pulse left on the pad.
        pad->setScale(restScale_);
        pad->setVisible(true);
    }
}

}  // namespace pintalo
