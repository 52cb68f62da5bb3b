/*
 * Drives the circuit board activity from the chooser to the finished figure through a
 * CircuitSession, which supplies taps, strokes, simulated time and recorded output lines. Most
 * cases use five equal small models, so that the expected numbers can be worked out by hand. A
 * test enters, opens a model, acts, lets time pass and compares the display tree, or the lines
 * recorded since a mark, with expected values. The passes matter: some screens change only when
 * their waits have run out, so a shorter pass can read an earlier screen.
 */
#include "activities/circuit_board_art/CircuitBoardArt.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "activities/figure_tracing/FigureSolver.h"
#include "activities/circuit_board_art/CircuitSession.h"
#include "platform/display/Shape.h"
#include "platform/log/Log.h"

namespace pintalo {
namespace {

using testing::CircuitSession;
using testing::CircuitSessionOptions;

// Five equal models: an L of two segments, a part of one dot (dropped), a part of one
// segment. The offsets x and y are far from 0, and must change nothing.
std::string fixtureFigures() {
    // Part 2 has a single dot and so no segment; the tests' parts 0 and 1 are therefore part1 and
    // part3 of this text.
    std::string models;
    for (int k = 1; k <= 5; ++k)
        models += "<dots name=\"Fix" + std::to_string(k) + "\" x=\"300.7\" y=\"-200\">"
                  "<part1><dot xPos=\"-100\" yPos=\"-100\"/><dot xPos=\"100\" yPos=\"-100\"/>"
                  "<dot xPos=\"100\" yPos=\"100\"/></part1>"
                  "<part2><dot xPos=\"-150\" yPos=\"0\"/></part2>"
                  "<part3><dot xPos=\"-100\" yPos=\"100\"/><dot xPos=\"0\" yPos=\"150\"/></part3></dots>";
    return "<CircuitArt>" + models + "</CircuitArt>";
}

CircuitSessionOptions withFixture() {
    CircuitSessionOptions o;
    o.figureFile = fixtureFigures();
    return o;
}

const std::vector<Point> kPart1 = {{-100, -100}, {100, -100}, {100, 100}};

// The shipped figure file's names, by chooser name.
std::string shippedName(const std::string& level) {
    static const std::map<std::string, std::string> names = {
        {"level1", "Robot"}, {"level2", "Rocket"}, {"level3", "Chip"}, {"level4", "Bulb"}, {"level5", "Car"}};
    return names.at(level);
}

TEST(CircuitBoardArt, TwoEntriesCanShowTwoOrdersAndNextFollowsTheOrderShown) {
    CircuitSession s;
    std::set<std::vector<std::string>> orders;
    std::vector<std::string> shown;
    // Equal orders may turn up among the six entries; the test asks only for two different ones.
    for (int entry = 0; entry < 6; ++entry) {
        s.enter();
        ASSERT_NE(s.activity(), nullptr);
        shown = s.frame().objArr();
        ASSERT_EQ(shown.size(), 5u);
        // The buttons stand in that order: left to right, then top to bottom.
        Container* sheet = s.frame().chooserSheet();
        for (std::size_t i = 1; i < shown.size(); ++i) {
            DisplayObject* a = sheet->getChildByName(shown[i - 1]);
            DisplayObject* b = sheet->getChildByName(shown[i]);
            EXPECT_TRUE(a->y() < b->y() || (a->y() == b->y() && a->x() < b->x())) << shown[i];
        }
        orders.insert(shown);
        // The last entry stays in the chooser, so shown is still the order on screen for the steps
        // below.
        if (entry < 5) s.goHome();
    }
    EXPECT_GE(orders.size(), 2u);

    // Next from the last model of the order shown wraps to its first, then goes on.
    s.openModel(shown.back());
    ASSERT_NE(s.tracer(), nullptr);
    // From shown[4] the first tap has to open shown[0] and the second shown[1]; a Next that
    // followed level1 to level5 would fail unless the shuffle happened to match.
    for (std::size_t step = 0; step < 2; ++step) {
        ASSERT_TRUE(solveFigure(*s.tracer(), s.backend()).failed() == false);
        s.pass(1200);
        auto mark = s.mark();
        ASSERT_TRUE(s.tap("nextBtn"));
        s.pass(1600);
        auto lines = s.analyticsSince(mark);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "analytics\tCircuit Board Art : Model Opened\t" + shippedName(shown[step]));
        EXPECT_EQ(s.frame().levelnumber(), shown[step]);
    }
}

TEST(CircuitBoardArt, FinishedPartShowsItsGuideItsLineAndItsTwoEndPadsOnly) {
    CircuitSession s(withFixture());
    s.enter();
    s.openModel("level1");
    FigureTracer* tracer = s.tracer();
    ASSERT_NE(tracer, nullptr);
    CircuitDressing* d = s.activity()->dressing();
    // totalDots counts segments, 2 in part 1 and 1 in part 3, while padCount counts dots, 3 and 2.
    EXPECT_EQ(tracer->totalDots(), 3);
    EXPECT_EQ(d->padCount(), 5) << "the one-dot part leaves nothing on the board";

    // Offered: only part 1's ends are seen; the pads of part 3 wait hidden.
    auto seen = [&](int part, int dot) { return CircuitSession::shown(d->pad(part, dot)); };
    EXPECT_TRUE(seen(0, 0));
    EXPECT_FALSE(seen(0, 1));
    EXPECT_TRUE(seen(0, 2));
    EXPECT_FALSE(seen(1, 0));
    EXPECT_EQ(d->guides().size(), 2u);
    EXPECT_EQ(s.grid()->getChildAt(0)->name(), "bg");
    EXPECT_EQ(s.grid()->getChildAt(1)->name(), "track");

    // Both segments in one stroke, through the corner; the stroke ends with the part.
    s.stroke(kPart1, false);
    // Both are read before the release below, so it is the finished part that ends the stroke and
    // not the lifted finger.
    EXPECT_EQ(tracer->partFinal(), 1);
    EXPECT_FALSE(tracer->stroking());
    s.backend().release(0, s.onScreen(kPart1.back()));

    EXPECT_TRUE(seen(0, 0));
    EXPECT_FALSE(seen(0, 1)) << "an inner pad is transparent once its segment is drawn";
    EXPECT_TRUE(seen(0, 2));
    EXPECT_EQ(d->pad(0, 0)->scaleX(), d->restScale()) << "the pulse stopped at the rest size";
    for (int dot = 0; dot < 3; ++dot) EXPECT_EQ(d->pad(0, dot)->tint(), Color::fromRgb(0x50FDBD));

    auto lines = tracer->drawnSegments();
    ASSERT_EQ(lines.size(), 2u);
    // Line i runs from dot i to dot i + 1: the first from (-100, -100) to (100, -100), the second
    // on to (100, 100).
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& items = lines[i]->drawing().items();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].strokeWidth, 3);
        EXPECT_EQ(items[0].stroke.color, Color::fromRgb(0x50FDBD));
        EXPECT_EQ(items[0].commands.front().p[0], kPart1[i]);
        EXPECT_EQ(items[0].commands.back().p[0], kPart1[i + 1]);
    }
    // Part 3's guide joins part 1's, which stays; its start pad pulses, its end pad waits.
    ASSERT_EQ(d->guides().size(), 3u);
    for (const auto& g : d->guides()) {
        ASSERT_TRUE(g);
        const auto& item = dynamic_cast<Shape*>(g.get())->drawing().items().at(0);
        EXPECT_EQ(item.strokeWidth, 1.5);
        EXPECT_EQ(item.stroke.color, Color::fromRgb(0x00B672));
    }
    EXPECT_TRUE(seen(1, 0));
    EXPECT_TRUE(seen(1, 1));
    s.pass(250);
    EXPECT_GT(d->pad(1, 0)->scaleX(), d->restScale());
    EXPECT_EQ(d->pad(1, 1)->scaleX(), d->restScale());
}

