/*
 * Turns the activity's live counters into a board reading and the two screen points of the next
 * stroke.
 */
#include "activities/stick_art/StickProbe.h"

#include "activities/stick_art/StickArt.h"

namespace pintalo {

BoardReading StickProbe::board() const {
    BoardReading r;
    r.model = activity_.objectName();
    r.built = activity_.totalDots() > 0;
    if (!r.built) return r;
    r.playable = activity_.playing();
    // Sticks are numbered in laying order: with 3 restored and 5 laid, restored is 0 to 2 and
    // progress 0 to 4.
    for (int i = 0; i < activity_.restoredSticks(); ++i) r.restored.insert(i);
    // Back saves the sticks laid, and nothing for a finished picture.
    if (!activity_.finished())
        for (int i = 0; i < activity_.completedDots(); ++i) r.progress.insert(i);
    return r;
}

std::optional<std::pair<Point, Point>> StickProbe::invitedStroke() const {
    if (!activity_.playing()) return std::nullopt;
    auto a = activity_.endOnScreen(activity_.partFinal(), activity_.startPoint());
    auto b = activity_.endOnScreen(activity_.partFinal(), activity_.endPoint());
    if (!a || !b) return std::nullopt;
    return std::make_pair(*a, *b);
}

}  // namespace pintalo
