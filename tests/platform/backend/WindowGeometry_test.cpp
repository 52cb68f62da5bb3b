/*
 * Checks the arithmetic of window sizes and places on plain rectangles, with no window opened, and
 * then the round trip of a place through a store on disk. Sizes and places are worked from tables,
 * one row per situation.
 */
#include "platform/backend/WindowGeometry.h"

#include <gtest/gtest.h>

#include "app/TestSupport.h"
#include "platform/backend/RememberedPlace.h"
#include "platform/store/StoreDatabase.h"

namespace pintalo {
namespace {

using windowgeometry::defaultSize;

// On the 1440 high desktop, 90% is 1296, and 1296 x 9 / 16 gives a width of 729. At density 2 the
// window is 810 high in desktop units while the stage has 1620 device pixels, so the two sizes
// differ only there.
TEST(WindowGeometry, TheDefaultSizeIsTheLargestPortraitInMostOfTheUsableAreaAndNeverBelowTheShape) {
    struct Case {
        Rect usable;
        double density;
        int stageW, stageH, windowW, windowH;
    };
    const Case cases[] = {
        {{0, 0, 2560, 1440}, 1, 729, 1296, 729, 1296},      // a desktop: 90% of its height
        {{0, 27, 1920, 1053}, 1, 540, 960, 540, 960},       // 90% would be below the shape
        {{0, 0, 1440, 900}, 2, 911, 1620, 456, 810},        // a dense laptop: the stage in device pixels
        {{0, 0, 1366, 768}, 1, 432, 768, 432, 768},         // smaller than the shape: the whole height
        {{0, 0, 3840, 2160}, 1, 1093, 1944, 1093, 1944},    // a large screen
        {{0, 0, 1080, 1920}, 1, 972, 1728, 972, 1728},      // a portrait screen: 90% of its width
        {{0, 0, 0, 0}, 1, 540, 960, 540, 960},              // unknown: the shape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height));
        const auto size = defaultSize(c.usable, c.density);
        EXPECT_EQ(size.stageWidth, c.stageW);
        EXPECT_EQ(size.stageHeight, c.stageH);
        EXPECT_EQ(size.windowWidth, c.windowW);
        EXPECT_EQ(size.windowHeight, c.windowH);
    }
}

TEST(WindowGeometry, ARememberedPlaceIsBroughtOntoTheScreensPresent) {
    const std::vector<Rect> screens = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
    struct Case {
        const char* what;
        WindowPlace remembered, expected;
    };
    // The second screen ends at 1920 + 2560 = 4480, so a window 600 wide is pulled back to x =
    // 3880. A height of 1400 shrinks to 1080 and takes the width from 700 to 540. A place on no
    // screen is centred on the first: (1920 - 600) / 2 = 660.
    const Case cases[] = {
        {"inside a screen: as it was", {100, 50, 600, 900, false}, {100, 50, 600, 900, false}},
        {"on the second screen", {2000, 100, 800, 1300, true}, {2000, 100, 800, 1300, true}},
        {"hanging off the right edge", {4200, 100, 600, 900, false}, {3880, 100, 600, 900, false}},
        {"taller than its screen: shrunk, its shape kept", {100, 0, 700, 1400, false}, {100, 0, 540, 1080, false}},
        {"on a screen unplugged since", {-3000, 200, 600, 900, false}, {660, 90, 600, 900, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(windowgeometry::clampToScreens(c.remembered, screens), c.expected);
    }
}

TEST(RememberedPlace, ThePlaceSurvivesTheStoreAndNonsenseIsLeftAlone) {
    testing::TempDir dir;
    {
        StoreDatabase stores(dir.path());
        KeyValueStore& store = stores.open(rememberedplace::kStoreName);
        EXPECT_FALSE(rememberedplace::read(store)) << "nothing remembered before the first run";
        rememberedplace::write(store, {40, 60, 700, 1240, true});
    }
    // The first database has been destroyed by now, so the place read here comes from the
    // directory and not from an object still in memory.
    StoreDatabase stores(dir.path());
    KeyValueStore& store = stores.open(rememberedplace::kStoreName);
    EXPECT_EQ(rememberedplace::read(store), (WindowPlace{40, 60, 700, 1240, true}));
    for (double bad : {0.0, -5.0, 1e9}) {
        // Only the width is spoilt; the other values stay as written, so a refusal can only be due
        // to it.
        store.set("width", bad);
        EXPECT_FALSE(rememberedplace::read(store)) << bad;
    }
    store.set("width", "wide");
    EXPECT_FALSE(rememberedplace::read(store));
}

}  // namespace
}  // namespace pintalo
