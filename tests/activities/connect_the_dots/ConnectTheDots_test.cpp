// Connect the Dots played through the real shell on the headless platform: what the child
// sees, and what is reported and stored.

#include "activities/connect_the_dots/ConnectTheDots.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ConnectSession.h"
#include "platform/display/Container.h"
#include "platform/log/Log.h"
#include "support/Unprivileged.h"

namespace pintalo {
namespace {

using testing::ConnectSession;
using testing::ConnectSessionOptions;
using testing::connectModelFile;
using testing::TestModel;
using testing::Unprivileged;
using Strings = std::vector<std::string>;
using Phase = ConnectTheDots::Phase;

// Builds a tab-separated line in the shape analyticsSince returns, so a test can compare a whole
// list of events at once, order and count included.
std::string event(const std::string& name, const std::string& action) { return "analytics\t" + name + "\t" + action; }

// Level 1: part 1 a zig-zag of six dots round the middle (5 lines), part 2 a row of five
// above it (4 lines); all of them on screen when the board starts on dot 1 of part 1. Level 2: eleven parts of two dots. Levels 3 to 5: two small parts.
std::string testModels() {
    // The counts the tests rely on come from here: Kite has 5 + 4 = 9 lines, and its offset of
    // 0.05 shows up again in the final view's position. The models become level1 to level5 in the
    // order they are pushed, so reordering them breaks the level numbers used below.
    std::vector<TestModel> models;
    models.push_back({"Kite",
                      {{{0, 0}, {16, 0}, {16, 16}, {0, 16}, {-16, 16}, {-16, 0}},
                       {{-16, -32}, {0, -32}, {16, -32}, {32, -32}, {32, -16}}},
                      2, 0.05});
    TestModel rainbow{"Rainbow", {}, 1, 0};
    // Part r is an upright pair at x = -50 + 10r, so the eleven parts stand side by side from -50
    // to 50 with one line each.
    for (int r = 0; r < 11; ++r) rainbow.parts.push_back({{-50.0 + 10 * r, -20}, {-50.0 + 10 * r, 0}});
    models.push_back(rainbow);
    // One line per part means that two taps, dot 2 of each part, finish any of these three
    // pictures.
    for (const char* name : {"Cup", "Hat", "Sun"}) models.push_back({name, {{{0, 0}, {16, 0}}, {{0, 20}, {16, 20}}}});
    return connectModelFile(models);
}

// Leaves tutorialSeen at its default of true, so a picture opens straight into its zoom unless a
// test changes that.
ConnectSessionOptions withTestModels() {
    ConnectSessionOptions o;
    o.modelFile = testModels();
    return o;
}

// Gives -1 when the view has no container for lines, so a check for 0 lines cannot pass by
// mistake. The activity and its view must exist, so call it only once a picture is open.
int lineCount(ConnectSession& s) {
    const Container* lines = s.activity()->view()->lines();
    return lines ? lines->numChildren() : -1;
}

// The three states of a dot as the child sees them: blinking is the dot a part has reached, still
// is one yet to be joined, hidden is one already passed. A null dot is false in each of them, so a
// missing dot fails the check instead of crashing the test.
bool blinking(const Clip* dot) { return dot && dot->visible() && dot->isPlaying(); }
// Not playing is not enough here: the clip must also rest on its first view, which rules out a dot
// stopped halfway through a blink.
bool still(const Clip* dot) { return dot && dot->visible() && !dot->isPlaying() && dot->currentView() == 1; }
bool hidden(const Clip* dot) { return dot && !dot->visible(); }

Point screenCentre(ConnectSession& s) { return {s.frame()._width() / 2, s.frame()._height() / 2}; }

// Allows one unit of difference on either axis, enough for rounding in the coordinate conversions.
void expectNear(Point a, Point b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1.0) << what;
    EXPECT_NEAR(a.y, b.y, 1.0) << what;
}

// Follows one opening from the tap on the chooser to the first joined line. The zoom is not waited
// for in open, so that the scale can be sampled on the way.
TEST(ConnectTheDotsTest, AFreshPictureZoomsInOnDotOneOfPartOneWithEveryFirstDotBlinking) {
    ConnectSession s(withTestModels());
    s.enter();
    std::size_t m = s.mark();
    s.open(1, false);
    ASSERT_NE(s.activity()->rules(), nullptr);
    EXPECT_EQ(s.analyticsSince(m), (Strings{event("Connect The Dots - Model Opened", "Kite"),
                                            event("Connect The Dots - Model Opened By Clicking Icon", "Kite")}));
    Container* board = s.activity()->board();
    // With a stage 540 wide this is 1.2 * 540 / 400 = 1.62, and the opening ends at seven times
    // that, 11.34. Both figures serve as limits for the sample taken halfway.
    const double overview = s.activity()->finalScalX();
    // The package's paper is 400 units wide: fitted to 1.2 screen widths.
    EXPECT_NEAR(overview, 1.2 * 540 / 400, 1e-6);
    // Half way through the two seconds the board is between the overview and the zoom.
    s.pass(1000);
    EXPECT_GT(board->scaleX(), overview * 1.5);
    EXPECT_LT(board->scaleX(), overview * 7 - 0.01);
    // Together with the 1000 ms already passed this makes 2100 ms, just beyond the two seconds of
    // the zoom, so the phase has moved on to Playing.
    s.pass(1100);
    EXPECT_EQ(s.activity()->phase(), Phase::Playing);
    EXPECT_NEAR(board->scaleX(), overview * 7, 1e-6);
    expectNear(s.onScreen(0, 0), screenCentre(s), "dot 1 of part 1");
    expectNear(s.activity()->offsetPt(), screenCentre(s), "offsetPt");
    for (int r = 0; r < 2; ++r) {
        EXPECT_TRUE(blinking(s.dot(r, 0))) << r;
        for (int x = 1; x < s.rules().size(r); ++x) EXPECT_TRUE(still(s.dot(r, x))) << r << " " << x;
    }
    // Indexes count from 0 while the names and tapDot count from 1, so index 2 is the clip named
    // dot3.
    EXPECT_EQ(s.dot(0, 2)->name(), "dot3");
    EXPECT_TRUE(s.visible("btnBack"));
    EXPECT_TRUE(s.visible("btnReset"));
    EXPECT_TRUE(s.visible("btnMusic"));
    EXPECT_FALSE(s.visible("btnSfx"));
    EXPECT_FALSE(s.visible("btnHome"));

    // Dot 3 before dot 2: nothing at all.
    m = s.mark();
    s.tapDot(1, 3);
    EXPECT_EQ(lineCount(s), 0);
    EXPECT_TRUE(still(s.dot(0, 2)));
    EXPECT_TRUE(blinking(s.dot(0, 0)));
    EXPECT_TRUE(s.linesSince(m).empty());
    // Dot 2: the line 1-2, dot 1 gone, dot 2 blinking; the number on dot 2 takes the tap too.
    const Rect number = s.dot(0, 1)->findDescendant("txt1")->getBounds(nullptr);
    // Joins dot 2 by its text instead of the dot's own origin, which shows that the number belongs
    // to the area that can be tapped.
    s.tapAt(number.centre());
    EXPECT_EQ(lineCount(s), 1);
    EXPECT_TRUE(hidden(s.dot(0, 0)));
    EXPECT_TRUE(blinking(s.dot(0, 1)));
    // Every dot lies above the lines: a dot to join is never covered by one.
    Container* b = s.activity()->board();
    for (int r = 0; r < 2; ++r)
        for (int x = 0; x < s.rules().size(r); ++x)
            EXPECT_GT(b->getChildIndex(*s.dot(r, x)), b->getChildIndex(*s.activity()->view()->lines())) << r << " " << x;
}

// The parts are independent, so part 2 can be finished while part 1 has not been started.
// Completion needs both.
TEST(ConnectTheDotsTest, PartTwoJoinedAloneHidesItsDotsKeepsItsLinesAndDoesNotComplete) {
    ConnectSession s(withTestModels());
    s.enter();
    s.open(1);
    std::size_t m = s.mark();
    // Starts at 2 because dot 1 is where the part begins and joins nothing; the four taps give the
    // four lines.
    for (int x = 2; x <= 5; ++x) s.tapDot(2, x);
    EXPECT_TRUE(s.rules().partDone(1));
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(hidden(s.dot(1, x))) << x;
    EXPECT_EQ(lineCount(s), 4);
    EXPECT_EQ(s.activity()->phase(), Phase::Playing);
    EXPECT_TRUE(blinking(s.dot(0, 0)));
    // Finishing a single part reports nothing; the completed event waits for the last line of the
    // whole picture.
    EXPECT_TRUE(s.analyticsSince(m).empty());
}

// Goes through the save file and back: the counts written on leaving must rebuild the same lines,
// hidden dots and blinking dot at the next opening.
TEST(ConnectTheDotsTest, FourLinesLeftWithBackComeBackAtTheNextOpeningCentredOnDotFive) {
    ConnectSession s(withTestModels());
    s.enter();
    s.open(1);
    for (int x = 2; x <= 5; ++x) s.tapDot(1, x);
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tap("btnBack"));
    // Rule UndefinedIsSilent over all nine lines: 4 / 9 = 44.4.
    EXPECT_EQ(s.analyticsSince(m), (Strings{event("Connect The Dots - Model Percentage Completion", "Kite 41 - 50")}));
    EXPECT_EQ(s.savedText(),
              "<dots>\n  <levels>\n    <level1>\n      <part1>4</part1>\n      <part2>0</part2>\n    </level1>\n"
              "  </levels>\n</dots>\n");
    EXPECT_EQ(s.activity()->frame()._mainMc()->currentView(), 1);
    // The chooser's view is set at once, but its buttons need this time before level1 is shown and
    // can be tapped again.
    s.pass(1500);
    ASSERT_TRUE(s.visible("level1"));

