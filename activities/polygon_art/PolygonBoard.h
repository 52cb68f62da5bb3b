#pragma once
// The colouring of one opened picture: its numbered regions (the drawn clips of the picture's
// current view: child 0 the fill, child 1 the number field), the selected colour and number,
// and what a tap on a region does. Regions start grey with black numbers; picking a swatch
// lights the regions of its number; a tap on a region of that number fills it (fill and
// number) with the colour, once. Filled regions keep their colour whatever is picked later.
//
// The board only colours and counts; the activity wires the taps and plays the sounds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {
class TextField;
}

namespace pintalo::polygon {

// The number of a swatch named `x12`: its name without the first character ("12").
std::string swatchNumber(const std::string& swatchName);
// The flat colour of a swatch's own drawing under its middle (the topmost solid fill there).
std::optional<uint32_t> swatchColour(const DisplayObject& swatch);

class PolygonBoard {
public:
    struct Region {
        WeakHandle<Clip> clip;
        WeakHandle<DisplayObject> fill;
        WeakHandle<TextField> number;
        std::string numberText;
        bool filled = false;
    };
    enum class Tap {
        Ignored,  // gone or filled already
        NoMatch,  // another number, or no swatch picked
        Filled,
    };

    // Counts and greys the regions of the picture's current view (`regionCount`, `adder` 0).
    void setUp(Clip& picture);
    void clear();

    // Picks a colour and a number (`chooseColor`, `colorNumber`) and lights the matching
    // regions; the number fields stop taking pointer input.
    void select(uint32_t colour, std::string number);
    void clearSelection();

    Tap tap(std::size_t region);
    bool complete() const { return regionCount_ > 0 && adder_ == regionCount_; }

    std::vector<Region>& regions() { return regions_; }
    const std::vector<Region>& regions() const { return regions_; }
    int regionCount() const { return regionCount_; }
    int adder() const { return adder_; }
    const std::optional<uint32_t>& chooseColor() const { return chooseColor_; }
    const std::string& colorNumber() const { return colorNumber_; }

private:
    std::vector<Region> regions_;
    int regionCount_ = 0;
    int adder_ = 0;
    std::optional<uint32_t> chooseColor_;
    std::string colorNumber_;
};

}  // namespace pintalo::polygon
