// The chooser's two-column rule on its own, with buttons of different sizes: the first
// column's margins, the second column's gap by each button's width or by the first button's,
// and each row below the button two places before it.

#include <gtest/gtest.h>

#include "frame/ChooserLayout.h"

namespace pintalo {
namespace {

TEST(ChooserLayout, TwoColumnsOfMixedSizes) {
    const std::vector<ButtonSize> sizes = {{100, 50}, {200, 80}, {50, 40}, {100, 60}, {10, 10}};
    struct Case {
        ColumnGap gap;
        std::vector<Point> places;
    };
    // Rows: 35 = 25 + 10; 80 = 35 + 40 + 5; 91 = 80 + 10 + 1 (left column); 60, 130 (right).
    for (const Case& c : {Case{ColumnGap::OwnWidth, {{60, 35}, {340, 60}, {30, 80}, {170, 130}, {6, 91}}},
                          Case{ColumnGap::FirstButtonWidth, {{60, 35}, {240, 60}, {30, 80}, {170, 130}, {6, 91}}}}) {
        std::vector<Point> got = twoColumnLayout(sizes, c.gap);
        ASSERT_EQ(got.size(), c.places.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].x, c.places[i].x) << "button " << i << " gap " << static_cast<int>(c.gap);
            EXPECT_DOUBLE_EQ(got[i].y, c.places[i].y) << "button " << i << " gap " << static_cast<int>(c.gap);
        }
    }
    EXPECT_TRUE(twoColumnLayout({}, ColumnGap::OwnWidth).empty());
}

}  // namespace
}  // namespace pintalo