    s.open(1);
    EXPECT_EQ(lineCount(s), 4);
    // A saved count of lines is also the index of the dot reached: 4 lines hide indexes 0 to 3 and
    // leave index 4, which is dot 5, blinking. Part 2 has a count of 0 and so blinks at its first
    // dot.
    EXPECT_EQ(s.activity()->restoredLines(), (std::vector<int>{4, 0}));
    for (int x = 0; x < 4; ++x) EXPECT_TRUE(hidden(s.dot(0, x))) << x;
    EXPECT_TRUE(blinking(s.dot(0, 4)));
    EXPECT_TRUE(still(s.dot(0, 5)));
    EXPECT_TRUE(blinking(s.dot(1, 0)));
    expectNear(s.onScreen(0, 4), screenCentre(s), "dot 5 of part 1");
    // The rest goes on from dot 5.
    s.tapDot(1, 6);
    EXPECT_TRUE(s.rules().partDone(0));
}

// Joins eight of the nine lines before setting the mark, so that what is reported afterwards comes
// from the last line alone.
TEST(ConnectTheDotsTest, CompletionReportsSavesZerosFliesToTheFinalViewAndReopensFromScratch) {
    ConnectSession s(withTestModels());
    s.enter();
    s.open(1);
    for (int x = 2; x <= 6; ++x) s.tapDot(1, x);
    for (int x = 2; x <= 4; ++x) s.tapDot(2, x);
    std::size_t m = s.mark();
    s.tapDot(2, 5);
    EXPECT_EQ(s.activity()->phase(), Phase::Flight);
    EXPECT_EQ(s.analyticsSince(m), (Strings{event("Connect The Dots - Model Completed", "Kite")}));
    EXPECT_EQ(s.linesSince(m, "prompt"), (Strings{"prompt\tevent"}));
    // The zeros are written by the last tap itself, before the flight ends. A finished picture
    // therefore starts from scratch next time, however the child leaves it.
    EXPECT_EQ(s.savedText(),
              "<dots>\n  <levels>\n    <level1>\n      <part1>0</part1>\n      <part2>0</part2>\n    </level1>\n"
              "  </levels>\n</dots>\n");
    for (const char* chrome : {"btnBack", "btnMusic", "btnReset", "topLogo"}) EXPECT_FALSE(s.visible(chrome)) << chrome;
    EXPECT_FALSE(s.visible("overlay"));
    // Long enough for the flight to end and the overlay to appear. The board is then back at the
    // overview scale it had before the opening zoom.
    s.pass(1600);
    EXPECT_EQ(s.activity()->phase(), Phase::Overlay);
    EXPECT_TRUE(s.visible("overlay"));
    EXPECT_TRUE(s.visible("victoryAnimation"));
    Container* board = s.activity()->board();
    EXPECT_NEAR(board->scaleX(), s.activity()->finalScalX(), 1e-6);
    // The model's offset is a share of the screen width: 0.05 * 540 = 27, so the board rests at
    // 270 - 27 = 243, left of the middle.
    EXPECT_NEAR(board->x(), 270 - 0.05 * 540, 0.5);
    EXPECT_NEAR(board->y(), 480, 0.5);
    auto* victory = dynamic_cast<Clip*>(s.find("victoryAnimation"));
    s.pass(3000);
    // The animation plays once and stops on its last view; it does not loop behind the buttons.
    EXPECT_EQ(victory->currentView(), victory->numViews());
    EXPECT_FALSE(victory->isPlaying());

    // The overlay's Back: the bucket, and nothing written over the zeros.
    const std::string saved = s.savedText();
    m = s.mark();
    ASSERT_TRUE(s.tap("backBtnComplete"));
    // The bucket is 100 although the save file already holds zeros, so the percentage follows the
    // lines joined on the board and not what is stored.
    EXPECT_EQ(s.analyticsSince(m), (Strings{event("Connect The Dots - Model Percentage Completion", "Kite 100")}));
    EXPECT_EQ(s.savedText(), saved);
    s.pass(1500);
    s.open(1);
    EXPECT_EQ(lineCount(s), 0);
    EXPECT_TRUE(blinking(s.dot(0, 0)));
    EXPECT_TRUE(blinking(s.dot(1, 0)));
}

