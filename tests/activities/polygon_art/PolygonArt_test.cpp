// Polygon Art played through the real shell on the headless platform: what the child sees,
// hears, and what is reported and stored.

#include "activities/polygon_art/PolygonArt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PolygonSession.h"
#include "activities/polygon_art/PolygonArtSettings.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"

namespace pintalo {
namespace {

using testing::PolygonSession;
using Strings = std::vector<std::string>;

// Reads in binary mode, so the text compares byte for byte. A file that cannot be opened gives an
// empty string, so a test that expects content fails on the comparison instead of throwing.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Follows one region through three taps: with no swatch, with the matching swatch, and once more
// when it is filled. Each step takes a fresh mark, so the lines of earlier steps do not count in
// the next check.
TEST(PolygonArtTest, TapsFillARegionOnceAndATapWithNoSwatchOnlyPlaysTheSound) {
    PolygonSession s;
    s.enter();
    s.open(1);
    s.closeTutorialIfShown();
    PolygonArt& a = *s.activity();
    ASSERT_GT(a.board().regionCount(), 30);

    // No swatch yet: the fill sound, and nothing else.
    std::size_t i = *s.regionOf("1");
    std::size_t m = s.mark();
    s.tapRegion(i);
    // No kind is passed to linesSince here, so the sound must be the sole line of any kind that
    // the tap produced. The later checks filter on "sound".
    EXPECT_EQ(s.linesSince(m), (Strings{"sound\tplay\tSounds/colorfillsound.mp3"}));
    EXPECT_EQ(a.board().adder(), 0);
    EXPECT_EQ(a.count(), 0);

    // The same index i serves again below, because the tap without a swatch left the region
    // unfilled.
    m = s.mark();
    s.pickSwatch(1);
    EXPECT_EQ(s.linesSince(m, "sound"), (Strings{"sound\tplay\tSounds/numberclicksound.mp3"}));
    EXPECT_TRUE(a.colorBorder()->visible());
    s.tapRegion(i);
    EXPECT_TRUE(a.board().regions()[i].filled);
    EXPECT_EQ(a.board().adder(), 1);
    // The second tap: the region no longer listens, so nothing, not even the sound.
    m = s.mark();
    // The tap goes by the stored index. Asking regionOf("1") again would skip the filled region
    // and return another one, and the second tap would not be tested.
    s.tapRegion(i);
    EXPECT_TRUE(s.linesSince(m, "sound").empty());
    EXPECT_EQ(a.board().adder(), 1);
    EXPECT_EQ(a.count(), 1);
    // count() is the number of filled regions and counter() the number there are, so the two must
    // not be swapped when reading a failure.
    EXPECT_EQ(a.counter(), a.board().regionCount());

    // With sound effects off the taps are silent.
    a.frame().toggle_sfx();
    m = s.mark();
    s.pickSwatch(2);
    s.tapRegion(*s.regionOf("2"));
    EXPECT_TRUE(s.linesSince(m, "sound").empty());
    // The adder still rises from 1 to 2: turning the effects off silences the tap but does not
    // stop the fill.
    EXPECT_EQ(a.board().adder(), 2);
}

// Both the state left behind in the chooser and the state after reopening are checked, since the
// same session and activity serve both openings.
TEST(PolygonArtTest, LeavingAHalfColouredPictureAndOpeningItAgainShowsItAllGrey) {
    PolygonSession s;
    s.enter();
    s.open(0);
    s.closeTutorialIfShown();
    s.pickSwatch(1);
    // The two identical lines fill two different regions: regionOf returns the first unfilled
    // region numbered 1, and the first tap has taken that one out of the search.
    s.tapRegion(*s.regionOf("1"));
    s.tapRegion(*s.regionOf("1"));
    std::size_t m = s.mark();
    s.tap("btnBack");
    s.pass(1500);
    EXPECT_EQ(s.activity()->frame().state(), ActivityFrame::State::Chooser);
    const int total = s.activity()->counter();
    ASSERT_GT(total, 0);
    // The report names a band, not the exact share. Two filled regions stay within 1 - 10 percent
    // as long as the picture has at least 20 regions.
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{"analytics\tPolygonArt : Model Percentage Completion\tOwl 1 - 10"}));

