#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "KolamSession.h"
#include "app/driver/Driver.h"
#include "platform/script/OutputLines.h"
#include "activities/kolam_art/KolamArtSettings.h"
#include "platform/input/PressReach.h"
#include "platform/log/Log.h"
#include "support/Unprivileged.h"

namespace pintalo::testing {
namespace {

namespace fs = std::filesystem;

// level1: a four-entry path, then a closed triangle. level2: staggered. level3: a
// zero-length stroke first. level4: 25 x 25, one stroke. level5: no usable size. There is no
// model for level6 and above.
const char* kModels = R"(<kolamArt>
  <model no="1" size="5" type="false">
    <part num="0"><dots>0,0</dots><dots>0,1</dots><dots>0,2</dots><dots>1,2</dots></part>
    <part num="1"><dots>3,0</dots><dots>3,1</dots><dots>4,0</dots><dots>3,0</dots></part>
  </model>
  <model no="2" size="5" type="true"><part><dots>1,0</dots><dots>1,1</dots><dots>2,1</dots></part></model>
  <model no="3" size="5"><part><dots>2,2</dots><dots>2,2</dots><dots>2,3</dots></part></model>
  <model no="4" size="25"><part><dots>0,0</dots><dots>0,1</dots></part></model>
  <model no="5" type="true"><part><dots>0,0</dots><dots>0,1</dots></part></model>
</kolamArt>)";

class KolamArtTest : public ::testing::Test {
protected:
    // Without progress text the session begins with no progress file. The activity has been
    // entered on return, but no model is open yet.
    std::unique_ptr<KolamSession> session(std::optional<std::string> progress = std::nullopt) {
        auto s = std::make_unique<KolamSession>(KolamSession::ModelFile::Given, kModels, std::move(progress));
        s->enter();
        return s;
    }
    static int soundsPlayed(KolamSession& s, std::size_t mark) {
        int n = 0;
        for (const auto& l : s.linesSince(mark, "sound"))
            n += l == std::string("sound\tplay\t") + kolam::kEffectFile;
        return n;
    }
    // Gives the text between the completed tags, or an empty string when either tag is missing. 11
    // is the length of the opening tag.
    static std::string completed(const std::string& file) {
        auto a = file.find("<completed>"), b = file.find("</completed>");
        return a == std::string::npos || b == std::string::npos ? "" : file.substr(a + 11, b - a - 11);
    }
};

TEST_F(KolamArtTest, ANewModelMarksItsFirstStrokeAndReportsItsOpening) {
    auto s = session();
    const auto mark = s->mark();
    s->open("level1");
    ASSERT_TRUE(s->activity()->ready());
    EXPECT_EQ(s->linesSince(mark, "analytics"),
              (std::vector<std::string>{"analytics\tKolam Art : Model Opened By Icon Click\tlevel1",
                                        "analytics\tKolam Art : Model Opened\tlevel1"}));
    // Counting starts at 1, since a part's first dot counts as soon as the part is on offer. The
    // total is 4 + 4 = 8 path entries, not the 6 strokes between them.
    EXPECT_EQ(s->walk().completedDots(), 1);
    EXPECT_EQ(s->walk().totalDots(), 8);
    EXPECT_TRUE(s->pulsing(0, 0));
    EXPECT_TRUE(s->pulsing(0, 1));
    EXPECT_EQ(s->tintOf(0, 0), kolam::kWhite);
    EXPECT_EQ(s->tintOf(0, 1), kolam::kBlack);
    EXPECT_EQ(s->tracer().marks().pulseCount(), 2);
    // The start dot is raised to just below the grid's topmost child.
    Container* grid = s->activity()->grid();
    EXPECT_EQ(grid->getChildIndex(*s->activity()->lattice()->dot({0, 0})), grid->numChildren() - 2);
    // A missing progress file was made with twenty zeros before it was read.
    EXPECT_EQ(completed(s->progressText()), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST_F(KolamArtTest, OneDragDrawsThroughAPartWithASoundPerStroke) {
    auto s = session();
    s->open("level1");
    const auto mark = s->mark();
    // The false keeps the finger down at the last dot, so the moves below carry on the same drag.
    s->drag({s->dot(0, 0), s->dot(0, 1), s->dot(0, 2)}, false);
    EXPECT_EQ(s->strokes(), 2);
    EXPECT_EQ(soundsPlayed(*s, mark), 2);
    EXPECT_TRUE(s->tracer().stroking());
    EXPECT_EQ(s->walk().completedDots(), 3);
    EXPECT_FALSE(s->pulsing(0, 0));
    EXPECT_TRUE(s->pulsing(0, 2));
    EXPECT_EQ(s->tintOf(0, 2), kolam::kWhite);
    EXPECT_EQ(s->tintOf(1, 2), kolam::kBlack);
    // The part's last stroke ends the drag though the finger stays down: moving on over the
    // next part's dots draws nothing until it lifts and presses the next start.
    for (int i = 1; i <= 8; ++i) s->move({s->dot(0, 2).x, s->dot(0, 2).y + (s->dot(1, 2).y - s->dot(0, 2).y) * i / 8});
    EXPECT_EQ(s->strokes(), 3);
    EXPECT_FALSE(s->tracer().stroking());
    EXPECT_EQ(s->walk().completedDots(), 5);  // the next part's first dot counts
    s->move(s->dot(3, 0));
    s->move(s->dot(3, 1));
    EXPECT_EQ(s->strokes(), 3);
    EXPECT_FALSE(s->tracer().lines().bandShown());
    EXPECT_EQ(s->tintOf(3, 0), kolam::kWhite);
    EXPECT_TRUE(s->pulsing(3, 0));
    EXPECT_TRUE(s->pulsing(3, 1));
    s->release(s->dot(3, 1));
    s->drag({s->dot(3, 0), s->dot(3, 1)});
    EXPECT_EQ(s->strokes(), 4);
}

// Only a move reported over the target's drawn shape counts: no tolerance, no penalty.
TEST_F(KolamArtTest, NothingButAMoveOverTheTargetDrawsAStroke) {
    auto s = session();
    s->open("level1");
    const Point start = s->dot(0, 0), target = s->dot(0, 1), beyond = s->dot(0, 2);
    // A swipe across the target with no move reported over it.
    s->press(start);
    s->move(start);
    s->move(beyond);
    EXPECT_EQ(s->strokes(), 0);
    EXPECT_TRUE(s->tracer().lines().bandShown());
    s->release(beyond);
    EXPECT_FALSE(s->tracer().lines().bandShown());
    // Pressing the target, or another dot, and moving onto the target.
    for (Point from : {target, s->dot(2, 2), s->dot(1, 0)}) {
        // A drag that began on one of these dots instead of the start dot is no stroke, even
        // though it passes over the target.
        s->press(from);
        s->move(target);
        s->move(beyond);
        s->release(beyond);
        EXPECT_EQ(s->strokes(), 0);
        EXPECT_FALSE(s->tracer().stroking());
    }
    // Close to the target but off its shape.
    s->press(start);
    // The drag stays alive after the miss: 45 below the centre does nothing, while 2 below is on
    // the shape and draws the stroke.
    s->move({target.x, target.y + 45});
    EXPECT_EQ(s->strokes(), 0);
    s->move({target.x, target.y + 2});
    EXPECT_EQ(s->strokes(), 1);
    s->release(target);
    EXPECT_EQ(s->walk().completedDots(), 2);
}

TEST_F(KolamArtTest, AZeroLengthStrokeIsAcceptedAtTheFirstMoveOnItsDot) {
    auto s = session();
    s->open("level3");
    const Point dot = s->dot(2, 2);
    s->press(dot);
    // The press alone accepts nothing, as acceptance waits for a move. FigureTracer, in contrast,
    // takes a pair of coincident dots at the press.
    EXPECT_EQ(s->strokes(), 0);
    s->move(dot);
    EXPECT_EQ(s->strokes(), 1);
    EXPECT_TRUE(s->tracer().stroking());
    EXPECT_EQ(s->tintOf(2, 3), kolam::kBlack);
}

TEST_F(KolamArtTest, TheStaggeredLatticeShiftsOddRowsByHalfAPitch) {
    auto s = session();
    s->open("level2");
    const KolamLattice& l = *s->activity()->lattice();
    ASSERT_TRUE(l.staggered());
    // Five dots span -250 to 250 with four gaps, so the pitch is 500 / 4 = 125 and half of it is
    // 62.5. Dot {1, 0} is therefore at x = -250 + 62.5 = -187.5, and {1, 4} at 250 + 62.5 = 312.5.
    // Row 2 is even and stays unshifted.
    EXPECT_DOUBLE_EQ(l.pitch(), 125);
    EXPECT_EQ(l.centreOf({0, 0}), (Point{-250, -250}));
    EXPECT_EQ(l.centreOf({1, 0}), (Point{-187.5, -125}));
    EXPECT_EQ(l.centreOf({1, 4}), (Point{312.5, -125}));  // half a pitch beyond the edge
    EXPECT_EQ(l.centreOf({2, 4}), (Point{250, 0}));
    ASSERT_NE(l.dot({1, 4}), nullptr);
    // Dots are 300 / size wide.
    EXPECT_NEAR(l.dot({2, 2})->getBounds(l.grid()).width, 60, 1e-6);
    s->drag({s->dot(1, 0), s->dot(1, 1), s->dot(2, 1)});
    EXPECT_EQ(s->strokes(), 2);
}

// Leaving saves completedDots - 1; reopening walks it back in.
TEST_F(KolamArtTest, LeavingAndReopeningBringsTheStrokesBack) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::pair<int, int>>> drags;
        std::string saved;
        int redrawn;
        std::pair<int, int> start, target;
        int dotsReached;
    };
    const Case cases[] = {
        {"two strokes of part 0", {{{0, 0}, {0, 1}, {0, 2}}}, "2", 2, {0, 2}, {1, 2}, 3},
        {"the end of part 0 of a four-entry path", {{{0, 0}, {0, 1}, {0, 2}, {1, 2}}}, "4", 3, {3, 0}, {3, 1}, 5},
        {"nothing", {}, "0", 0, {0, 0}, {0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = session(progressWith({"0", "7"}));
        s->open("level1");
        for (const auto& d : c.drags) {
            s->press(s->dot(d[0].first, d[0].second));
            for (size_t i = 1; i < d.size(); ++i) s->move(s->dot(d[i].first, d[i].second));
            s->release(s->dot(d.back().first, d.back().second));
        }
        const auto mark = s->mark();
        s->back();
        EXPECT_EQ(completed(s->progressText()), c.saved + ",7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
        s->restart();
        s->enter();
        ASSERT_NE(s->activity(), nullptr) << "the activity did not start";
        s->open("level1");
        ASSERT_TRUE(s->activity()->ready());
        EXPECT_EQ(s->strokes(), c.redrawn);
        EXPECT_EQ(s->tracer().restoredStrokes(), c.redrawn);
        EXPECT_EQ(s->walk().completedDots(), c.dotsReached);
        EXPECT_EQ(s->tintOf(c.start.first, c.start.second), kolam::kWhite);
        EXPECT_TRUE(s->pulsing(c.start.first, c.start.second));
        EXPECT_EQ(s->tintOf(c.target.first, c.target.second), kolam::kBlack);
        EXPECT_EQ(s->tracer().marks().pulseCount(), 2);
        EXPECT_FALSE(s->linesSince(mark, "analytics").empty());
    }
}

TEST_F(KolamArtTest, AFinishedModelReportsAHundredAndSavesNothing) {
    // Six counts are part 0's three strokes, the step to part 1 and two of its strokes, which
    // makes 5 strokes drawn. What remains is the triangle's closing stroke from {4, 0} back to {3,
    // 0}.
    auto s = session(progressWith({"6"}));
    s->open("level1");
    EXPECT_EQ(s->strokes(), 5);
    const auto mark = s->mark();
    s->drag({s->dot(4, 0), s->dot(3, 0)});
    EXPECT_TRUE(s->walk().complete());
    EXPECT_EQ(s->walk().completedDots(), s->walk().totalDots());
    EXPECT_FALSE(s->visible("btnBack"));
    EXPECT_FALSE(s->visible("topLogo"));
    EXPECT_TRUE(s->visible("starAnim"));
    s->pass(1100);
    EXPECT_TRUE(s->visible("overlay"));
    s->activity()->frame().bt_back();
    s->pass(1100);
    const auto lines = s->linesSince(mark, "analytics");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "analytics\tKolam Art : Model Completed\tlevel1");
    EXPECT_EQ(lines[1], "analytics\tKolam Art : Model Percentage Completion\tlevel1 100");
    // The entry is 0 although all 8 dots were reached: a finished model starts from nothing the
    // next time, and the hundred appears only in the analytics line.
    EXPECT_EQ(completed(s->progressText()).substr(0, 2), "0,");
}

// What the progress file holds is taken as it can be: a value that is no number starts
// afresh; a short list is padded and written back whole; a file that does not parse is
// kept aside at the next write; one that cannot be read is never written in this run.
TEST_F(KolamArtTest, TheProgressFileIsReadAsWellAsItCanBe) {
    struct Case {
        const char* what;
        std::string file;
        bool unreadable;
        int restored;
        std::string savedAfterOneStroke;  // empty: the file keeps its bytes
        bool keptAside;
        bool logged;
    };
    const std::string twenty = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    const Case cases[] = {
        {"a value that is no number", progressWith({"two", "3"}), false, 0, "1,3," + twenty, false, false},
        {"a short list", "<dots><completed>2,5</completed></dots>", false, 2, "4,5," + twenty, false, false},
        {"a file that does not parse", "<dots><completed>1,2", false, 0, "1,0," + twenty, true, true},
        {"a file that cannot be read", progressWith({"2"}), true, 0, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log::CaptureForTest capture;
        auto s = std::make_unique<KolamSession>(KolamSession::ModelFile::Given, kModels, c.file);
        std::optional<Unprivileged> asUser;
        if (c.unreadable) {
            fs::permissions(s->progressFile(), fs::perms::none);
            ASSERT_TRUE(Unprivileged::openToAll(s->root()));
            asUser.emplace();
        }
        s->enter();
        ASSERT_NE(s->activity(), nullptr) << "the activity did not start";
        s->open("level1");
        ASSERT_TRUE(s->activity()->ready());
        EXPECT_EQ(s->strokes(), c.restored);
        EXPECT_EQ(capture.contains("onError : "), c.logged);
        const Point from = s->dot(c.restored == 2 ? 0 : 0, c.restored == 2 ? 2 : 0);
        const Point to = s->dot(c.restored == 2 ? 1 : 0, c.restored == 2 ? 2 : 1);
        s->drag({from, to});
        s->back();
        asUser.reset();
        if (c.unreadable) fs::permissions(s->progressFile(), fs::perms::owner_read | fs::perms::owner_write);
        if (c.savedAfterOneStroke.empty())
            EXPECT_EQ(s->progressText(), c.file);
        else
            EXPECT_EQ(completed(s->progressText()), c.savedAfterOneStroke);
        int aside = 0;
        for (const auto& e : fs::directory_iterator(s->progressFile().parent_path()))
            aside += e.path().filename().string().find(".unreadable-") != std::string::npos;
        EXPECT_EQ(aside, c.keptAside ? 1 : 0);
    }
}

// Leaving a board before its files are read, or one that has no lattice, reports nothing done
// and writes nothing: the child's saved kolam stays.
TEST_F(KolamArtTest, LeavingBeforeTheBoardIsReadyKeepsTheSavedKolam) {
    struct Case {
        const char* what;
        const char* level;
        int framesBeforeBack;
    };
    const Case cases[] = {
        {"before the model file is read", "level1", 0},
        {"before the progress file is read", "level1", 1},
        {"a model without a usable size", "level5", 10},
        {"a button without a model", "level7", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The entries for level1, level5 and level7 are 3, 4 and 9, so a stray write of 0 would
        // show. The list is short as well, so even padding it to twenty would fail the comparison.
        const std::string file = progressWith({"3", "0", "0", "0", "4", "0", "9"});
        auto s = session(file);
        const auto mark = s->mark();
        s->activity()->frame().tapModel(c.level);
        // tapModel() is called without settling, so the number of frames decides how far loading
        // gets: with none the model file is still unread, with one the progress file is. The last
        // two cases get ten frames and still have no ready board.
        for (int i = 0; i < c.framesBeforeBack; ++i) s->backend().frame();
        EXPECT_FALSE(s->activity()->ready());
        s->activity()->frame().bt_back();
        s->pass(1100);
        const auto lines = s->linesSince(mark, "analytics");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), std::string("analytics\tKolam Art : Model Percentage Completion\t") + c.level + " 0");
        EXPECT_EQ(s->progressText(), file);
        EXPECT_TRUE(s->visible("container")) << "back in the chooser";
    }
}

TEST_F(KolamArtTest, AnUnreadableModelFileLeavesAnEmptyBoardToLeave) {
    log::CaptureForTest capture;
    KolamSession s(KolamSession::ModelFile::Missing);
    s.enter();
    const auto mark = s.mark();
    s.open("level2");
    EXPECT_TRUE(capture.contains("onError : "));
    EXPECT_EQ(s.activity()->lattice(), nullptr);
    EXPECT_TRUE(s.visible("btnBack"));
    s.back();
    EXPECT_EQ(s.linesSince(mark, "analytics").back(), "analytics\tKolam Art : Model Percentage Completion\tlevel2 0");
    EXPECT_FALSE(fs::exists(s.progressFile())) << "no model read, nothing written";
}

TEST_F(KolamArtTest, PinchZoomStaysBetweenTheOpeningSizeAndThreeTimesIt) {
    auto s = session();
    s->open("level1");
    Container* grid = s->activity()->grid();
    const double base = s->activity()->zoomPan()->base();
    ASSERT_NEAR(grid->scaleX(), base, 1e-9);
    const Point centre{270, 480};
    const Point origin{grid->x(), grid->y()};
    struct Step {
        double fx, fy;
        double after;  // times the base
    };
    // The fx factor alone is tested against the range of 1 to 3 times the base, then the mean of
    // both is applied. From 3, {0.5, 0.3} passes as 3 * 0.5 = 1.5 and gives 3 * 0.4 = 1.2; fy
    // alone would give 0.9 and be refused. {1.01, 1} fails at 3.03. A refused step leaves the
    // scale untouched instead of taking it to the limit.
    const Step steps[] = {
        {0.9, 0.9, 1},   // below the opening size: ignored
        {2, 2, 2},       //
        {1.6, 1.6, 2},   // beyond three times: ignored
        {1.5, 1.5, 3},   // exactly three times
        {1.01, 1, 3},    //
        {0.5, 0.3, 1.2},  // the mean of both factors, once fx keeps the scale in range
        {0.8, 0.8, 1.2},  // 0.96: ignored
    };
    for (const Step& st : steps) {
        s->platform().input().pinchGesture(Event::Phase::Change, centre, st.fx, st.fy);
        EXPECT_NEAR(grid->scaleX() / base, st.after, 1e-9) << st.fx << " " << st.fy;
        EXPECT_NEAR(grid->scaleY(), grid->scaleX(), 1e-9);
    }
    EXPECT_EQ((Point{grid->x(), grid->y()}), origin) << "zoom is about the lattice centre";
}

TEST_F(KolamArtTest, APanKeepsTheGridOriginInsideItsRectangle) {
    auto s = session();
    s->open("level1");
    Container* grid = s->activity()->grid();
    const Rect shown = grid->getBounds(nullptr);
    s->backend().press(0, {10, 900});  // the play view's background
    // The finger travels 1000 right and 600 down, which would take the origin from (270, 480) to
    // (1270, 1080). It is held at half the shown size from where it began.
    for (int i = 1; i <= 10; ++i) s->backend().move(0, {10.0 + 100 * i, 900.0 + 60 * i});
    EXPECT_TRUE(s->activity()->zoomPan()->panning());
    EXPECT_NEAR(grid->x(), 270 + shown.width / 2, 1e-6);
    EXPECT_NEAR(grid->y(), 480 + shown.height / 2, 1e-6);
    s->backend().release(0, {1000, 1500});
    EXPECT_FALSE(s->activity()->zoomPan()->panning());
}

// Pinches and drags in any order leave the grid's origin inside the pan rectangle of the
// grid's size at that moment, so that every dot stays where a finger can take it: a pinch in,
// a drag to a corner, then a hard pinch out, on the 25 x 25 lattice and on a 15 x 15 one; then,
// zoomed out and brought back to the middle, the kolam is drawn to its end.
TEST(KolamArtZoomPan, PinchesAndDragsLeaveTheGridInsideItsLimits) {
    log::setQuiet(true);
    for (const char* level : {"level1", "level20"}) {
        SCOPED_TRACE(level);
        KolamSession s;
        s.enter();
        s.activity()->frame().tapModel(level);
        s.settle();
        if (s.activity()->frame().isLocked(level)) s.activity()->frame().fn_RewardAdCompleted();
        s.pass(800);
        ASSERT_TRUE(s.activity()->ready());
        std::ostringstream out;
        OutputLines lines(out);
        Driver driver(s.backend(), lines);
        Container* grid = s.activity()->grid();
        auto inside = [&](const std::string& after) {
            const Rect r = s.activity()->zoomPan()->panBounds();
            EXPECT_GE(grid->x(), r.x - 1e-6) << after;
            EXPECT_LE(grid->x(), r.x + r.width + 1e-6) << after;
            EXPECT_GE(grid->y(), r.y - 1e-6) << after;
            EXPECT_LE(grid->y(), r.y + r.height + 1e-6) << after;
        };
        // The drag back starts below the reset button (under the title strip at the right).
        for (const char* line : {"pinch 270 480 2.5", "drag 30 930 520 140", "pinch 270 480 0.05", "drag 30 930 520 140",
                                 "pinch 270 480 3", "drag 510 200 20 990", "pinch 100 800 0.05"}) {
            ASSERT_TRUE(driver.runLine(line, 1));
            s.pass(300);
            inside(line);
        }
        EXPECT_EQ(driver.failures(), 0) << out.str();
        // The pan may leave part of the lattice off the screen, where no finger can draw.
        grid->setScale(s.activity()->zoomPan()->base(), s.activity()->zoomPan()->base());
        grid->setPosition(KolamSession::kWidth / 2.0, KolamSession::kHeight / 2.0);
        EXPECT_FALSE(s.activity()->solve({}, s.backend()).failed());
        EXPECT_TRUE(s.walk().complete());
    }
    log::setQuiet(false);
}

TEST_F(KolamArtTest, TheVictoryRippleSwellsRingAfterRingWithoutEnd) {
    auto s = session();
    s->open("level4");
    const auto mark = s->mark();
    s->drag({s->dot(0, 0), s->dot(0, 1)});
    // Waits frame by frame, for at most 120 frames, and stops as soon as the overlay shows. The
    // ring checks below are timed from the first ring, so a longer fixed wait would put them out
    // of step.
    for (int i = 0; i < 120 && !s->visible("overlay"); ++i) s->backend().frame();
    ASSERT_TRUE(s->visible("overlay"));
    EXPECT_EQ(s->linesSince(mark, "analytics"),
              (std::vector<std::string>{"analytics\tKolam Art : Model Completed\tlevel4"}));
    // Glided to the centre at 0.9 of the screen width.
    const Rect b = s->activity()->grid()->getBounds(nullptr);
    EXPECT_NEAR(b.width, 0.9 * 540, 0.5);
    EXPECT_NEAR(b.x + b.width / 2, 270, 0.5);
    const RingRipple& ripple = *s->activity()->ripple();
    // A 25 x 25 lattice has its centre dot {12, 12} and 12 square rings around it, hence 13. Ring
    // 1 holds {11, 13} and {13, 11}, and the outermost ring holds the corner {0, 0}.
    EXPECT_EQ(ripple.ringCount(), 13);
    EXPECT_TRUE(s->pulsing(12, 12));
    s->pass(150);
    EXPECT_FALSE(s->pulsing(12, 12));
    EXPECT_TRUE(s->pulsing(11, 13));
    EXPECT_TRUE(s->pulsing(13, 11));
    // Together with the 150 ms above this is 13 * 150 = 1950 ms, one full round. The centre swells
    // again, the outermost ring is over, and the ring with {11, 11} is not yet due.
    s->pass(13 * 150 - 150);  // 1.95 s after the first ring
    EXPECT_TRUE(s->pulsing(12, 12));
    EXPECT_FALSE(s->pulsing(0, 0));
    EXPECT_FALSE(s->pulsing(11, 11));
    EXPECT_TRUE(ripple.running());
    // Next stops it, and writes 0 for the finished model once its wait is over.
    s->tapNamed("nextBtn");
    EXPECT_FALSE(s->activity()->ripple() && s->activity()->ripple()->running());
}

TEST_F(KolamArtTest, ReplayWritesZeroAtThePressAndOpensTheModelAfresh) {
    auto s = session(progressWith({"0", "0", "0", "0", "8"}));
    s->open("level4");
    s->drag({s->dot(0, 0), s->dot(0, 1)});
    s->pass(1100);
    ASSERT_TRUE(s->visible("overlay"));
    // With the file gone, whatever is read after the tap was written by it. The 8 of level5 must
    // be in it, so the list has to come from memory and not from a fresh read.
    fs::remove(s->progressFile());
    const auto mark = s->mark();
    s->tapNamed("replayBtn");
    EXPECT_EQ(completed(s->progressText()), "0,0,0,0,8,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0") << "written at the press";
    s->pass(1100);
    ASSERT_TRUE(s->activity()->ready());
    EXPECT_EQ(s->strokes(), 0);
    EXPECT_FALSE(s->visible("overlay"));
    EXPECT_FALSE(s->visible("starAnim"));
    EXPECT_TRUE(s->visible("btnReset"));
    EXPECT_EQ(s->linesSince(mark, "analytics"),
              (std::vector<std::string>{"analytics\tKolam Art : Model Replayed\tlevel4",
                                        "analytics\tKolam Art : Model Opened\tlevel4"}));
}

TEST_F(KolamArtTest, ResetStartsTheModelFromNothing) {
    auto s = session(progressWith({"2"}));
    s->open("level1");
    EXPECT_EQ(s->strokes(), 2);
    s->activity()->frame().showResetCover();
    s->activity()->frame().resetYes();
    s->settle();
    // Reset writes 0 to the file and opens the model again in the same run, so the restored
    // strokes are gone from both the list and the board.
    EXPECT_EQ(completed(s->progressText()).substr(0, 2), "0,");
    ASSERT_TRUE(s->activity()->ready());
    EXPECT_EQ(s->strokes(), 0);
    EXPECT_EQ(s->walk().completedDots(), 1);
}

TEST_F(KolamArtTest, LockedKolamsOpenAfterARewardAndStayUnlocked) {
    auto s = session();
    const auto mark = s->mark();
    s->activity()->frame().tapModel("level17");
    s->settle();
    EXPECT_EQ(s->activity()->lattice(), nullptr) << "locked";
    // The call names no level: the reward goes to the locked model that was tapped before it.
    s->activity()->frame().fn_RewardAdCompleted();
    s->settle();
    const auto lines = s->linesSince(mark, "analytics");
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0], "analytics\tKolam Art : Model Opened By Reward Ad\tlevel17");
    s->restart();
    s->enter();
    EXPECT_FALSE(s->activity()->frame().isLocked("level17"));
    // After the restart the rewarded level17 is still open, while its neighbour level16 stays
    // locked. level15 is open without a reward.
    EXPECT_TRUE(s->activity()->frame().isLocked("level16"));
    EXPECT_FALSE(s->activity()->frame().isLocked("level15"));
}

}  // namespace
}  // namespace pintalo::testing