// Replay and Next both lead to an opening, but each must name its own reason in the second event.
// Level 3 is used because two taps finish it.
TEST(ConnectTheDotsTest, ReplayAndNextReportTheirReasonAndNextTakesTheFollowingModelOfTheChooser) {
    ConnectSession s(withTestModels());
    s.enter();
    s.open(3);
    s.tapDot(1, 2);
    s.tapDot(2, 2);
    s.pass(1600);
    ASSERT_TRUE(s.visible("replayBtn"));
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tap("replayBtn"));
    // The chooser view at once, while the handshake waits.
    EXPECT_EQ(s.frame()._mainMc()->currentView(), 1);
    s.pass(1500);
    EXPECT_EQ(s.analyticsSince(m), (Strings{event("Connect The Dots - Model Opened", "Cup"),
                                            event("Connect The Dots - Model Opened By Clicking Replay Button", "Cup")}));
    // The opening zoom has to end before the dots are tapped again, and 2100 ms covers its two
    // seconds.
    s.pass(2100);
    s.tapDot(1, 2);
    s.tapDot(2, 2);
    s.pass(1600);
    // Asked before the tap, since Next changes levelnumber and the answer afterwards would be for
    // the model after that. The frame is asked for the name, so the test does not assume that the
    // chooser follows the numbers in the file.
    const std::string expectedNext = s.frame().nextModelName();
    m = s.mark();
    ASSERT_TRUE(s.tap("nextBtn"));
    EXPECT_EQ(s.frame().levelnumber(), expectedNext);
    s.pass(1500);
    // The name of the next model is not fixed here, so only the number of events and the reason in
    // the second one are checked.
    const auto lines = s.analyticsSince(m);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("Connect The Dots - Model Opened By Clicking Next Button"), std::string::npos);
    EXPECT_EQ(s.activity()->frame().levelnumber(), expectedNext);
}

