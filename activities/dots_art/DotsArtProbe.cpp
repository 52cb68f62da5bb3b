/*
 * Answers questions about the running activity by reading its rules, picture and palette strip
 * afresh on each call, so the only thing held is the reference to the activity. Palette questions
 * go to the rules and the strip, circle questions to the picture. Each pointer is tested first,
 * and a null one gives an empty, zero or false answer.
 */
#include "activities/dots_art/DotsArtProbe.h"

#include "activities/dots_art/DotsArt.h"

namespace pintalo::dots {

namespace {

// The centre alone decides, edges included: in an area from x 0 to 100 an object centred at x 100
// counts, though half of it lies outside.
std::optional<Point> centreOnScreen(const DisplayObject* o, const Rect& area) {
    if (!o) return std::nullopt;
    const Rect b = o->getBounds(nullptr);
    const Point c = b.centre();
    if (c.x < area.x || c.x > area.right() || c.y < area.y || c.y > area.bottom()) return std::nullopt;
    return c;
}

}  // namespace

BoardReading DotsArtProbe::board() const {
    BoardReading r;
    r.model = activity_.modelName();
    const DotsBoard* rules = activity_.rules();
    r.built = rules != nullptr;
    r.playable = r.built;
    if (!rules) return r;
    for (int i = 0; i < rules->circleCount(); ++i)
        if (rules->state(i) == CircleState::Filled) r.progress.insert(i);
    return r;
}

int DotsArtProbe::pickerCount() const { return activity_.rules() ? activity_.rules()->pickableNumbers() : 0; }

std::optional<Point> DotsArtProbe::pickerOnScreen(int index) const {
    const DotsBoard* rules = activity_.rules();
    if (!rules || index < 0 || index >= rules->pickableNumbers()) return std::nullopt;
    // Indexes start at 0 but palette numbers at 1, so index 0 asks for button 1.
    const DisplayObject* button = activity_.paletteButton(index + 1);
    const PaletteStrip& strip = activity_.strip();
    if (!button || !strip.swatchInWindow(*button)) return std::nullopt;
    return centreOnScreen(button, strip.windowOnScreen());
}

bool DotsArtProbe::picked() const { return activity_.rules() && activity_.rules()->picked().has_value(); }

int DotsArtProbe::spotCount() const { return activity_.picture() ? activity_.picture()->circleCount() : 0; }

std::optional<Point> DotsArtProbe::spotOnScreen(int index) const {
    const DotsPicture* picture = activity_.picture();
    if (!picture || index < 0 || index >= picture->circleCount()) return std::nullopt;
    return centreOnScreen(picture->circle(index), activity_.reachableArea());
}

std::vector<int> DotsArtProbe::wantedSpots() const {
    std::vector<int> wanted;
    const DotsBoard* rules = activity_.rules();
    if (!rules || !rules->picked()) return wanted;
    // Circles marked wrong are wanted too, since Filled alone rules a circle out.
    for (int i = 0; i < rules->circleCount(); ++i)
        if (rules->state(i) != CircleState::Filled && rules->numberOf(i) == *rules->picked()) wanted.push_back(i);
    return wanted;
}

}  // namespace pintalo::dots