TEST(CircuitBoardArt, LeavingInTheMiddleAndOpeningAgainStartsAtTheFirstSegment) {
    CircuitSession s(withFixture());
    s.enter();
    s.openModel("level2");
    s.stroke({kPart1[0], kPart1[1]});
    ASSERT_EQ(s.tracer()->dotFinal(), 1);

    auto mark = s.mark();
    s.activity()->bt_back();
    // No interstitial: the loading screen, its 500 ms, then the continuation's own 500 ms.
    s.pass(700);
    // 700 ms is past the first wait and inside the second, so the play view is still up; 800 ms
    // more, 1500 in all, is past both.
    EXPECT_EQ(s.clip()->currentView(), 2);
    s.pass(800);
    EXPECT_EQ(s.clip()->currentView(), 1);
    // completedDots starts at 1, as checked below, so one drawn segment makes 2 of 3: 66.7
    // percent, reported as the band 61 - 70.
    EXPECT_EQ(s.analyticsSince(mark),
              std::vector<std::string>{"analytics\tCircuit Board Art : Model Percentage Completion\tFix2 61 - 70"});
    EXPECT_TRUE(s.platform().files().exists(Root::Storage, "SavedData") == false) << "nothing is stored";

    s.openModel("level2");
    FigureTracer* tracer = s.tracer();
    ASSERT_NE(tracer, nullptr);
    EXPECT_EQ(tracer->partFinal(), 0);
    EXPECT_EQ(tracer->dotFinal(), 0);
    EXPECT_EQ(tracer->completedDots(), 1);
    EXPECT_TRUE(tracer->drawnSegments().empty());
    int lines = 0;
    // The comparison adds 0 or 1 for a child; a line left over from the first visit would bring
    // the sum to 2.
    for (const auto& child : s.grid()->children()) lines += child->name() == "hitLine" || child->name() == "segment";
    EXPECT_EQ(lines, 1) << "only the new segment's empty line";
}