// There are ten colours for the parts and the eleventh starts over, so index 10 must match index
// 0. The tint is read from each part's second dot.
TEST(ConnectTheDotsTest, TheEleventhPartIsBlackLikeTheFirst) {
    ConnectSession s(withTestModels());
    s.enter();
    s.open(2);
    const uint32_t expected[] = {0x000000, 0x00FF00, 0x0000FF, 0x00FFFF, 0xFF00FF, 0x66FFCC,
                                 0xCC6600, 0x009933, 0x9933FF, 0x99FF00, 0x000000};
    for (int r = 0; r < 11; ++r) {
        ASSERT_TRUE(s.dot(r, 1)->tint().has_value()) << r;
        EXPECT_EQ(*s.dot(r, 1)->tint(), Color::fromRgb(expected[r])) << r;
    }
}

// The tutorial is marked as seen when it appears, not when it is tapped away, which is why leaving
// by home cannot bring it back.
TEST(ConnectTheDotsTest, TheTutorialShowsOnlyAtTheVeryFirstOpeningEvenWhenLeftWithHome) {
    ConnectSessionOptions o = withTestModels();
    o.tutorialSeen = false;
    ConnectSession s(o);
    s.enter();
    std::size_t m = s.mark();
    s.open(1, false);
    EXPECT_EQ(s.activity()->phase(), Phase::Tutorial);
    EXPECT_TRUE(s.visible("tutorial"));
    // Read while the tutorial is still on screen: the stored value is already false, the same
    // value ConnectSession writes when a test asks for a tutorial already seen.
    EXPECT_EQ(s.platform().stores().open("IsometricSound").get("ConnectTheDotsTutorial"), StoreValue(false));
    // No chrome but the home button, and the banner stays.
    EXPECT_TRUE(s.visible("btnHome"));
    for (const char* chrome : {"btnBack", "btnMusic", "btnReset"}) EXPECT_FALSE(s.visible(chrome)) << chrome;
    // The opened events are held back until the tutorial is dismissed. The mark stays the same, so
    // the later check also proves that they are sent just once.
    EXPECT_TRUE(s.linesSince(m, "analytics").empty());
    for (const auto& line : s.linesSince(m, "ads")) EXPECT_EQ(line.find("hide"), std::string::npos) << line;
    // A tap before it has played does nothing; after, it opens the picture.
    s.tap("tutorial");
    EXPECT_EQ(s.activity()->phase(), Phase::Tutorial);
    // Lets the tutorial play to its end; only then does it accept a tap, and its ok button rests
    // on its last view.
    s.pass(3000);
    EXPECT_TRUE(s.activity()->tutorialTappable());
    auto* ok = dynamic_cast<Clip*>(s.find("okbtn2"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->currentView(), ok->numViews());
    s.tap("tutorial");
    EXPECT_FALSE(s.visible("tutorial"));
    EXPECT_EQ(s.analyticsSince(m), (Strings{event("Connect The Dots - Model Opened", "Kite"),
                                            event("Connect The Dots - Model Opened By Clicking Icon", "Kite")}));
    EXPECT_TRUE(s.visible("btnBack"));

    // A second visit, left with home while the tutorial would have shown: it never comes back.
    ConnectSession t(o);
    t.enter();
    // This session has a storage directory of its own, so the value stored by the first one does
    // not reach it and the tutorial shows once more.
    t.open(2, false);
    ASSERT_EQ(t.activity()->phase(), Phase::Tutorial);
    t.doc().host().goHome();
    t.pass(100);
    t.enter();
    t.open(2, false);
    // Same session and same storage as before going home, so the opening goes straight to the
    // zoom.
    EXPECT_EQ(t.activity()->phase(), Phase::Opening);
    EXPECT_FALSE(t.visible("tutorial"));
}

// The cover is tried both ways on the same two lines: first dismissed, which must keep them, then
// confirmed, which must remove them.
TEST(ConnectTheDotsTest, ResetYesStartsThePictureAfreshAndATapElsewhereOnTheCoverKeepsIt) {
    ConnectSession s(withTestModels());
    s.enter();
    s.open(1);
    s.tapDot(1, 2);
    s.tapDot(1, 3);
    ASSERT_TRUE(s.tap("btnReset"));
    ASSERT_TRUE(s.visible("resetCover"));
    // A tap on the cover away from `yes`: only the cover goes.
    s.tapAt({10, 10});
    EXPECT_FALSE(s.visible("resetCover"));
    EXPECT_EQ(lineCount(s), 2);
    EXPECT_EQ(s.activity()->phase(), Phase::Playing);

    ASSERT_TRUE(s.tap("btnReset"));
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tap("yes"));
    // The counts go to zero in the file at once, without waiting for the child to leave the
    // picture.
    EXPECT_EQ(s.savedText(),
              "<dots>\n  <levels>\n    <level1>\n      <part1>0</part1>\n      <part2>0</part2>\n    </level1>\n"
              "  </levels>\n</dots>\n");
    EXPECT_FALSE(s.visible("resetCover"));
    EXPECT_EQ(lineCount(s), 0);
    EXPECT_TRUE(blinking(s.dot(0, 0)));
    // The opening repeats the reason last set.
    EXPECT_EQ(s.analyticsSince(m), (Strings{event("Connect The Dots - Model Opened", "Kite"),
                                            event("Connect The Dots - Model Opened By Clicking Icon", "Kite")}));
}

