// Dots Art played on the real shell: the looks of picking, the circle rule by tap and by
// sweep, panning, zoom limits, completion and its reports, leaving, and the mended failures.

#include <gtest/gtest.h>

#include "activities/dots_art/DotsArtSettings.h"
#include "platform/log/Log.h"
#include "DotsSession.h"

namespace pintalo {
namespace {

using dots::CircleState;
using testing::DotsSession;
using Strings = std::vector<std::string>;

// Builds an analytics line as the session logs it, its three fields parted by tabs. The tests
// compare whole lines, so a change in the wording of either field shows up.
std::string event(const std::string& name, const std::string& action) { return "analytics\t" + name + "\t" + action; }

// level1: a row of seven circles numbered 1 2 1 2 1 3 1; level2: fourteen colours, one circle
// each; the rest one circle each.
std::string modelFile() {
    // Numbers go by first occurrence of the text, so circles 0, 2, 4 and 6 are number 1, circles 1
    // and 3 number 2, and circle 5 number 3. Circle indexes count from 0, the numbers given to
    // pick() from 1.
    const char* row[] = {"0x5d1d4", "0x30000", "0x5d1d4", "0x30000", "0x5d1d4", "0xFF0000", "0x5d1d4"};
    std::string text = "<circles>\n<level1 background='2' name='row'>\n";
    // xPos runs from -150 to 150 in steps of 50 at one height, so a straight sweep from circle 0
    // to circle 6 crosses all seven.
    for (int k = 0; k < 7; ++k)
        text += "<circle xPos='" + std::to_string(-150 + 50 * k) + "' yPos='0' size='40' colour='" + row[k] + "'/>\n";
    text += "</level1>\n<level2 background='1' name='rainbow'>\n";
    // The colour texts run 0x10, 0x20 up to 0x90, then 0x100 to 0x140. No two are equal, so each
    // circle gets a number of its own.
    for (int k = 0; k < 14; ++k)
        text += "<circle xPos='" + std::to_string(-300 + 45 * k) + "' yPos='0' size='40' colour='0x" +
                std::to_string(k + 1) + "0'/>\n";
    text += "</level2>\n";
    for (int n = 3; n <= 10; ++n)
        text += "<level" + std::to_string(n) + " background='1' name='m" + std::to_string(n) +
                "'><circle xPos='0' yPos='0' size='40' colour='0x1'/></level" + std::to_string(n) + ">\n";
    return text + "</circles>\n";
}

// An empty result means the disc carries no tint and shows as drawn, which keeps that case apart
// from a black tint of value 0.
std::optional<uint32_t> discTint(DotsSession& s, int i) {
    const auto& tint = s.circlePart(i, "bg")->tint();
    if (!tint) return std::nullopt;
    return tint->rgb();
}

TEST(DotsArtTest, PickingGreysItsNumberAndKeepsWrongMarks) {
    DotsSession s(DotsSession::ModelFile::Given, modelFile());
    s.enter();
    s.open("level1");
    ASSERT_NE(s.activity()->rules(), nullptr);
    // The circle's display name carries its number while it is unfilled; filling it changes the
    // name to "visited".
    EXPECT_EQ(s.activity()->picture()->circle(1)->name(), "color2");
    // A tap before any colour is picked marks the circle wrong.
    s.tapCircle(1);
    EXPECT_EQ(s.rules().state(1), CircleState::MarkedWrong);
    EXPECT_TRUE(s.circlePart(1, "wrong")->visible());
    EXPECT_EQ(discTint(s, 1), dots::kWrongDisc);
    // Picking its colour greys it and hides the mark; the others stay as drawn.
    s.pick(2);
    EXPECT_FALSE(s.circlePart(1, "wrong")->visible());
    EXPECT_EQ(discTint(s, 1), dots::kPickedDisc);
    // Circle 3 was never touched, but it is number 2 as well, so it greys together with circle 1.
    EXPECT_EQ(discTint(s, 3), dots::kPickedDisc);
    EXPECT_EQ(discTint(s, 0), std::nullopt);
    EXPECT_TRUE(s.visible("border"));
    // Picking 3 then restores the 2s, marked ones keep their mark, and greys the 3.
    s.pick(3);
    // Picking number 2 only hid the mark on circle 1. Nothing filled the circle, so the mark
    // returns as soon as another number is picked.
    EXPECT_TRUE(s.circlePart(1, "wrong")->visible());
    EXPECT_EQ(discTint(s, 1), dots::kWrongDisc);
    EXPECT_EQ(discTint(s, 3), std::nullopt);
    EXPECT_EQ(discTint(s, 5), dots::kPickedDisc);
}

TEST(DotsArtTest, TheLastCircleOfANumberFadesItsButtonAndHidesTheRing) {
    DotsSession s(DotsSession::ModelFile::Given, modelFile());
    s.enter();
    s.open("level1");
    s.pick(2);
    s.tapCircle(1);
    EXPECT_EQ(s.rules().state(1), CircleState::Filled);
    EXPECT_EQ(s.activity()->picture()->circle(1)->name(), "visited");
    // Number 2 still has circle 3 open, so its button stays at full strength.
    EXPECT_DOUBLE_EQ(s.activity()->paletteButton(2)->alpha(), 1);
    s.tapCircle(1);  // a filled circle is counted once
    EXPECT_EQ(s.rules().circleColored(), 1);
    s.tapCircle(3);
    DisplayObject* button = s.activity()->paletteButton(2);
    EXPECT_DOUBLE_EQ(button->alpha(), 0.5);
    // Fading alone would leave the button tappable; a finished number must also stop taking
    // touches.
    EXPECT_FALSE(button->mouseEnabled());
    EXPECT_FALSE(s.visible("border"));
}

TEST(DotsArtTest, ASweepFromACircleColoursAndASweepFromTheBackgroundPans) {
    DotsSession s(DotsSession::ModelFile::Given, modelFile());
    s.enter();
    s.open("level1");
    s.pick(1);
    // The press lands on circle 0, which makes this a colouring sweep. Its 30 moves give five for
    // each gap between neighbouring circles, so none is jumped over.
    s.sweep(s.circle(0), s.circle(6));
    for (int i : {0, 2, 4, 6}) EXPECT_EQ(s.rules().state(i), CircleState::Filled) << i;
    for (int i : {1, 3, 5}) EXPECT_EQ(s.rules().state(i), CircleState::MarkedWrong) << i;
    EXPECT_EQ(s.rules().circleColored(), 4);

    Container* board = s.activity()->board();
    // Taken after the colouring sweep, so the differences below come from the second sweep alone.
    const Point before{board->x(), board->y()};
    // The point is given in board coordinates and turned into stage coordinates, which the touches
    // need.
    const Point ground = board->localToGlobal({0, 300});  // the background, below the row
    s.sweep(ground, {ground.x + 20, ground.y - 80});
    // The board follows the finger one to one. The way is made in many fractional steps, hence a
    // tolerance instead of an exact comparison.
    EXPECT_NEAR(board->x(), before.x + 20, 1e-6);
    EXPECT_NEAR(board->y(), before.y - 80, 1e-6);
    EXPECT_EQ(s.rules().circleColored(), 4);
}

TEST(DotsArtTest, TheLastCircleCompletesAtOnceAndBackReportsAHundred) {
    DotsSession s(DotsSession::ModelFile::Given, modelFile());
    s.enter();
    s.open("level1");
    // Set before the first pick, so a report sent too early, while circles are still open, would
    // be caught too.
    std::size_t m = s.mark();
    s.pick(1);
    // Fills the four circles of number 1 and marks 1, 3 and 5 wrong. The taps below fill those
    // three, and the last one makes seven of seven.
    s.sweep(s.circle(0), s.circle(6));
    s.pick(2);
    s.tapCircle(1);
    s.tapCircle(3);
    s.pick(3);
    s.tapCircle(5);
    // The rating event goes before the completion report.
    Strings lines;
    // Other kinds of line are dropped, but the order of the remaining ones is kept, so the
    // comparison also checks which came first.
    for (const std::string& l : s.linesSince(m))
        if (l.rfind("analytics", 0) == 0 || l.rfind("prompt", 0) == 0) lines.push_back(l);
    EXPECT_EQ(lines, (Strings{"prompt\tevent", event("Dots Art - Model Completed", "row")}));
    // The rules are gone once the picture is complete. The session's rules() dereferences them, so
    // it must not be called again until a model is reopened.
    EXPECT_EQ(s.activity()->rules(), nullptr);
    EXPECT_TRUE(s.visible("victoryAnimation"));
    EXPECT_FALSE(s.visible("colors"));
    EXPECT_FALSE(s.visible("btnBack"));
    EXPECT_TRUE(s.visible("btnMusic"));
    // The overlay is still hidden right after completion and has to be there 1600 later; the exact
    // moment in between is left open.
    EXPECT_FALSE(s.visible("overlay"));
    s.pass(1600);
    EXPECT_TRUE(s.visible("overlay"));
    m = s.mark();
    // This is the button named backBtn. The btnBack used while colouring was hidden on completion.
    ASSERT_TRUE(s.tapCentre("backBtn"));
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{event("Dots Art - Model Percentage Completion", "row 100")}));
    s.pass(2000);
    // Reopening shows it uncoloured.
    s.open("level1");
    ASSERT_NE(s.activity()->rules(), nullptr);
    EXPECT_EQ(s.rules().circleColored(), 0);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s.rules().state(i), CircleState::Unfilled);
}

