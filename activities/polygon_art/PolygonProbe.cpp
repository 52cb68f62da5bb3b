/*
 * Answers each query from the live board and palette and stores nothing itself. Picker index n
 * stands for the swatch named x(n+1), while a spot index is a position in the board's region list,
 * so the results of wantedSpots can be passed straight to spotOnScreen. Positions are stage
 * points, and no value means that there is nothing to press at the moment.
 */
#include "activities/polygon_art/PolygonProbe.h"

#include "activities/polygon_art/PolygonArt.h"
#include "frame/StageItems.h"
#include "platform/display/TextField.h"

namespace pintalo::polygon {

BoardReading PolygonProbe::board() const {
    BoardReading r;
    r.model = activity_.objectName();
    // A region count alone is not enough: without a model name the reading stays unbuilt and
    // carries no progress.
    r.built = activity_.board().regionCount() > 0 && !r.model.empty();
    if (!r.built) return r;
    r.playable = activity_.playing();
    const auto& regions = activity_.board().regions();
    for (std::size_t i = 0; i < regions.size(); ++i)
        if (regions[i].filled) r.progress.insert(static_cast<int>(i));
    return r;
}

int PolygonProbe::pickerCount() const {
    Clip* palette = activity_.colorPallete();
    if (!palette) return 0;
    // Counting stops at the first gap in the names: x1, x2 and x4 give 2.
    int n = 0;
    while (palette->getChildByName("x" + std::to_string(n + 1))) ++n;
    return n;
}

std::optional<Point> PolygonProbe::pickerOnScreen(int index) const {
    Clip* palette = activity_.colorPallete();
    DisplayObject* swatch = palette ? palette->getChildByName("x" + std::to_string(index + 1)) : nullptr;
    auto& strip = const_cast<PolygonArt&>(activity_).colorContainer();
    // A swatch swiped out of the strip's window still exists in the palette, but has no point to
    // press.
    if (!swatch || !strip.shown() || !strip.swatchInWindow(*swatch)) return std::nullopt;
    return stageCentreOf(*swatch);
}

bool PolygonProbe::picked() const { return activity_.board().chooseColor().has_value(); }

int PolygonProbe::spotCount() const { return activity_.board().regionCount(); }

std::optional<Point> PolygonProbe::spotOnScreen(int index) const {
    const auto& regions = activity_.board().regions();
    if (index < 0 || index >= static_cast<int>(regions.size())) return std::nullopt;
    // The number field is the preferred target; the region clip stands in when there is none.
    const DisplayObject* target = regions[index].number.get();
    if (!target) target = regions[index].clip.get();
    if (!target) return std::nullopt;
    return stageCentreOf(*target);
}

std::vector<int> PolygonProbe::wantedSpots() const {
    std::vector<int> wanted;
    const auto& b = activity_.board();
    if (!b.chooseColor()) return wanted;
    for (std::size_t i = 0; i < b.regions().size(); ++i)
        if (!b.regions()[i].filled && b.regions()[i].numberText == b.colorNumber()) wanted.push_back(static_cast<int>(i));
    return wanted;
}

std::optional<std::pair<std::string, std::string>> PolygonProbe::savedPlaceholder() const {
    return std::make_pair(std::string(PlaceholderFile::kPath), std::string(PlaceholderFile::kPlaceholder));
}

}  // namespace pintalo::polygon
