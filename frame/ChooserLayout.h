#pragma once
// Where the chooser's model buttons go on their sheet: two columns, in chooser order, from the
// top left, in the sheet's units. A button's place is its centre (the model buttons have their
// reference point there).

#include <vector>

#include "platform/display/Geometry.h"

namespace pintalo {

struct ButtonSize {
    double width = 0;
    double height = 0;
};

// How far the second column sits from the first: by each button's own width, or by the first
// button's width for all of them (the `_k` buttons).
enum class ColumnGap { OwnWidth, FirstButtonWidth };

// A tenth of a button's width is left above and beside the first column, a fifth between the
// columns; each row starts a tenth of the width below the button above.
std::vector<Point> twoColumnLayout(const std::vector<ButtonSize>& buttons, ColumnGap gap);

}  // namespace pintalo
