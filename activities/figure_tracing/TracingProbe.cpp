/*
 * Turns the state of a FigureTracer into plain readings: how many segments are drawn or restored,
 * and the stroke on offer with both ends converted from board to global coordinates.
 */
#include "activities/figure_tracing/TracingProbe.h"

#include "activities/figure_tracing/FigureTracer.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"

namespace pintalo {

BoardReading TracingProbe::board() const {
    BoardReading r;
    r.model = model_;
    r.built = tracer_ && !model_.empty();
    if (!r.built) return r;
    r.playable = tracer_->offering();
    const auto drawn = tracer_->drawnSegments();
    int restored = 0;
    for (const Shape* s : drawn) restored += s->name() == "segment";
    for (int i = 0; i < static_cast<int>(drawn.size()); ++i) r.progress.insert(i);
    // Only the count of "segment" shapes matters: with 5 drawn and 2 so named, progress is 0 to 4
    // and restored 0 to 1.
    for (int i = 0; i < restored; ++i) r.restored.insert(i);
    return r;
}

std::optional<std::pair<Point, Point>> TracingProbe::invitedStroke() const {
    if (!tracer_ || !tracer_->offering()) return std::nullopt;
    const Container& board = tracer_->board();
    return std::make_pair(board.localToGlobal(tracer_->segmentStart()), board.localToGlobal(tracer_->segmentEnd()));
}

}  // namespace pintalo
