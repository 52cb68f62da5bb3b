/*
 * Plays Stick Art through a headless session and checks the board, the reported lines and the
 * stored progress. A session is built from options, entered, and then a model is opened; sticks
 * are laid by dragging between the two ends that the activity offers for the current stick. The
 * progress file has one entry per model in two lists: `completed`, the number of sticks laid, and
 * `icons`, the finished mark. Options such as a prepared progress file must be set before the
 * session is constructed. Checks on reports take a mark first and compare the lines that follow
 * it.
 */
#include "activities/stick_art/StickArt.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "activities/pin_board/PinSession.h"
#include "platform/log/Log.h"

namespace pintalo {
namespace {

using testing::PinSession;
using testing::PinSessionOptions;

// Five models alike: a path of four sticks, a part with one end (skipped), a fifth stick.
std::string fixtureModels() {
    // The levels differ just in their names, Fix1 to Fix5, so a reported line tells which model
    // was opened. With part5 skipped, part6 becomes the stick with index 4, and each model has
    // five sticks.
    std::string out = "<dots>";
    for (int k = 1; k <= 5; ++k)
        out += "<level" + std::to_string(k) + " name=\"Fix" + std::to_string(k) + "\" changed=\"yes\">"
               "<part1><dot xPos=\"-100\" yPos=\"-100\"/><dot xPos=\"0\" yPos=\"-100\"/></part1>"
               "<part2><dot xPos=\"0\" yPos=\"-100\"/><dot xPos=\"0\" yPos=\"0\"/></part2>"
               "<part3><dot xPos=\"0\" yPos=\"0\"/><dot xPos=\"100\" yPos=\"0\"/></part3>"
               "<part4><dot xPos=\"100\" yPos=\"0\"/><dot xPos=\"100\" yPos=\"100\"/></part4>"
               "<part5><dot xPos=\"50\" yPos=\"50\"/><dot xPos=\"none\" yPos=\"0\"/></part5>"
               "<part6><dot xPos=\"-100\" yPos=\"100\"/><dot xPos=\"-100\" yPos=\"0\"/></part6>"
               "</level" + std::to_string(k) + ">";
    return out + "</dots>";
}

// Compared as a whole with the stored text, so line breaks and indentation matter as much as the
// numbers.
const char* kFresh = "<dots>\n  <completed>0,0,0,0,0</completed>\n  <icons>0,0,0,0,0</icons>\n</dots>";

// Adds stick terms to the shared pin session: the ends of a stick in screen coordinates, laying
// the current stick, and the ends now offered.
class StickSession : public PinSession<StickArt> {
public:
    explicit StickSession(PinSessionOptions o = fixture()) : PinSession(std::move(o), "StickArt", "StickArt.xml") {}
    // Tests that need stored progress or an unseen tutorial start from these options and change
    // them before building the session.
    static PinSessionOptions fixture() {
        PinSessionOptions o;
        o.modelFile = fixtureModels();
        return o;
    }
    StickArt& art() { return *activity(); }
    // Dereferences an optional, so the stick and the end (0 or 1) must exist in the opened model.
    Point end(int stick, int e) { return *art().endOnScreen(stick, e); }
    // Presses one end of the current stick and drags onto the other.
    void lay(int fromEnd = 0) {
        // partFinal() is the zero-based index of the stick to lay next. It is read once, because
        // laying the stick moves it on. With fromEnd 1 the drag runs from end 1 to end 0.
        const int stick = art().partFinal();
        drag({end(stick, fromEnd), end(stick, 1 - fromEnd)});
    }
    std::vector<Clip*> shownEnds() {
        // Keeps the order of the board's children, and is empty when there is no board. The ends
        // of later sticks exist as well but are hidden, hence the check on visible().
        std::vector<Clip*> out;
        if (Container* b = board())
            for (const auto& c : b->children())
                if (c->name() == "stickEnd" && c->visible()) out.push_back(dynamic_cast<Clip*>(c.get()));
        return out;
    }
};

TEST(StickArt, ANewModelShowsOnlyTheTwoPulsingEndsOfItsFirstStick) {
    StickSession s;
    s.enter();
    // Entering is enough to create the progress file, before any model is opened.
    EXPECT_EQ(s.progressText(), kFresh);
    EXPECT_EQ(s.platform().input().touchMode(), TouchMode::TouchPoint);
    s.openModel("level1");
    ASSERT_NE(s.activity(), nullptr);
    EXPECT_EQ(s.art().totalDots(), 5);  // part5 has one numeric end and is skipped
    // The board is three screens wide, centred.
    const Rect shown = s.board()->getChildByName("bg")->getBounds(nullptr);
    // 1620 pixels on a screen 540 wide. The board's origin lies in the screen's middle, at (270,
    // 480).
    EXPECT_NEAR(shown.width, 3 * 540, 0.5);
    const Point origin = s.board()->localToGlobal({0, 0});
    EXPECT_NEAR(origin.x, 270, 1e-6);
    EXPECT_NEAR(origin.y, 480, 1e-6);
    auto ends = s.shownEnds();
    ASSERT_EQ(ends.size(), 2u);
    for (Clip* e : ends) {
        EXPECT_TRUE(e->isPlaying());
        ASSERT_TRUE(e->tint().has_value());
        EXPECT_EQ(e->tint()->rgb(), 0xFBDEA0u);
    }
    // Every end, still on its first view, is 0.009 of the board's own width of 1200 units.
    Clip* later = s.art().sticks()[2].ends[0].get();
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->visible());
    EXPECT_NEAR(later->getBounds(s.board()).width, 10.8, 0.5);
    // Showing the first stick's ends lays nothing: a segment appears when a drag completes.
    EXPECT_EQ(s.segments(), 0);
}

TEST(StickArt, SticksAreLaidFromEitherEndAndEachDragEndsWithItsStick) {
    StickSession s;
    s.enter();
    s.openModel("level1");
    std::size_t mark = s.mark();
    s.lay(0);
    EXPECT_EQ(s.segments(), 1);
    // One sound for one stick: the list is compared whole, so a second sound during the drag would
    // fail.
    EXPECT_EQ(s.linesSince(mark, "sound"), std::vector<std::string>{"sound\tplay\tSounds/type1.mp3"});
    // The second end pressed and dragged onto the first: the ends swap roles.
    s.lay(1);
    EXPECT_EQ(s.segments(), 2);
    EXPECT_EQ(s.art().partFinal(), 2);
    // One drag over stick 3 and on over stick 4 without lifting: only stick 3 is laid.
    s.drag({s.end(2, 0), s.end(2, 1), s.end(3, 0), s.end(3, 1)});
    EXPECT_EQ(s.segments(), 3);
    // Index 3 is the fourth stick, which the same drag passed over without laying it. The stroke
    // ended at the third stick's target, so a new press is needed.
    EXPECT_EQ(s.art().partFinal(), 3);
    EXPECT_FALSE(s.art().stroking());
    // Pressed, then released on the target with no move reported over it: nothing is laid,
    // and the ends still wait for a press.
    s.press(s.end(3, 0));
    s.release(s.end(3, 1));
    EXPECT_EQ(s.segments(), 3);
    EXPECT_TRUE(s.art().playing());
    EXPECT_EQ(s.shownEnds().size(), 2u);
}

TEST(StickArt, LeavingAfterThreeSticksSavesThreeAndReopeningLaysThemAndOffersTheFourth) {
    StickSession s;
    s.enter();
    s.openModel("level2");
    // lay() looks up the current stick on each call, so the loop lays sticks 0, 1 and 2.
    for (int i = 0; i < 3; ++i) s.lay();
    std::size_t mark = s.mark();
    s.frame().bt_back();
    EXPECT_EQ(s.analyticsSince(mark),
              std::vector<std::string>{"analytics\tStick Art : Model Percentage Completion\tFix2 51 - 60"});
    // Leaving writes the count at once, in the second place because level2 is the second model.
    // Three of five sticks is 60 percent, which the reported band 51 - 60 still includes.
    EXPECT_EQ(s.progressText(), "<dots>\n  <completed>0,3,0,0,0</completed>\n  <icons>0,0,0,0,0</icons>\n</dots>");
    s.pass(500);

    s.restart();
    s.enter();
    s.openModel("level2");
    EXPECT_EQ(s.segments(), 3);
    // The stored count 3 is also the index of the next stick, since sticks count from 0.
    EXPECT_EQ(s.art().completedDots(), 3);
    EXPECT_EQ(s.art().partFinal(), 3);
    auto ends = s.shownEnds();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]->x(), 100);  // stick 4 runs from (100, 0) to (100, 100)
    EXPECT_EQ(ends[1]->y(), 100);
}

