/*
 * Answers each question from the activity's present state through a reference, so the activity
 * must outlive the probe.
 */
#include "activities/string_art/StringProbe.h"

#include "activities/string_art/StringArt.h"

namespace pintalo {

BoardReading StringProbe::board() const {
    BoardReading r;
    r.model = activity_.objectName();
    r.built = activity_.totalDots() > 0;
    r.playable = r.built && activity_.playing();
    return r;
}

std::optional<std::pair<Point, Point>> StringProbe::invitedStroke() const {
    if (!activity_.playing()) return std::nullopt;
    const int string = activity_.partFinal();
    const int from = activity_.currentPin();
    auto a = activity_.pinOnScreen(string, from);
    auto b = activity_.pinOnScreen(string, from + 1);
    if (!a) return std::nullopt;
    // When the next pin has no position, the stroke starts and ends on the current pin.
    return std::make_pair(*a, b ? *b : *a);
}

}  // namespace pintalo
