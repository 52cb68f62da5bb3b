/*
 * Works in one pass from the front, since from the third button on each height builds on the
 * button two places earlier, in the same column.
 */
#include "frame/ChooserLayout.h"

namespace pintalo {

std::vector<Point> twoColumnLayout(const std::vector<ButtonSize>& buttons, ColumnGap gap) {
    std::vector<Point> places(buttons.size());
    if (buttons.empty()) return places;
    double firstWidth = buttons.front().width;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        double w = buttons[i].width, h = buttons[i].height;
        double middle = gap == ColumnGap::FirstButtonWidth ? firstWidth : w;
        // With buttons of 100 by 80, the columns are centred at x 60 and 170, and the rows at y 50
        // and 140.
        places[i].x = i % 2 == 0 ? w / 2 + w / 10 : w / 2 + middle + w / 5;
        places[i].y = i < 2 ? h / 2 + w / 10 : places[i - 2].y + h + w / 10;
    }
    return places;
}

}  // namespace pintalo