// Starts with two of five sticks stored, so three drags finish the model. The file is checked
// twice, since the victory and the leaving each change a different list.
TEST(StickArt, AFinishedModelKeepsItsMarkLeavesWithAHundredAndStoresZero) {
    PinSessionOptions o = StickSession::fixture();
    o.progressFile = "<dots><completed>2,0,0,0,0</completed><icons>0,0,0,0,0</icons></dots>";
    StickSession s(o);
    s.enter();
    std::size_t mark = s.mark();
    s.openModel("level1");
    EXPECT_EQ(s.segments(), 2);
    for (int i = 0; i < 3; ++i) s.lay();
    ASSERT_TRUE(s.art().finished());
    // The victory marks the model finished and leaves `completed` as it was.
    EXPECT_EQ(s.progressText(), "<dots>\n  <completed>2,0,0,0,0</completed>\n  <icons>true,0,0,0,0</icons>\n</dots>");
    EXPECT_FALSE(StickSession::shown(s.find("topLogo")));
    s.pass(1100);
    EXPECT_TRUE(StickSession::shown(s.find("overlay")));
    // The victory ends at the final scale divided by 1.1, not at the final scale itself.
    EXPECT_NEAR(s.board()->scaleX(), s.art().pinBoard().finalScale() / 1.1, 1e-9);
    ASSERT_TRUE(s.tap("backBtn"));
    // The mark was taken before opening, so this is the full sequence of reports, in order. A
    // finished model leaves with the plain number 100 instead of a band.
    EXPECT_EQ(s.analyticsSince(mark), (std::vector<std::string>{
                                          "analytics\tStick Art : Model Opened By Icon Click\tFix1",
                                          "analytics\tStick Art : Model Opened\tFix1",
                                          "analytics\tStick Art : Model Completed\tFix1",
                                          "analytics\tStick Art : Model Percentage Completion\tFix1 100",
                                      }));
    // The count goes back to 0 while the finished mark stays, so the model can be played again
    // from the start without losing its mark.
    EXPECT_EQ(s.progressText(), "<dots>\n  <completed>0,0,0,0,0</completed>\n  <icons>true,0,0,0,0</icons>\n</dots>");
    s.pass(700);
    // The chooser shows every button in its first view whatever the marks say.
    auto* button = dynamic_cast<Clip*>(s.frame().modelButton("level1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentView(), 1);
    s.openModel("level1");
    EXPECT_EQ(s.segments(), 0);
    EXPECT_EQ(s.art().partFinal(), 0);
}

// Four of five sticks are stored, so a single drag brings up the victory with its two buttons.
TEST(StickArt, NextAndReplayStoreZeroAtOnceAndOpenHalfASecondLater) {
    for (const char* button : {"nextBtn", "replayBtn"}) {
        SCOPED_TRACE(button);
        PinSessionOptions o = StickSession::fixture();
        o.progressFile = "<dots><completed>4,0,0,0,0</completed><icons>0,0,0,0,0</icons></dots>";
        StickSession s(o);
        s.enter();
        s.openModel("level1");
        s.lay();
        s.pass(1100);
        std::size_t mark = s.mark();
        ASSERT_TRUE(s.tap(button));
        s.pass(520);  // the loading screen has come up and the continuation has run
        EXPECT_NE(s.progressText().find("<completed>0,0,0,0,0</completed>"), std::string::npos);
        // The stored count is already zero, but the model has not been opened yet: its report is
        // the second line, which arrives during the next 500 milliseconds.
        EXPECT_TRUE(s.analyticsSince(mark).size() == 1);
        s.pass(500);
        // From level1 the next button leads to Fix2, while replay opens Fix1 again.
        const std::string opened = std::string(button) == "nextBtn" ? "Fix2" : "Fix1";
        auto lines = s.analyticsSince(mark);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], "analytics\tStick Art : Model Opened\t" + opened);
        EXPECT_EQ(s.segments(), 0);
    }
}

