/*
 * Answers each question by reading the live activity at that moment, so no copy held here can go
 * stale. Palette and block indices are positions in the activity's own lists, which lets an index
 * from wantedSpots go straight into spotOnScreen. While a tutorial card is up, both on-screen
 * lookups give no point and the board reads as not playable.
 */
#include "activities/placement3d/Placement3dProbe.h"

#include "activities/placement3d/Placement3d.h"
#include "platform/display/Stage.h"

namespace pintalo::placement {

std::optional<Point> pressPointOf(const Placement3d& activity, std::size_t block) {
    const auto& layer = activity.currentLayer();
    if (block >= layer.size() || !layer[block].clip || !layer[block].clip->visible()) return std::nullopt;
    const Clip& clip = *layer[block].clip;
    Stage& stage = activity.frame().services().stage();
    // The top face's middle first, then around the hexagon (the symbol's origin is its centre).
    static const Point kTries[] = {{0, -50}, {0, 0},    {-40, 20}, {40, 20}, {0, 60},   {-60, -40},
                                   {60, -40}, {0, -85}, {-70, 40}, {70, 40}, {-30, -60}, {30, -60}};
    // The offsets are in the block's own units, so localToGlobal carries them along with zoom and
    // pan. The first one whose hit test returns this very clip wins; a partly covered block can
    // still be found by a free corner.
    for (const Point& local : kTries) {
        const Point p = clip.localToGlobal(local);
        if (p.x < 0 || p.y < 0 || p.x >= stage.stageWidth() || p.y >= stage.stageHeight()) continue;
        if (stage.objectUnderPoint(p) == &clip) return p;
    }
    return std::nullopt;
}

BoardReading Placement3dProbe::board() const {
    BoardReading r;
    r.model = activity_.modelName();
    r.built = activity_.boardBuilt();
    r.playable = activity_.building() && !activity_.tutorialCard();
    // Finished layers go in as indices from 0: with three done, progress holds 0, 1 and 2.
    for (int k = 0; k < activity_.layersDone(); ++k) r.progress.insert(k);
    return r;
}

int Placement3dProbe::pickerCount() const { return static_cast<int>(activity_.palette().size()); }

std::optional<Point> Placement3dProbe::pickerOnScreen(int index) const {
    if (index < 0 || index >= pickerCount() || activity_.tutorialCard()) return std::nullopt;
    const DisplayObject* button = activity_.palette().button(static_cast<std::size_t>(index));
    const PaletteStrip& strip = activity_.strip();
    if (!button || !strip.isOpen() || !strip.shown() || !strip.swatchInWindow(*button)) return std::nullopt;
    const Rect b = button->getBounds(nullptr);
    return b.centre();
}

bool Placement3dProbe::picked() const { return activity_.selectedType().has_value(); }

int Placement3dProbe::spotCount() const { return static_cast<int>(activity_.currentLayer().size()); }

std::optional<Point> Placement3dProbe::spotOnScreen(int index) const {
    // Negative indices must stop here, as the cast would turn -1 into a huge number; pressPointOf
    // turns down those past the end.
    if (index < 0 || activity_.tutorialCard()) return std::nullopt;
    return pressPointOf(activity_, static_cast<std::size_t>(index));
}

std::vector<int> Placement3dProbe::wantedSpots() const {
    std::vector<int> wanted;
    const auto& picked = activity_.selectedType();
    if (!picked || !activity_.building()) return wanted;
    const auto& layer = activity_.currentLayer();
    for (std::size_t i = 0; i < layer.size(); ++i) {
        // A block counts as wanted when its clip's name contains the picked type's name.
        if (!layer[i].coloured && layer[i].clip && layer[i].clip->name().find(*picked) != std::string::npos)
            wanted.push_back(static_cast<int>(i));
    }
    return wanted;
}

}  // namespace pintalo::placement