TEST(DotsArtTest, BackFromAHalfColouredPictureReportsItsShare) {
    DotsSession s(DotsSession::ModelFile::Given, modelFile());
    s.enter();
    s.open("level1");
    s.pick(1);
    s.tapCircle(0);
    s.tapCircle(2);
    s.tapCircle(4);
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tapCentre("btnBack"));
    // Three of seven circles are 42.86 percent, which is reported as the range 41 - 50 and not as
    // an exact figure.
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{event("Dots Art - Model Percentage Completion", "row 41 - 50")}));
    s.pass(2000);
    EXPECT_TRUE(s.visible("level1"));
    EXPECT_FALSE(s.visible("colors"));
}

TEST(DotsArtTest, ColoursBeyondThePaletteStartFilledAndAnUntouchedPictureReportsNothingDone) {
    // The capture has to exist before the model is opened, because the message is logged while the
    // board is built.
    log::CaptureForTest capture;
    DotsSession s(DotsSession::ModelFile::Given, modelFile());
    s.enter();
    s.open("level2");
    ASSERT_NE(s.activity()->rules(), nullptr);
    EXPECT_EQ(s.rules().pickableNumbers(), dots::kPaletteButtons);
    // With one circle to each colour, the prefilled circles are as many as the colours that found
    // no button.
    EXPECT_EQ(s.rules().prefilled(), 14 - dots::kPaletteButtons);
    EXPECT_TRUE(capture.contains("the circles of the others start filled"));
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tapCentre("btnBack"));
    // The prefilled circles do not count as the child's work, so the share is a plain 0, without a
    // range.
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{event("Dots Art - Model Percentage Completion", "rainbow 0")}));
}