TEST(StickArt, TheTutorialShowsOnceAndItsFinishButtonRestsOnItsNextToLastView) {
    PinSessionOptions o = StickSession::fixture();
    o.tutorialSeen = false;
    StickSession s(o);
    s.enter();
    s.openModel("level1");
    StickTutorial* t = s.art().tutorial();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->showing());
    // The flag is stored as soon as the tutorial shows, not when it is closed. The fallback true
    // makes a missing key fail.
    EXPECT_EQ(s.frame().store()->getBool("stickArtTutorial", true), false);
    EXPECT_FALSE(StickSession::shown(s.frame().reset_btn()));
    // Play is held back and the reset button hidden until the tutorial is closed; both are checked
    // again after the finish button.
    EXPECT_FALSE(s.art().playing());
    ASSERT_TRUE(s.tap(t->button("next1")));
    EXPECT_EQ(t->page(), 2);
    ASSERT_TRUE(s.tap(t->button("back1")));
    EXPECT_EQ(t->page(), 1);
    ASSERT_TRUE(s.tap(t->button("next1")));
    ASSERT_TRUE(s.tap(t->button("next2")));
    EXPECT_EQ(t->page(), 3);
    // The finish button animates when the third page comes up and needs this time to reach its
    // resting view.
    s.pass(1000);
    auto* stop = dynamic_cast<Clip*>(t->button("stopTut"));
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->isPlaying());
    EXPECT_EQ(stop->currentView(), stop->numViews() - 1);
    ASSERT_TRUE(s.tap(stop));
    EXPECT_FALSE(t->showing());
    EXPECT_TRUE(s.art().playing());
    EXPECT_TRUE(StickSession::shown(s.frame().reset_btn()));

    s.frame().bt_back();
    s.pass(1200);
    s.openModel("level2");
    // Passes both when no tutorial object exists and when one exists but is not showing.
    EXPECT_FALSE(s.art().tutorial() && s.art().tutorial()->showing());
    EXPECT_TRUE(s.art().playing());
}