// Tries the key in three phases. While playing it stores the counts; after the last line it must
// leave the zeros alone, or a finished picture would reopen as finished.
TEST(ConnectTheDotsTest, TheBackKeySavesWhilePlayingButNotDuringTheFlightOrOnTheOverlay) {
    ConnectSession s(withTestModels());
    s.enter();
    s.open(1);
    s.tapDot(1, 2);
    s.tapDot(1, 3);
    s.tapDot(2, 2);
    std::size_t m = s.mark();
    s.backKey();
    // Two lines of part 1 and one of part 2 make 3 of 9, or 33.3 percent, which falls in the
    // bucket 31 - 40.
    EXPECT_EQ(s.analyticsSince(m), (Strings{event("Connect The Dots - Model Percentage Completion", "Kite 31 - 40")}));
    EXPECT_EQ(s.savedText(),
              "<dots>\n  <levels>\n    <level1>\n      <part1>2</part1>\n      <part2>1</part2>\n    </level1>\n"
              "  </levels>\n</dots>\n");
    s.pass(1500);

    // Finished: the key during the flight and on the overlay writes nothing over the zeros.
    s.open(3);
    s.tapDot(1, 2);
    s.tapDot(2, 2);
    ASSERT_EQ(s.activity()->phase(), Phase::Flight);
    const std::string zeros = s.savedText();
    EXPECT_NE(zeros.find("<level3>\n      <part1>0</part1>\n      <part2>0</part2>"), std::string::npos);
    s.backKey();
    // The whole text is compared, so level 1's counts from the earlier visit must survive as well.
    EXPECT_EQ(s.savedText(), zeros);
    s.pass(1500);
    // The zeros make the picture open unjoined, so the same two taps finish it again, this time to
    // reach the overlay.
    s.open(3);
    s.tapDot(1, 2);
    s.tapDot(2, 2);
    s.pass(1600);
    ASSERT_EQ(s.activity()->phase(), Phase::Overlay);
    s.backKey();
    EXPECT_EQ(s.savedText(), zeros);
}

