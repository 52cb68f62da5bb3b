/*
 * Translates the tracer's state into the readings asked for from outside. Both methods use the
 * tracer only after ready() has held, since ready() includes that it exists.
 */
#include "activities/kolam_art/KolamProbe.h"

#include "activities/kolam_art/KolamArt.h"

namespace pintalo {

BoardReading KolamProbe::board() const {
    BoardReading r;
    const KolamTracer* tracer = activity_.tracer();
    r.built = activity_.ready();
    if (!r.built) return r;
    r.model = activity_.frame().levelnumber();
    r.playable = tracer->offering();
    // Strokes are numbered in drawing order, restored ones first: 3 restored and 2 drawn give
    // restored 0 to 2 and progress 0 to 4.
    for (int i = 0; i < tracer->restoredStrokes(); ++i) r.restored.insert(i);
    // What Back would save: the strokes drawn, or nothing once the kolam is finished.
    if (!tracer->walk().complete())
        for (int i = 0; i < tracer->lines().strokeCount(); ++i) r.progress.insert(i);
    return r;
}

std::optional<std::pair<Point, Point>> KolamProbe::invitedStroke() const {
    const KolamTracer* tracer = activity_.tracer();
    if (!activity_.ready() || !tracer->offering()) return std::nullopt;
    return std::make_pair(tracer->onStage(tracer->startDot()), tracer->onStage(tracer->targetDot()));
}

}  // namespace pintalo