TEST(StickArt, APinchScalesTheBoardBetweenFourFifthsOfItsBaseAndFifteen) {
    StickSession s;
    s.enter();
    s.openModel("level1");
    StickZoom* zoom = s.art().zoom();
    ASSERT_NE(zoom, nullptr);
    const double base = zoom->base();
    EXPECT_DOUBLE_EQ(base, s.art().pinBoard().playScale());
    const Point centre{270, 480};
    struct Case {
        double factor;
        double scale;
    };
    // The cases build on each other, since a factor applies to the current scale: 1.5 times the
    // base, then held at 15, then 7.5, then held at 0.8 of the base. The last gives 0.88 of the
    // base, so a factor cut off at a limit is not carried over. Reordering them changes the
    // expected values.
    for (const Case& c : {Case{1.5, base * 1.5}, Case{1000, 15}, Case{0.5, 15 * 0.5}, Case{0.0001, 0.8 * base},
                          Case{1.1, 0.8 * base * 1.1}}) {
        zoom->onGesture(c.factor, centre);
        EXPECT_NEAR(s.board()->scaleX(), c.scale, 1e-9) << "factor " << c.factor;
    }
    // The board point under the pinch's centre stays there.
    const Point under = s.board()->globalToLocal(centre);
    // Doubling from 0.88 of the base gives 1.76, so the scale really changes while the point is
    // compared.
    zoom->onGesture(2, centre);
    const Point after = s.board()->localToGlobal(under);
    EXPECT_NEAR(after.x, centre.x, 1e-6);
    EXPECT_NEAR(after.y, centre.y, 1e-6);
}