TEST(CircuitBoardArt, FigureIsCentredWhateverItsOffsetsAndPansAtTheFittedScale) {
    CircuitSession s(withFixture());
    s.enter();
    s.openModel("level3");
    Container* board = s.grid();
    ASSERT_NE(board, nullptr);
    // The board's own origin lands on the centre of the 540 x 960 screen, (270, 480); the model's
    // x of 300.7 and y of -200 would shift it if they were used.
    Point ref = board->localToGlobal({0, 0});
    EXPECT_NEAR(ref.x, 540 / 2.0, 1e-6);
    EXPECT_NEAR(ref.y, 960 / 2.0, 1e-6);
    const double fitted = s.activity()->zoomPan()->fittedScale();
    EXPECT_NEAR(board->width(), 0.9 * 540, 1e-6);
    EXPECT_EQ(board->scaleX(), fitted);

    // A press on the board's own background drags it, unzoomed.
    DisplayObject* boardBg = board->getChildByName("bg");
    // The lowest dot is at y 150, so a press at 180 meets the background and starts a pan, not a
    // stroke; the assertion below makes sure of it.
    Point from = board->localToGlobal({-150, 180});
    ASSERT_EQ(s.platform().stage().objectUnderPoint(from), boardBg);
    s.backend().press(0, from);
    s.backend().move(0, {from.x + 30, from.y + 20});
    s.backend().release(0, {from.x + 30, from.y + 20});
    EXPECT_NEAR(board->x(), 270 + 30, 1e-6);
    EXPECT_NEAR(board->y(), 480 + 20, 1e-6);
    EXPECT_EQ(board->scaleX(), fitted);
    // So does a press on the play background, within the pan rectangle.
    Point outside{8, 940};
    s.backend().press(0, outside);
    s.backend().move(0, {outside.x - 2000, outside.y});
    s.backend().release(0, {outside.x - 2000, outside.y});
    // The drag asks for 2000 to the left, but the board stops half its own width left of the
    // centre.
    EXPECT_NEAR(board->x(), 270 - board->getBounds(board->parent()).width / 2, 1e-6);

    // Two fingers on the board zoom it, never below 0.8 x the fitted scale nor above 15.
    auto pinch = [&](double from, double to) {
        // Read again for each pinch, as the drags have moved the board; the fingers keep equal
        // distances from this point, so the pinch does not pull to one side.
        Point c = board->localToGlobal({0, 0});
        s.backend().press(1, {c.x - from, c.y});
        s.backend().press(2, {c.x + from, c.y});
        for (int k = 1; k <= 10; ++k) {
            double d = from + (to - from) * k / 10;
            s.backend().move(1, {c.x - d, c.y});
            s.backend().move(2, {c.x + d, c.y});
        }
        s.backend().release(1, {c.x - to, c.y});
        s.backend().release(2, {c.x + to, c.y});
    };
    // The scale follows the ratio of the finger distances, 60 / 20 = 3.
    pinch(20, 60);
    EXPECT_NEAR(board->scaleX(), 3 * fitted, 1e-6);
    // Asks for 2 / 80 of the present scale, 3 x 0.025 = 0.075 of the fitted one, and is held at
    // 0.8.
    pinch(80, 2);
    EXPECT_NEAR(board->scaleX(), 0.8 * fitted, 1e-9);
    // One pinch asks for 20 times the scale, 16 x the fitted one from the floor of 0.8. Repeating
    // it reaches the ceiling, an absolute 15 and no multiple of the fitted scale, even when that
    // scale is small.
    for (int i = 0; i < 4; ++i) pinch(10, 200);
    EXPECT_NEAR(board->scaleX(), 15, 1e-9);
}