namespace pintalo::testing {
namespace {

// A press on the background near the start dot starts its stroke; farther away it pans. The
// distance is from the dot's drawn (pulsing) edge, in screen pixels.
TEST_F(KolamArtTest, APressBesideTheStartDotStartsItsStrokeWithinReach) {
    for (double k : {0.8, 1.2}) {
        auto s = session();
        s->open("level4");
        const Clip* start = s->activity()->lattice()->dot({0, 0});
        const double reach = PressReach::kShareOfStageWidth * KolamSession::kWidth;
        const Point c = s->dot(0, 0);
        const Point beside{c.x, c.y - start->getBounds(nullptr).height / 2 - k * reach};
        const Point gridAt{s->activity()->grid()->x(), s->activity()->grid()->y()};
        s->press(beside);
        EXPECT_EQ(s->tracer().stroking(), k < 1) << k;
        s->move(s->dot(0, 1));
        s->release(s->dot(0, 1));
        s->pass(200);
        EXPECT_EQ(s->strokes(), k < 1 ? 1 : 0) << k;
        if (k > 1) EXPECT_NE(s->activity()->grid()->y(), gridAt.y) << "out of reach the press pans as before";
    }
}

// A pinch whose first finger drew strokes takes them back, and a finished kolam waits for the
// finger to lift before its victory.
TEST_F(KolamArtTest, APinchTakesBackTheStrokesOfItsFirstFinger) {
    auto s = session();
    s->open("level1");
    s->backend().press(1, s->dot(0, 0));
    for (const Point p : {s->dot(0, 1), s->dot(0, 2)}) s->backend().move(1, p);
    ASSERT_EQ(s->strokes(), 2);
    s->backend().press(2, {s->dot(2, 2).x, s->dot(2, 2).y});
    s->backend().move(1, s->dot(1, 2));
    s->backend().release(2, s->dot(2, 2));
    s->backend().release(1, s->dot(1, 2));
    s->settle();
    EXPECT_EQ(s->strokes(), 0);
    EXPECT_EQ(s->walk().completedDots(), 1);
    EXPECT_EQ(s->walk().savedValue(), 0);
    EXPECT_TRUE(s->pulsing(0, 0));
    EXPECT_TRUE(s->pulsing(0, 1));
    s->drag({s->dot(0, 0), s->dot(0, 1)});
    EXPECT_EQ(s->strokes(), 1) << "the next drag draws as ever";

    auto done = session();
    done->open("level4");
    const auto mark = done->mark();
    done->backend().press(1, done->dot(0, 0));
    done->backend().move(1, done->dot(0, 1));
    EXPECT_EQ(done->strokes(), 1);
    EXPECT_TRUE(done->linesSince(mark, "analytics").empty()) << "the victory is held";
    done->backend().press(2, done->dot(5, 5));
    done->backend().release(2, done->dot(5, 5));
    done->backend().release(1, done->dot(0, 1));
    done->pass(2000);
    EXPECT_TRUE(done->linesSince(mark, "analytics").empty());
    EXPECT_EQ(done->strokes(), 0);
    done->drag({done->dot(0, 0), done->dot(0, 1)});
    done->pass(2000);
    EXPECT_EQ(done->linesSince(mark, "analytics"),
              std::vector<std::string>{"analytics\tKolam Art : Model Completed\tlevel4"});
}

}  // namespace
}  // namespace pintalo::testing

namespace pintalo::testing {
namespace {

// `solve N` draws N strokes; the passage to the next part is not one of them.
TEST_F(KolamArtTest, SolveNDrawsThatManyStrokes) {
    auto s = session();
    s->open("level1");
    const ScriptHandler* solve = s->platform().scriptCommands().find("solve");
    ASSERT_NE(solve, nullptr);
    EXPECT_FALSE((*solve)({"2"}, s->backend()).failed());
    EXPECT_EQ(s->strokes(), 2);
    EXPECT_FALSE((*solve)({"2"}, s->backend()).failed());
    EXPECT_EQ(s->strokes(), 4) << "the part's last stroke and the next part's first";
    EXPECT_EQ(s->walk().partFinal(), 1);
    EXPECT_TRUE((*solve)({"two"}, s->backend()).failed());
    EXPECT_FALSE((*solve)({}, s->backend()).failed());
    EXPECT_TRUE(s->walk().complete());
}

}  // namespace
}  // namespace pintalo::testing