    s.open(0);
    PolygonArt& a = *s.activity();
    EXPECT_EQ(a.board().adder(), 0);
    EXPECT_FALSE(a.board().chooseColor().has_value());
    EXPECT_FALSE(a.colorBorder()->visible());
    for (const auto& r : a.board().regions()) {
        // A filled region carries its colour as a tint on the whole clip, while grey is a tint on
        // the fill inside it. Both are checked, because a leftover clip tint would show over a
        // correctly grey fill.
        EXPECT_FALSE(r.filled);
        EXPECT_FALSE(r.clip->tint().has_value());
        EXPECT_EQ(r.fill->tint()->rgb(), polygon::kGrey);
    }
    EXPECT_EQ(a.colorContainer().scrollX(), 0) << "the strip starts at its left end";
}

// Each block has a session with its own storage directory, so the flag cleared in the first cannot
// reach the second.
TEST(PolygonArtTest, TheTutorialFlagIsSharedWithTheBlockActivity) {
    {
        SCOPED_TRACE("first start: shown once, the flag stored as false at once");
        PolygonSession s;
        s.enter();
        // The fallback is the opposite of the expected value, here and in the check after opening.
        // A key that was not stored therefore fails the test instead of passing by default.
        EXPECT_TRUE(s.store().getBool("isoTutorial", false));
        s.open(2);
        EXPECT_TRUE(s.activity()->tutorial().isOpen());
        EXPECT_FALSE(s.store().getBool("isoTutorial", true));
        EXPECT_FALSE(s.visible("colorContainer"));
        EXPECT_FALSE(s.visible("backgroundPallet"));
        s.closeTutorialIfShown();
        EXPECT_FALSE(s.activity()->tutorial().isOpen());
        EXPECT_TRUE(s.visible("colorContainer"));
        EXPECT_TRUE(s.visible("backgroundPallet"));
        s.tap("btnBack");
        // Time has to pass for the chooser to return before another model is opened.
        s.pass(1500);
        s.open(3);
        EXPECT_FALSE(s.activity()->tutorial().isOpen()) << "once only";
    }
    {
        SCOPED_TRACE("cleared by the block activity before: never shown");
        PolygonSession s;
        // The flag is set before enter(), as the activity finds it on its first start. The value
        // false must survive entry, although entry with nothing stored leaves it true.
        s.store().set("isoTutorial", false);
        s.store().flush();
        s.enter();
        s.open(2);
        EXPECT_FALSE(s.activity()->tutorial().isOpen());
        // visible() is also false when no object of that name exists, so this holds whether the
        // tutorial is hidden or absent.
        EXPECT_FALSE(s.visible("Tutorial"));
        EXPECT_TRUE(s.visible("colorContainer"));
    }
}

TEST(PolygonArtTest, TheStopButtonOfTheTutorialRestsOnItsNextToLastView) {
    PolygonSession s;
    s.enter();
    s.open(0);
    ASSERT_TRUE(s.activity()->tutorial().isOpen());
    s.tap("next1");
    s.tap("back1");
    EXPECT_EQ(s.activity()->tutorial().card()->currentView(), 1);
    s.tap("next1");
    s.tap("next2");
    // Gives the button's animation time to run out; checked earlier, it could still be playing.
    s.pass(2000);
    auto* stop = dynamic_cast<Clip*>(s.find("stopTut"));
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->isPlaying());
    EXPECT_EQ(stop->currentView(), stop->numViews() - 1);
    s.tap("stopTut");
    EXPECT_FALSE(s.activity()->tutorial().isOpen());
}

TEST(PolygonArtTest, ZoomStaysBetweenFourFifthsOfTheOpeningScaleAndFifteen) {
    PolygonSession s;
    s.enter();
    s.open(4);
    s.closeTutorialIfShown();
    PolygonArt& a = *s.activity();
    Clip* picture = a.currentObj();
    // Taken before any pinch, because the lower limit is relative to this scale while the upper
    // one is the fixed value 15.
    const double opening = picture->scaleX();
    ASSERT_DOUBLE_EQ(a.zoom().scalex(), opening);

    // Two real fingers pinching in hard, then out hard, about the screen's middle.
    auto pinch = [&](double from, double to) {
        Point c{PolygonSession::kWidth / 2.0, PolygonSession::kHeight / 2.0};
        s.backend().press(1, {c.x - from, c.y});
        s.backend().press(2, {c.x + from, c.y});
        for (int i = 1; i <= 10; ++i) {
            // The arguments are half distances from the middle. For pinch(200, 20) the first step
            // gives 182 and the tenth 20, so the fingers close from 400 to 40 apart, a factor of
            // 0.1 and well past the lower limit of 0.8.
            double d = from + (to - from) * i / 10;
            s.backend().move(1, {c.x - d, c.y});
            s.backend().move(2, {c.x + d, c.y});
            s.backend().frame();
        }
        s.backend().release(2, {c.x + to, c.y});
        s.backend().release(1, {c.x - to, c.y});
    };
    pinch(200, 20);
    EXPECT_NEAR(picture->scaleX(), 0.8 * opening, 1e-9);
    // Each of these spreads the fingers 25-fold. Repeating it makes sure the upper limit is
    // reached even from a small scale.
    for (int i = 0; i < 4; ++i) pinch(10, 250);
    EXPECT_NEAR(picture->scaleX(), 15, 1e-9);
    EXPECT_NEAR(picture->scaleY(), 15, 1e-9);
    // The point under the pinch's middle stays under it.
    a.zoom().zoomBy(0.5, {100, 300});
    // The halving above brings 15 down to 7.5, and 1.2 times that is 9. The next zoom thus stays
    // clear of the upper limit and is applied in full.
    Point before = picture->globalToLocal({100, 300});
    a.zoom().zoomBy(1.2, {100, 300});
    Point after = picture->globalToLocal({100, 300});
    EXPECT_NEAR(before.x, after.x, 1e-6);
    EXPECT_NEAR(before.y, after.y, 1e-6);
}