TEST(CircuitBoardArt, TracedFigureWinsTheOverlayAfterTheBoardComesHome) {
    CircuitSession s(withFixture());
    s.enter();
    s.openModel("level4");
    Container* board = s.grid();
    // Enlarges and shifts the board first; otherwise the later checks for x 270 and the fitted
    // scale would pass even if nothing brought the board home.
    s.activity()->zoomPan()->zoomBy(2, {100, 100});
    auto mark = s.mark();
    ASSERT_FALSE(solveFigure(*s.tracer(), s.backend()).failed());
    EXPECT_EQ(s.analyticsSince(mark),
              std::vector<std::string>{"analytics\tCircuit Board Art : Model Completed\tFix4"});
    EXPECT_FALSE(CircuitSession::shown(s.frame()._backBtn()));
    EXPECT_FALSE(CircuitSession::shown(s.frame().musicBtn()));
    EXPECT_TRUE(CircuitSession::shown(s.find("victoryAnimation")));
    EXPECT_FALSE(CircuitSession::shown(s.find("overlay")));
    // The overlay is still hidden at 500 ms and has to be up by 1100 ms.
    s.pass(500);
    EXPECT_FALSE(CircuitSession::shown(s.find("overlay")));
    s.pass(600);
    EXPECT_TRUE(CircuitSession::shown(s.find("overlay")));
    EXPECT_FALSE(CircuitSession::shown(s.find("starAnim")));
    EXPECT_NEAR(board->x(), 270, 1e-6);
    EXPECT_NEAR(board->scaleX(), s.activity()->zoomPan()->fittedScale(), 1e-9);
    EXPECT_EQ(s.linesSince(mark, "prompt"), std::vector<std::string>{"prompt\tevent"});

    // Replay reports, waits, and opens the same model from its first segment.
    mark = s.mark();
    ASSERT_TRUE(s.tap("replayBtn"));
    s.pass(1600);
    // The list is exact and in order: a replay reports no completion percentage, unlike leaving by
    // the back button.
    EXPECT_EQ(s.analyticsSince(mark), (std::vector<std::string>{"analytics\tCircuit Board Art : Model Replayed\tFix4",
                                                                 "analytics\tCircuit Board Art : Model Opened\tFix4"}));
    ASSERT_NE(s.tracer(), nullptr);
    EXPECT_EQ(s.tracer()->completedDots(), 1);
    EXPECT_TRUE(CircuitSession::shown(s.frame()._backBtn()));
    EXPECT_FALSE(CircuitSession::shown(s.find("overlay")));

    // Back from the overlay of a finished model: the whole figure counts.
    ASSERT_FALSE(solveFigure(*s.tracer(), s.backend()).failed());
    s.pass(1200);
    mark = s.mark();
    ASSERT_TRUE(s.tap("backBtn"));
    EXPECT_EQ(s.analyticsSince(mark),
              std::vector<std::string>{"analytics\tCircuit Board Art : Model Percentage Completion\tFix4 100"});
    s.pass(1200);
    EXPECT_EQ(s.clip()->currentView(), 1);
}

