#include <gtest/gtest.h>

#include "activities/kolam_art/KolamWalk.h"

namespace pintalo {
namespace {

// Part 0: a four-entry path; part 1: a closed triangle; part 2: one stroke.
std::vector<KolamPath> design() {
    return {{{0, 0}, {0, 1}, {0, 2}, {1, 2}}, {{2, 0}, {2, 1}, {3, 0}, {2, 0}}, {{4, 4}, {4, 3}}};
}

// Plays `strokes` strokes from the start, as the child would.
void play(KolamWalk& w, int strokes) {
    for (int i = 0; i < strokes; ++i) {
        w.press();
        if (w.accept() == KolamWalk::Stroke::NextPart) w.playGame();
    }
}

TEST(KolamWalkTest, ANewModelOffersItsFirstStrokeWithOneDotReached) {
    KolamWalk w(design());
    EXPECT_EQ(w.totalDots(), 10);
    ASSERT_EQ(w.playGame(), KolamWalk::Play::MarkStroke);
    EXPECT_EQ(w.completedDots(), 1);
    EXPECT_TRUE(w.firstTime());
    EXPECT_EQ(w.startDot(), (LatticeDot{0, 0}));
    EXPECT_EQ(w.targetDot(), (LatticeDot{0, 1}));
    // The first press moves the index to the target; pressing again (after a lift) does not.
    w.press();
    EXPECT_EQ(w.dotFinal(), 1);
    w.press();
    EXPECT_EQ(w.dotFinal(), 1);
    EXPECT_EQ(w.startDot(), (LatticeDot{0, 0}));
    EXPECT_EQ(w.targetDot(), (LatticeDot{0, 1}));
}

TEST(KolamWalkTest, StrokesRunThroughAPartAndOnToTheNext) {
    KolamWalk w(design());
    w.playGame();
    w.press();
    EXPECT_EQ(w.accept(), KolamWalk::Stroke::NextInPart);
    EXPECT_EQ(w.startDot(), (LatticeDot{0, 1}));
    EXPECT_EQ(w.targetDot(), (LatticeDot{0, 2}));
    EXPECT_EQ(w.accept(), KolamWalk::Stroke::NextInPart);
    EXPECT_EQ(w.accept(), KolamWalk::Stroke::NextPart);  // the drag ends here
    EXPECT_EQ(w.completedDots(), 4);
    ASSERT_EQ(w.playGame(), KolamWalk::Play::MarkStroke);  // the next part's first dot counts
    EXPECT_EQ(w.completedDots(), 5);
    EXPECT_EQ(w.startDot(), (LatticeDot{2, 0}));
    EXPECT_EQ(w.targetDot(), (LatticeDot{2, 1}));
    play(w, 3);
    EXPECT_FALSE(w.complete());
    w.press();
    EXPECT_EQ(w.accept(), KolamWalk::Stroke::Complete);
    EXPECT_TRUE(w.complete());
    EXPECT_EQ(w.completedDots(), w.totalDots());
    EXPECT_EQ(w.savedValue(), 0);
}

// Leaving saves completedDots - 1; reopening walks that many steps back in, redrawing the
// strokes passed, and the following playGame marks where the child left off.
TEST(KolamWalkTest, SavedStepsComeBackExactly) {
    struct Case {
        int strokesPlayed;
        int saved;
        int redrawn;
        LatticeDot start, target;
        int dotsReached;
    };
    const Case cases[] = {
        {0, 0, 0, {0, 0}, {0, 1}, 1},
        {2, 2, 2, {0, 2}, {1, 2}, 3},   // two strokes of part 0
        {3, 4, 3, {2, 0}, {2, 1}, 5},   // right after finishing part 0 of a four-entry path
        {5, 6, 5, {3, 0}, {2, 0}, 7},
        {6, 8, 6, {4, 4}, {4, 3}, 9},   // only the last stroke left
    };
    for (const Case& c : cases) {
        KolamWalk live(design());
        live.playGame();
        play(live, c.strokesPlayed);
        EXPECT_EQ(live.savedValue(), c.saved) << c.strokesPlayed;

        KolamWalk back(design());
        std::vector<std::pair<LatticeDot, LatticeDot>> drawn;
        back.restore(live.savedValue(), [&](LatticeDot a, LatticeDot b) { drawn.push_back({a, b}); });
        ASSERT_EQ(back.playGame(), KolamWalk::Play::MarkStroke);
        EXPECT_EQ(static_cast<int>(drawn.size()), c.redrawn) << c.strokesPlayed;
        EXPECT_EQ(back.startDot(), c.start) << c.strokesPlayed;
        EXPECT_EQ(back.targetDot(), c.target) << c.strokesPlayed;
        EXPECT_EQ(back.completedDots(), c.dotsReached) << c.strokesPlayed;
        EXPECT_EQ(back.savedValue(), c.saved) << "leaving at once keeps the value";
    }
}

TEST(KolamWalkTest, AWalkThatStopsAfterAPartsLastStrokeMovesOnToTheNextPart) {
    KolamWalk w(design());
    std::vector<std::pair<LatticeDot, LatticeDot>> drawn;
    w.restore(3, [&](LatticeDot a, LatticeDot b) { drawn.push_back({a, b}); });
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(w.completedDots(), 3);
    ASSERT_EQ(w.playGame(), KolamWalk::Play::MarkStroke);
    EXPECT_EQ(w.completedDots(), 4);  // s + 1
    EXPECT_EQ(w.partFinal(), 1);
    EXPECT_EQ(w.startDot(), (LatticeDot{2, 0}));
}

// Values no play could have saved: cut so that at least the last stroke is left to draw.
TEST(KolamWalkTest, SavedValuesBeyondTheModelLeaveTheLastStroke) {
    for (int s : {9, 10, 500, -3}) {
        KolamWalk w(design());
        int drawn = 0;
        w.restore(s, [&](LatticeDot, LatticeDot) { ++drawn; });
        ASSERT_EQ(w.playGame(), KolamWalk::Play::MarkStroke) << s;
        EXPECT_EQ(drawn, s < 0 ? 0 : 6) << s;
    }
    KolamWalk one({{{1, 1}, {1, 2}}});
    one.restore(1, {});
    EXPECT_EQ(one.playGame(), KolamWalk::Play::MarkStroke);
    EXPECT_EQ(one.completedDots(), 1);
}

TEST(KolamWalkTest, AZeroLengthStrokeIsAStrokeLikeAnyOther) {
    KolamWalk w({{{1, 1}, {1, 1}, {1, 2}}});
    w.playGame();
    EXPECT_EQ(w.startDot(), w.targetDot());
    w.press();
    EXPECT_EQ(w.accept(), KolamWalk::Stroke::NextInPart);
    EXPECT_EQ(w.completedDots(), 2);
}

TEST(KolamWalkTest, AnEmptyDesignIsCompleteAtOnceWithNothingToDraw) {
    KolamWalk w({});
    EXPECT_EQ(w.totalDots(), 0);
    EXPECT_EQ(w.restore(4, {}), 0);
    EXPECT_EQ(w.playGame(), KolamWalk::Play::Complete);
}

}  // namespace
}  // namespace pintalo