TEST(ConnectTheDotsTest, PinchZoomStaysBetweenItsLimitsAndAPressOnThePaperPans) {
    ConnectSession s(withTestModels());
    s.enter();
    s.open(1);
    connect::ConnectZoomPan* zoom = s.activity()->zoomPan();
    Container* board = s.activity()->board();
    // The lower limit is relative to the scale the board had when the zoom was attached, so it is
    // read before anything changes the scale.
    const double attached = zoom->scaleAtAttaching();
    // Forty steps of 1.5 go far past any limit. The upper one is the larger of 12 and seven times
    // the overview: 7 * 1.62 = 11.34, so here 12 applies.
    for (int i = 0; i < 40; ++i) zoom->zoomBy(1.5, screenCentre(s));
    EXPECT_NEAR(board->scaleX(), std::max(12.0, s.activity()->finalScalX() * 7), 1e-9);
    // Eighty steps of 0.7 would shrink the board to almost nothing; it must stop at 0.8 of the
    // attached scale.
    for (int i = 0; i < 80; ++i) zoom->zoomBy(0.7, screenCentre(s));
    EXPECT_NEAR(board->scaleX(), 0.8 * attached, 1e-9);
    // About the pinch's centre: the board point under it stays put.
    const Point c{200, 300};
    const Point under = board->globalToLocal(c);
    zoom->zoomBy(1.3, c);
    expectNear(board->localToGlobal(under), c, "the point under the pinch");

    // A press on a dot does not pan; a press on the paper does, inside its rectangle.
    ASSERT_TRUE(s.tap("btnBack"));
    s.pass(1500);
    s.open(1);
    // The picture has been opened anew, so the board is fetched again instead of using the pointer
    // from the first opening.
    board = s.activity()->board();
    // Dot 4 is not the next one to join, so the press changes no line either; it only shows that a
    // dot keeps the drag from reaching the paper.
    const Point dot = s.onScreen(0, 3);
    const Point before{board->x(), board->y()};
    s.backend().press(0, dot);
    s.backend().move(0, {dot.x + 100, dot.y});
    s.backend().release(0, {dot.x + 100, dot.y});
    EXPECT_EQ(board->x(), before.x);
    const Point paper{270, 800};
    s.backend().press(0, paper);
    // The last of the ten steps is 120 left and 60 up from the press, at (150, 740), where the
    // finger is also lifted. The board must have moved by the same amounts.
    for (int i = 1; i <= 10; ++i) s.backend().move(0, {paper.x - 12.0 * i, paper.y - 6.0 * i});
    s.backend().release(0, {150, 740});
    EXPECT_NEAR(board->x(), before.x - 120, 0.5);
    EXPECT_NEAR(board->y(), before.y - 60, 0.5);
    // A drag far away stops at the edge of the rectangle.
    const Rect bounds = s.activity()->zoomPan()->panBounds();
    s.backend().press(0, paper);
    for (int i = 1; i <= 10; ++i) s.backend().move(0, {paper.x + 2000.0 * i, paper.y});
    s.backend().release(0, {paper.x + 20000, paper.y});
    // The rectangle limits the board's own position, not the paper's edges, so its right side is
    // directly the largest x the board can take.
    EXPECT_NEAR(board->x(), bounds.x + bounds.width, 0.5);

    // Two real fingers on the paper: they zoom about their middle and do not drag the board
    // (the second finger's press once started a pan of its own).
    const Point mid{270, 760};
    const Point fixed = board->globalToLocal(mid);
    const double scale = board->scaleX();
    s.backend().press(1, {mid.x - 100, mid.y});
    s.backend().press(2, {mid.x + 100, mid.y});
    // The fingers start 200 apart and each moves 6 inward per step, so after ten steps they are
    // 200 - 120 = 80 apart. The scale must follow that ratio, 80 / 200 = 0.4, while the middle
    // stays fixed.
    for (int i = 1; i <= 10; ++i) {
        s.backend().frame();
        s.backend().move(1, {mid.x - 100 + 6.0 * i, mid.y});
        s.backend().move(2, {mid.x + 100 - 6.0 * i, mid.y});
    }
    s.backend().release(2, {mid.x + 40, mid.y});
    s.backend().release(1, {mid.x - 40, mid.y});
    EXPECT_NEAR(board->scaleX(), scale * 80 / 200, 1e-6);
    expectNear(board->localToGlobal(fixed), mid, "the point between the fingers");
}