// A count of 9 for five sticks would leave nothing to lay. Four are laid instead, and the child
// can still finish the model with the stick at index 4.
TEST(StickArt, AStoredCountNotBelowTheSticksLaysAllButTheLast) {
    PinSessionOptions o = StickSession::fixture();
    o.progressFile = "<dots><completed>9,0,0,0,0</completed><icons>0,0,0,0,0</icons></dots>";
    StickSession s(o);
    log::CaptureForTest log;
    s.enter();
    std::size_t mark = s.mark();
    s.openModel("level1");
    EXPECT_TRUE(log.contains("all but the last are laid"));
    EXPECT_EQ(s.segments(), 4);
    EXPECT_EQ(s.art().partFinal(), 4);
    s.lay();
    EXPECT_TRUE(s.art().finished());
    // Only what the child did is reported.
    auto lines = s.analyticsSince(mark);
    // The four sticks laid on opening add no lines. The first two lines come from opening the
    // model, the third from the drag that finishes it.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "analytics\tStick Art : Model Completed\tFix1");
}

TEST(StickArt, AProgressFileThatDoesNotParseLeavesEveryModelUnstartedAndIsKeptAside) {
    PinSessionOptions o = StickSession::fixture();
    // Breaks off inside the first list, so no part of it is used: level1 starts with no sticks,
    // not with the 3 that can be read there.
    o.progressFile = "<dots><completed>3,3";
    StickSession s(o);
    log::CaptureForTest log;
    s.enter();
    EXPECT_TRUE(log.contains("onError : "));
    ASSERT_NE(s.frame().chooserSheet(), nullptr);
    s.openModel("level1");
    EXPECT_EQ(s.segments(), 0);
    s.lay();
    s.frame().bt_back();
    // Progress is saved again after the failed read: one stick laid gives a count of 1 in a new,
    // complete list.
    EXPECT_NE(s.progressText().find("<completed>1,0,0,0,0</completed>"), std::string::npos);
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(s.progressPath().parent_path()))
        aside += e.path().filename() != s.progressPath().filename();
    // Counts the other entries in the progress file's directory; a true comparison adds 1. Exactly
    // one means the unreadable text was set aside once, not again at the later save.
    EXPECT_EQ(aside, 1);
}

// Two stored sticks and one new one are discarded together. Zero is in the file right after the
// tap on yes, before any time passes.
TEST(StickArt, TheResetCoverRestartsTheModelFromNothing) {
    PinSessionOptions o = StickSession::fixture();
    o.progressFile = "<dots><completed>0,2,0,0,0</completed><icons>0,0,0,0,0</icons></dots>";
    StickSession s(o);
    s.enter();
    s.openModel("level2");
    s.lay();
    ASSERT_TRUE(s.tap(s.frame().reset_btn()));
    ASSERT_TRUE(StickSession::shown(s.frame().reset_cover()));
    std::size_t mark = s.mark();
    ASSERT_TRUE(s.tap("yes"));
    EXPECT_NE(s.progressText().find("<completed>0,0,0,0,0</completed>"), std::string::npos);
    s.pass(200);
    EXPECT_EQ(s.segments(), 0);
    // Marked after the cover came up, so this covers the reset alone: the model is reported as
    // opened again, with no percentage line for the discarded attempt.
    EXPECT_EQ(s.analyticsSince(mark), std::vector<std::string>{"analytics\tStick Art : Model Opened\tFix2"});
}

}  // namespace
}  // namespace pintalo
