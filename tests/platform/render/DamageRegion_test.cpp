/*
 * Checks how added rectangles become a short list of whole-pixel areas within a screen. One test
 * compares exact results for small cases; the other adds many scattered rectangles under a cap and
 * checks that none is lost.
 */
#include "platform/render/DamageRegion.h"

#include <gtest/gtest.h>

namespace pintalo {
namespace {

TEST(DamageRegion, RoundsOutClipsAndMerges) {
    struct Case {
        const char* what;
        std::vector<Rect> added;
        std::vector<Rect> expected;
    };
    // In the first case x runs from 1.5 to 4.5 and grows to 1 to 5, hence width 4. In the last,
    // the third rectangle joins the first as 0 to 45, which now meets the one at 40, giving 0 to
    // 50.
    const Case cases[] = {
        {"fractions grow to whole pixels", {{1.5, 2.2, 3, 3}}, {{1, 2, 4, 4}}},
        {"cut to the screen", {{-10, 90, 30, 30}}, {{0, 90, 20, 10}}},
        {"outside the screen is nothing", {{200, 0, 10, 10}}, {}},
        {"overlapping ones merge", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"far apart ones stay apart", {{0, 0, 10, 10}, {50, 50, 10, 10}}, {{0, 0, 10, 10}, {50, 50, 10, 10}}},
        {"one inside another adds nothing", {{0, 0, 50, 50}, {10, 10, 5, 5}}, {{0, 0, 50, 50}}},
        {"a union can swallow a third", {{0, 0, 10, 10}, {40, 0, 10, 10}, {5, 0, 40, 10}}, {{0, 0, 50, 10}}},
    };
    for (const auto& c : cases) {
        DamageRegion d({0, 0, 100, 100});
        for (const auto& r : c.added) d.add(r);
        EXPECT_EQ(d.rects(), c.expected) << c.what;
    }
}

TEST(DamageRegion, KeepsToItsCapAndStillCoversEverything) {
    DamageRegion d({0, 0, 1000, 1000}, 4);
    std::vector<Rect> added;
    for (int i = 0; i < 30; ++i) {
        // The multipliers scatter the squares; positions stay below 900, so with a side of 12 none
        // is cut by the 1000-pixel screen.
        Rect r{static_cast<double>((i * 137) % 900), static_cast<double>((i * 311) % 900), 12, 12};
        added.push_back(r);
        d.add(r);
    }
    EXPECT_LE(d.rects().size(), 4u);
    for (const auto& r : added) {
        bool inside = false;
        // A single kept rectangle must hold the whole square; partial cover by several does not
        // count.
        for (const auto& e : d.rects())
            inside |= e.x <= r.x && e.y <= r.y && e.right() >= r.right() && e.bottom() >= r.bottom();
        EXPECT_TRUE(inside) << r.x << "," << r.y;
    }
}

}  // namespace
}  // namespace pintalo