TEST(DotsArtTest, AMissingModelFileLeavesTheChooserAndAnEmptyBoardTheChildCanLeave) {
    log::CaptureForTest capture;
    DotsSession s(DotsSession::ModelFile::Missing);
    // Set before entering, so that music started on the way in would show up among the sound
    // lines.
    std::size_t m = s.mark();
    s.enter();
    s.pass(500);
    EXPECT_TRUE(capture.contains("onError : "));
    EXPECT_TRUE(s.linesSince(m, "sound").empty());  // no music
    EXPECT_TRUE(s.visible("level1"));
    s.open("level1");
    EXPECT_TRUE(s.visible("board"));
    // Opening still makes a picture, only one without circles, so the back button has something to
    // leave.
    EXPECT_EQ(s.activity()->picture()->circleCount(), 0);
    ASSERT_TRUE(s.tapCentre("btnBack"));
    s.pass(2000);
    EXPECT_TRUE(s.visible("level1"));
}

TEST(DotsArtTest, PinchZoomStaysBetweenFourFifthsOfTheAttachedScaleAndSix) {
    DotsSession s(DotsSession::ModelFile::Given, modelFile());
    s.enter();
    s.open("level1");
    Container* board = s.activity()->board();
    const Point c{270, 480};
    // Two fingers lie from apart, equally far left and right of the middle, and move to a distance
    // of to in ten steps. The ratio of the two distances is the zoom asked for.
    auto pinch = [&](double from, double to) {
        s.backend().press(1, {c.x - from / 2, c.y + 200});
        s.backend().press(2, {c.x + from / 2, c.y + 200});
        for (int i = 1; i <= 10; ++i) {
            const double d = from + (to - from) * i / 10;
            s.backend().move(1, {c.x - d / 2, c.y + 200});
            s.backend().move(2, {c.x + d / 2, c.y + 200});
        }
        s.backend().release(1, {c.x - to / 2, c.y + 200});
        s.backend().release(2, {c.x + to / 2, c.y + 200});
        s.backend().frame();
    };
    // Going from 20 to 500 asks for 25 times the scale, well past the limit. The second pinch
    // shows that the limit holds when the board is already there.
    pinch(20, 500);
    pinch(20, 500);
    EXPECT_DOUBLE_EQ(board->scaleX(), dots::kMaxZoom);
    // Each pinch asks for a twenty-fifth of the scale, so the repeats push on against the lower
    // limit after it is reached.
    for (int i = 0; i < 4; ++i) pinch(500, 20);
    EXPECT_DOUBLE_EQ(board->scaleX(), dots::kMinZoomOfAttached * 1.0);  // the package draws the board at scale 1
}

}  // namespace
}  // namespace pintalo
