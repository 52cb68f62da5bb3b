#include "platform/backend/Letterbox.h"

#include <gtest/gtest.h>

namespace pintalo {
namespace {

TEST(Letterbox, FitsTheWholeStageCentredAndMapsPointsBack) {
    struct Case {
        int windowW, windowH;
        double scale, x, y;
    };
    // A 1080 x 1920 stage.
    const Case cases[] = {
        {1920, 1080, 0.5625, 656, 0},  // landscape: bands left and right
        {1080, 1920, 1, 0, 0},         // the stage's own shape
        {540, 1920, 0.5, 0, 480},      // taller than the stage: bands above and below
        {2160, 3840, 2, 0, 0},         // bigger: scaled up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        Letterbox b = Letterbox::fit(1080, 1920, c.windowW, c.windowH);
        EXPECT_DOUBLE_EQ(b.scale, c.scale);
        EXPECT_DOUBLE_EQ(b.x, c.x);
        EXPECT_DOUBLE_EQ(b.y, c.y);
        EXPECT_LE(b.x + b.width, c.windowW + 1e-9);
        EXPECT_LE(b.y + b.height, c.windowH + 1e-9);
        // The stage's corners and a point inside land where they are drawn, and back.
        for (Point p : {Point{0, 0}, Point{1080, 1920}, Point{250, 1700}}) {
            Point back = b.toStage(b.toWindow(p));
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
    }
}

TEST(Letterbox, AWindowTooBigForTheDesktopKeepsItsShape) {
    int w = 1080, h = 1920;
    fitWithin(w, h, 1920, 1050);
    EXPECT_EQ(h, 1050);
    EXPECT_EQ(w, 590);
    int small_w = 540, small_h = 960;
    fitWithin(small_w, small_h, 1920, 1050);  // fits already: unchanged
    EXPECT_EQ(small_w, 540);
    EXPECT_EQ(small_h, 960);
}

}  // namespace
}  // namespace pintalo