// On a tablet the opening place lies outside the rectangle a drag keeps the picture in: a tap
// must not pull it there (the region under the finger would change and the tap be lost).
TEST(PolygonArtTest, ATapLeavesThePictureWhereItIsAndADragKeepsItInsideItsRectangle) {
    PolygonSession s(PolygonSession::ModelFile::Shipped, {}, 768, 1024);
    s.enter();
    s.open(0);
    s.closeTutorialIfShown();
    PolygonArt& a = *s.activity();
    Clip* picture = a.currentObj();
    // A copy of the position, compared exactly below: even a tiny shift caused by the tap fails.
    const Point opening{picture->x(), picture->y()};
    s.pickSwatch(2);
    std::size_t i = *s.regionOf("2");
    s.tapRegion(i);
    EXPECT_TRUE(a.board().regions()[i].filled);
    EXPECT_EQ(picture->x(), opening.x);
    EXPECT_EQ(picture->y(), opening.y);

    const Rect bounds = a.zoom().dragBounds();
    s.backend().press(0, {380, 500});
    for (int k = 1; k <= 10; ++k) {
        // Moves down 60 at a time, from 500 to 1100, which is beyond the 1024 high screen, so the
        // picture is pushed against its limit.
        s.backend().move(0, {380, 500 + 60.0 * k});
        s.backend().frame();
    }
    s.backend().release(0, {380, 1100});
    // The rectangle's height or width may be negative, so min and max pick the edges. With y 300
    // and height -100, for example, bottom() is 200 and the lower limit is still 300.
    EXPECT_NEAR(picture->y(), std::max(bounds.y, bounds.bottom()), 1e-9) << "stopped at the rectangle's edge";
    EXPECT_GE(picture->x(), std::min(bounds.x, bounds.right()) - 1e-9);
    EXPECT_LE(picture->x(), std::max(bounds.x, bounds.right()) + 1e-9);
    // Released: a new press that does not move changes nothing.
    const Point rest{picture->x(), picture->y()};
    s.tapAt({380, 500});
    EXPECT_EQ(picture->y(), rest.y);
}

TEST(PolygonArtTest, AnUnreadableModelFileIsLoggedAndTheChooserShowsWithNothingToOpen) {
    for (auto file : {PolygonSession::ModelFile::Missing, PolygonSession::ModelFile::Given}) {
        SCOPED_TRACE(file == PolygonSession::ModelFile::Missing ? "missing" : "not XML");
        // Must exist before the session, so that what is logged from the start of the run is
        // captured too.
        log::CaptureForTest capture;
        // The text is handed over in both rounds, but the session writes it just for Given. It
        // breaks off inside a tag, so it cannot parse.
        PolygonSession s(file, "<placement><model name=\"Owl\"");
        s.enter();
        EXPECT_TRUE(capture.contains("onError : "));
        ASSERT_NE(s.activity(), nullptr);
        EXPECT_EQ(s.activity()->frame().state(), ActivityFrame::State::Chooser);
        EXPECT_TRUE(s.visible("_0"));
        EXPECT_TRUE(s.visible("btnHome"));
        std::size_t m = s.mark();
        // Calls the tile's handler directly instead of open(), which would go on to wait for a
        // picture that does not come.
        s.activity()->frame().tapModel("_0");
        s.pass(500);
        EXPECT_EQ(s.activity()->frame().state(), ActivityFrame::State::Chooser);
        EXPECT_TRUE(s.linesSince(m, "analytics").empty());
        // Home still leaves.
        s.tap("btnHome");
        s.pass(500);
        EXPECT_EQ(s.activity(), nullptr);
    }
}