// ---------------------------------------------------------------- failures

TEST(ConnectTheDotsTest, WithoutAModelFileTheChooserShowsAndAnOpenedModelHasNoDots) {
    // Capturing starts before the session is entered, because the error is logged while the
    // activity reads its files.
    log::CaptureForTest captured;
    ConnectSessionOptions o;
    o.noModelFile = true;
    ConnectSession s(o);
    s.enter();
    EXPECT_TRUE(captured.contains("onError : "));
    EXPECT_TRUE(s.visible("level1"));
    s.open(1);
    // The rules exist even with no dots, so code that asks for totals gets 0 and not a null
    // pointer.
    ASSERT_NE(s.activity()->rules(), nullptr);
    EXPECT_EQ(s.activity()->rules()->totalLines(), 0);
    EXPECT_EQ(s.activity()->view()->parts(), 0);
    EXPECT_TRUE(s.visible("btnBack"));
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tap("btnBack"));
    // No lines: rule UndefinedIsSilent has no percentage, so no bucket, and nothing is saved.
    EXPECT_TRUE(s.analyticsSince(m).empty());
    // A save file is still written on leaving, but with no entry for level 1.
    EXPECT_EQ(s.savedText(), "<dots>\n  <levels />\n</dots>\n");
    s.pass(1500);
    EXPECT_TRUE(s.visible("level1"));
}

TEST(ConnectTheDotsTest, ASaveFileThatDoesNotParseIsSetAsideAtTheNextSave) {
    log::CaptureForTest captured;
    ConnectSessionOptions o = withTestModels();
    // The text ends with its elements still open, so it cannot be parsed and the 3 in it must not
    // be used.
    o.saveFile = "<dots><levels><level1><part1>3</part1>";
    ConnectSession s(o);
    s.enter();
    EXPECT_TRUE(captured.contains("onError : "));
    s.open(1);
    EXPECT_EQ(lineCount(s), 0);
    s.tapDot(1, 2);
    ASSERT_TRUE(s.tap("btnBack"));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(s.savedFile().parent_path())) {
        // Compares only the start of the name, so whatever follows the word unreadable does not
        // matter to the test.
        if (entry.path().filename().string().find("ConnectTheDotsSaveState.xml.unreadable") == 0) {
            ++aside;
            std::ifstream in(entry.path());
            // The copy set aside must hold the old text unchanged, while the regular file holds
            // the new count.
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), *o.saveFile);
        }
    }
    EXPECT_EQ(aside, 1);
    EXPECT_NE(s.savedText().find("<part1>1</part1>"), std::string::npos);
}