TEST(CircuitBoardArt, TutorialTakesTheStartTapOnlyOnceItsButtonHasPlayed) {
    CircuitSessionOptions o = withFixture();
    o.tutorialSeen = false;
    CircuitSession s(o);
    s.enter();
    s.openModel("level5");
    auto* tutorial = s.activity()->tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(CircuitSession::shown(s.find("onBoarding")));
    EXPECT_TRUE(CircuitSession::shown(s.frame().musicBtn())) << "music and sound stay during the tutorial";
    EXPECT_TRUE(CircuitSession::shown(s.frame().sfxBtn()));
    EXPECT_FALSE(CircuitSession::shown(s.find("prev")));
    EXPECT_NE(s.tracer(), nullptr) << "the model is offered under the tutorial";

    ASSERT_TRUE(s.tap("next1"));
    ASSERT_TRUE(s.tap("next1"));
    EXPECT_EQ(tutorial->page(), 3);
    EXPECT_FALSE(CircuitSession::shown(s.find("next1")));
    s.pass(200);
    // The tap lands on the button, so tap() succeeds, yet it does not end the tutorial: only 200
    // ms have passed on this page.
    ASSERT_TRUE(s.tap("okStart"));
    EXPECT_FALSE(tutorial->done()) << "okStart has not played yet";
    s.pass(2500);
    EXPECT_TRUE(tutorial->okStartReady());
    ASSERT_TRUE(s.tap("okStart"));
    EXPECT_TRUE(tutorial->done());
    // A finished tutorial is moved two screen widths to the left, to -1080, and stays where find
    // still reaches it.
    EXPECT_EQ(s.find("onBoarding")->x(), -2 * 540);
    // The default given is true, so a missing key would fail here: false has to have been written.
    EXPECT_FALSE(s.platform().stores().open("IsometricSound").getBool("circuitArtTut", true));
    EXPECT_TRUE(s.activity()->zoomPan()->pinchAttached());

    // The next opening has no tutorial.
    s.activity()->bt_back();
    s.pass(1600);
    s.openModel("level5");
    EXPECT_EQ(s.activity()->tutorial(), nullptr);
}

// A figure file that does not read as XML, and one that reads but has no model for the
// button: each leaves the board empty, reports nothing, and says why in the debug log.
TEST(CircuitBoardArt, UnreadableFigureFileLeavesAnEmptyBoard) {
    const std::string five = fixtureFigures();
    // Cuts from the opening tag of the last model, Fix5, and closes the root again, so the text is
    // well formed and only level5 lacks its model.
    const std::string fourOnly = five.substr(0, five.rfind("<dots ")) + "</CircuitArt>";
    struct Case {
        const char* what;
        std::string file;
        const char* logged;
    };
    const Case cases[] = {
        {"not XML", five.substr(0, five.size() - std::string("</CircuitArt>").size()), "onError : CircuitBoardArt.xml: "},
        {"no fifth model", fourOnly, "onError : CircuitBoardArt.xml has no model for level5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CircuitSessionOptions o;
        o.figureFile = c.file;
        CircuitSession s(o);
        s.enter();
        // Capture and mark start after enter, so only what opening the model logs or reports is
        // counted.
        log::CaptureForTest log;
        auto mark = s.mark();
        s.openModel("level5");
        EXPECT_EQ(s.tracer(), nullptr);
        EXPECT_TRUE(s.analyticsSince(mark).empty());
        EXPECT_EQ(s.clip()->currentView(), 2);
        EXPECT_EQ(log.count(c.logged), 1) << "logged: " << (log.lines().empty() ? "" : log.lines().back());
        // The other case's reason is not given.
        for (const auto& other : cases)
            if (&other != &c) {
                // The two texts differ right after the figure file's name, so one case's line
                // cannot match the other's check by accident.
                EXPECT_FALSE(log.contains(other.logged));
            }
    }
}

}  // namespace
}  // namespace pintalo