TEST(PolygonArtTest, ThePlaceholderFileIsCreatedWhenMissingAndNeverRewritten) {
    PolygonSession s;
    const auto file = s.storageDir() / "SavedData" / "PolygonArt_SaveState.xml";
    s.enter();
    s.open(0);
    EXPECT_EQ(readFile(file), "vesk");
    // Whatever is there stays as it is.
    std::ofstream(file) << "<kept by=\"someone\"/>";
    // The stream above was a temporary, so the new text is already written out here. Leaving,
    // opening another picture and leaving again are the steps that might overwrite it.
    s.tap("btnBack");
    s.pass(1500);
    s.open(1);
    s.tap("btnBack");
    s.pass(1500);
    EXPECT_EQ(readFile(file), "<kept by=\"someone\"/>");
}

TEST(PolygonArtTest, SolveCompletesThePictureAndTheVictoryEndsOnTheOverlay) {
    PolygonSession s;
    s.enter();
    s.open(3);
    // Marked after opening, so the lists below hold what solving and the victory report, not the
    // opening.
    std::size_t m = s.mark();
    ScriptResult r = s.activity()->solve({}, s.backend());
    ASSERT_FALSE(r.failed()) << r.why();
    EXPECT_EQ(s.activity()->frame().state(), ActivityFrame::State::Completed);
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{"analytics\tPolygonArt : Model Completed\tButterfly"}));
    EXPECT_FALSE(s.visible("btnBack"));
    s.pass(3000);
    EXPECT_TRUE(s.visible("overlay"));
    EXPECT_FALSE(s.visible("colorContainer"));
    EXPECT_FALSE(s.visible("topLogo"));
    // The picture fills the screen's height, in its middle.
    Rect b = s.activity()->currentObj()->getBounds(nullptr);
    // Bounds taken against nullptr are in stage coordinates, so they compare directly with the
    // screen: 960 high and centred on x 270, each within one pixel.
    EXPECT_NEAR(b.height, PolygonSession::kHeight, 1);
    EXPECT_NEAR(b.x + b.width / 2, PolygonSession::kWidth / 2.0, 1);
    EXPECT_EQ(s.linesSince(m, "prompt").size(), 1u) << "RateUs counted once";
}

// Every region of every picture is on screen between the title strip and the palette when the
// picture opens: on a phone the picture is scaled to the width as it always was; on a squarer
// screen, where that would run under both, it is made smaller to fit between them.
TEST(PolygonArtTest, EveryPictureOpensWholeBetweenTheTitleAndThePalette) {
    struct Screen {
        int width, height;
        bool scaledToWidth;
    };
    for (const Screen& screen : {Screen{540, 960, true}, Screen{1024, 1024, false}, Screen{720, 720, false},
                                 Screen{768, 1024, false}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        for (int k = 0; k < 3; ++k) {
            // The screen size is fixed when a session is built, so each pair of screen and model
            // needs a new one.
            PolygonSession s(PolygonSession::ModelFile::Shipped, {}, screen.width, screen.height);
            s.enter();
            s.open(k);
            s.closeTutorialIfShown();
            const double H = screen.height, top = s.find("topLogo")->getBounds(nullptr).bottom();
            auto* picture = dynamic_cast<Clip*>(s.find("Obj"));
            ASSERT_NE(picture, nullptr);
            int regions = 0;
            for (const auto& child : picture->children()) {
                // Regions are the picture's Clip children; other children are drawings and may
                // reach beyond the limits.
                if (!dynamic_cast<const Clip*>(child.get())) continue;
                const Rect b = child->getBounds(nullptr);
                EXPECT_GE(b.y, top - 0.5) << "model " << k << " " << child->name();
                // The palette is taken as the lowest tenth of the screen: at a height of 960,
                // regions must end by 864, with half a pixel of tolerance.
                EXPECT_LE(b.bottom(), H - 0.1 * H + 0.5) << "model " << k << " " << child->name();
                ++regions;
            }
            // Without this the test would pass on a picture in which the loop found no region to
            // check.
            EXPECT_GT(regions, 10);
            if (screen.scaledToWidth) EXPECT_NEAR(picture->x(), screen.width / 2.0, 0.01);
        }
    }
}

}  // namespace
}  // namespace pintalo