TEST(ConnectTheDotsTest, ASaveFileThatCannotBeReadIsLeftWhereItIs) {
    namespace fs = std::filesystem;
    ConnectSessionOptions o = withTestModels();
    o.saveFile = "<dots><levels><level1><part1>3</part1></level1></levels></dots>";
    ConnectSession s(o);
    // The session's constructor has just written the file and the activity reads it only on
    // entering, so the permissions are taken away in between.
    fs::permissions(s.savedFile(), fs::perms::none);
    // The package and the model file stay readable to the ordinary user; the save file not.
    ASSERT_TRUE(Unprivileged::openToAll(s.root()));
    log::CaptureForTest captured;
    {
        // Root can read a file whatever its permissions, so the entry runs as an ordinary user.
        // The scope ends right after it, and the rest of the test has its former rights back.
        Unprivileged asUser;  // the read as the activity starts is refused
        s.enter();
    }
    ASSERT_NE(s.activity(), nullptr) << "the activity did not start";
    EXPECT_TRUE(captured.contains("onError : "));
    s.open(1);
    EXPECT_EQ(lineCount(s), 0);
    s.tapDot(1, 2);
    ASSERT_TRUE(s.tap("btnBack"));
    // Gives the permissions back so that the test itself can read the text.
    fs::permissions(s.savedFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(s.savedText(), *o.saveFile);
    // Unlike a file that was read but did not parse, this one is neither replaced nor set aside:
    // it must be the only entry in its directory.
    for (const auto& e : fs::directory_iterator(s.savedFile().parent_path())) EXPECT_EQ(e.path(), s.savedFile());
}

// Part 1 has six dots, so 99 is cut to its 5 lines and the part counts as done. Part 2 keeps its 2
// and waits at dot 3, and the board centres there because part 1 has nothing left to join.
TEST(ConnectTheDotsTest, ASavedCountBeyondAPartJoinsThatPartToItsLastDot) {
    ConnectSessionOptions o = withTestModels();
    o.saveFile = "<dots><levels><level1><part1>99</part1><part2>2</part2></level1></levels></dots>";
    ConnectSession s(o);
    s.enter();
    s.open(1);
    EXPECT_TRUE(s.rules().partDone(0));
    for (int x = 0; x < 6; ++x) EXPECT_TRUE(hidden(s.dot(0, x))) << x;
    EXPECT_EQ(lineCount(s), 5 + 2);
    EXPECT_TRUE(blinking(s.dot(1, 2)));
    expectNear(s.onScreen(1, 2), screenCentre(s), "dot 3 of part 2");
}

// `solve N` joins the next N dots, part by part; without a count it joins the rest.
TEST(ConnectTheDotsTest, SolveNJoinsThatManyDots) {
    ConnectSession s(withTestModels());
    s.enter();
    s.open(1);
    const ScriptHandler* solve = s.platform().scriptCommands().find("solve");
    ASSERT_NE(solve, nullptr);
    // Three lines leave two in part 1. The next call asks for four, takes those two and goes on
    // with two of part 2, which makes 7.
    EXPECT_FALSE((*solve)({"3"}, s.backend()).failed());
    EXPECT_EQ(s.rules().linesJoined(), 3);
    EXPECT_EQ(s.activity()->phase(), Phase::Playing);
    EXPECT_FALSE((*solve)({"4"}, s.backend()).failed());
    EXPECT_EQ(s.rules().linesJoined(), 7) << "on into the next part";
    // Zero and a word are both refused as failures, and neither may join a line on the way.
    EXPECT_TRUE((*solve)({"0"}, s.backend()).failed());
    EXPECT_TRUE((*solve)({"some"}, s.backend()).failed());
    EXPECT_EQ(s.rules().linesJoined(), 7);
    // Without a count the two remaining lines are joined, 7 + 2 = 9, which completes the picture.
    EXPECT_FALSE((*solve)({}, s.backend()).failed());
    EXPECT_TRUE(s.rules().complete());
}


}  // namespace
}  // namespace pintalo
