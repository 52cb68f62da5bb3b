#include "activities/string_art/StringArt.h"

#include <gtest/gtest.h>

#include "activities/pin_board/PinSession.h"
#include "activities/string_art/StringColour.h"
#include "platform/input/PinchGuard.h"
#include "platform/log/Log.h"

namespace pintalo {
namespace {

using testing::PinSession;
using testing::PinSessionOptions;

// 28 models alike: a zigzag of four pins in red, then a loop of four pins in the colour
// written "0x76C9", closing on a pin of its own one unit from its first.
std::string fixtureModels(const std::string& secondColour = "0x76C9", int models = 28) {
    // The loop's pins are (0,200), (150,300), (0,400) and (1,200), so its last pin nearly covers
    // its first. A test can pass another text for the loop's colour, or fewer models so that a
    // later level is missing.
    std::string out = "<dots>";
    for (int k = 1; k <= models; ++k)
        out += "<level" + std::to_string(k) + " name=\"Fix" + std::to_string(k) + "\" changed=\"yes\">"
               "<part1 color=\"0xD73737\"><dot xPos=\"-200\" yPos=\"-200\"/><dot xPos=\"-100\" yPos=\"0\"/>"
               "<dot xPos=\"0\" yPos=\"-200\"/><dot xPos=\"100\" yPos=\"0\"/></part1>"
               "<part2 color=\"" + secondColour + "\"><dot xPos=\"0\" yPos=\"200\"/><dot xPos=\"150\" yPos=\"300\"/>"
               "<dot xPos=\"0\" yPos=\"400\"/><dot xPos=\"1\" yPos=\"200\"/></part2>"
               "</level" + std::to_string(k) + ">";
    return out + "</dots>";
}

PinSessionOptions fixture(const std::string& secondColour = "0x76C9") {
    PinSessionOptions o;
    o.modelFile = fixtureModels(secondColour);
    return o;
}

// Adds pins addressed by string and index, both from 0, and a drag that winds the current string.
// The accessors dereference unchecked, so a model must be open and the pin must exist.
class StringSession : public PinSession<StringArt> {
public:
    explicit StringSession(PinSessionOptions o = fixture()) : PinSession(std::move(o), "StringArt", "StringArt.xml") {}
    StringArt& art() { return *activity(); }
    Clip* pin(int string, int index) { return art().strings()[string].pins[index].get(); }
    Point at(int string, int index) { return *art().pinOnScreen(string, index); }
    // The current pin pressed, a small move on it, then on through the given pins of the
    // current string.
    void wind(const std::vector<int>& through, bool lift = true) {
        // The string and all points are fixed before the drag starts, because winding moves
        // partFinal and the current pin on.
        const int string = art().partFinal();
        std::vector<Point> points{at(string, art().currentPin())};
        // One pixel to the right is still on the pressed pin; this move is what counts that pin
        // when it is the string's first.
        points.push_back({points[0].x + 1, points[0].y});
        for (int i : through) points.push_back(at(string, i));
        drag(points, lift);
    }
};

// An untinted or null pin gives 0xFFFFFFFF, which is no 24-bit colour and so cannot be mistaken
// for a tint.
uint32_t tintOf(const Clip* c) { return c && c->tint() ? c->tint()->rgb() : 0xFFFFFFFFu; }

TEST(StringArt, ANewModelShowsEveryPinAndMarksTheFirstTwoOfStringOne) {
    StringSession s;
    s.enter();
    EXPECT_EQ(s.platform().input().touchMode(), TouchMode::Gesture);
    s.openModel("level1");
    ASSERT_EQ(s.art().strings().size(), 2u);
    // Two strings of four pins each: the total counts pins, not segments.
    EXPECT_EQ(s.art().totalDots(), 8);
    // The board is three screens wide, centred.
    const Rect shown = s.board()->getChildByName("bg")->getBounds(nullptr);
    EXPECT_NEAR(shown.width, 3 * 540, 0.5);
    const Point origin = s.board()->localToGlobal({0, 0});
    EXPECT_NEAR(origin.x, 270, 1e-6);
    EXPECT_NEAR(origin.y, 480, 1e-6);
    for (int string : {0, 1})
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(StringSession::shown(s.pin(string, i))) << string << "," << i;
    EXPECT_EQ(tintOf(s.pin(0, 0)), 0x999999u);
    EXPECT_TRUE(s.pin(0, 0)->isPlaying());
    EXPECT_EQ(tintOf(s.pin(0, 1)), 0xD73737u);
    EXPECT_TRUE(s.pin(0, 1)->isPlaying());
    EXPECT_FALSE(s.pin(0, 2)->tint().has_value());
    EXPECT_FALSE(s.pin(1, 0)->tint().has_value());
}

TEST(StringArt, TheFirstMoveCountsThePressedPinThenOneDragWindsOnThroughTheString) {
    StringSession s;
    s.enter();
    s.openModel("level1");
    std::size_t mark = s.mark();
    s.press(s.at(0, 0));
    s.move({s.at(0, 0).x + 1, s.at(0, 0).y});
    EXPECT_EQ(s.art().completedDots(), 1);
    // One pin is counted and has made its sound, but a segment needs two pins.
    EXPECT_EQ(s.segments(), 0);
    EXPECT_EQ(s.linesSince(mark, "sound").size(), 1u);
    s.release(s.at(0, 0));
    // Pressing any pin but the current one does nothing.
    s.drag({s.at(0, 2), s.at(0, 3)});
    EXPECT_EQ(s.art().completedDots(), 1);
    EXPECT_FALSE(s.art().stroking());
    // Pressed again, the current pin winds on through pins 2, 3 and 4 in one drag.
    s.drag({s.at(0, 0), s.at(0, 1), s.at(0, 2), s.at(0, 3)}, false);
    // The count goes from 1 to 4 and not to 5: pressing the first pin again does not count it
    // twice.
    EXPECT_EQ(s.segments(), 3);
    EXPECT_EQ(s.art().completedDots(), 4);
    // After the string's last pin the drag has ended, though the finger is still down; the next
    // string's first pin is grey and its second in its colour.
    EXPECT_FALSE(s.art().stroking());
    // These moves pass over the right pins in the right order and still add nothing, since no
    // press has begun the second string.
    s.move(s.at(1, 0));
    s.move(s.at(1, 1));
    s.release(s.at(1, 1));
    EXPECT_EQ(s.art().completedDots(), 4);
    EXPECT_EQ(s.art().partFinal(), 1);
    EXPECT_EQ(tintOf(s.pin(1, 0)), 0x999999u);
    // The text "0x76C9" has four digits and is read as 0x0076C9, with no red.
    EXPECT_EQ(tintOf(s.pin(1, 1)), 0x0076C9u);
    EXPECT_EQ(tintOf(s.pin(0, 3)), 0x424242u);
}

TEST(StringArt, ALoopClosesOnItsOwnLastPinAndTheVictoryGlidesToTheFinalScale) {
    StringSession s;
    s.enter();
    s.openModel("level1");
    s.wind({1, 2, 3});
    std::size_t mark = s.mark();
    // The loop's last pin lies one unit from its first, under the string's path: the target is
    // raised to the top, so a move over it reaches it.
    s.wind({1, 2, 3}, false);
    EXPECT_FALSE(s.art().finished()) << "the victory waits to know the finger is no pinch's";
    s.pass(PinchGuard::kHoldMs);
    ASSERT_TRUE(s.art().finished());
    EXPECT_EQ(s.art().completedDots(), 8);
    EXPECT_FALSE(s.art().zoomOn());
    EXPECT_TRUE(StringSession::shown(s.find("victoryAnimation")));
    EXPECT_FALSE(StringSession::shown(s.find("topLogo")));
    s.release(s.at(1, 3));
    s.pass(1000);
    EXPECT_FALSE(StringSession::shown(s.find("overlay")));
    s.pass(600);
    EXPECT_TRUE(StringSession::shown(s.find("overlay")));
    EXPECT_NEAR(s.board()->scaleX(), s.art().pinBoard().finalScale(), 1e-9);
    ASSERT_TRUE(s.tap("backBtn"));
    auto lines = s.analyticsSince(mark);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "analytics\tString Art : Model Completed\tFix1");
    EXPECT_EQ(lines[1], "analytics\tString Art : Model Percentage Completion\tFix1 100");
}

TEST(StringArt, ReopeningStartsFromTheFirstPinAndZoomWorksAgainAfterAFinishedModel) {
    StringSession s;
    s.enter();
    s.openModel("level2");
    std::size_t mark = s.mark();
    s.frame().bt_back();
    EXPECT_EQ(s.analyticsSince(mark),
              std::vector<std::string>{"analytics\tString Art : Model Percentage Completion\tFix2 0"});
    s.pass(1200);
    s.openModel("level2");
    s.wind({1, 2});
    s.frame().bt_back();
    s.pass(1200);
    s.openModel("level2");
    // Three pins were wound before leaving, yet the model opens with no segments, no pins counted
    // and pin 0 current.
    EXPECT_EQ(s.segments(), 0);
    EXPECT_EQ(s.art().completedDots(), 0);
    EXPECT_EQ(s.art().currentPin(), 0);
    // Finished, then back to the chooser: the next model opened from it can be zoomed.
    s.wind({1, 2, 3});
    s.wind({1, 2, 3});
    ASSERT_TRUE(s.art().finished());
    const double before = s.board()->scaleX();
    // After the victory a pinch must leave the scale as it is; the same call on level3 below
    // scales by 1.1 again.
    s.art().onZoom(1.1, 1.1);
    EXPECT_DOUBLE_EQ(s.board()->scaleX(), before);
    s.pass(1600);
    ASSERT_TRUE(s.tap("backBtn"));
    s.pass(1200);
    s.openModel("level3");
    const double opened = s.board()->scaleX();
    s.art().onZoom(1.1, 1.1);
    EXPECT_NEAR(s.board()->scaleX(), opened * 1.1, 1e-9);
}

TEST(StringArt, APinchTakesTheMeanFactorOnlyWhileTheScaleStaysWithinItsLimits) {
    StringSession s;
    s.enter();
    s.openModel("level1");
    Container* board = s.board();
    const double x0 = board->x(), y0 = board->y();
    struct Case {
        double start, fx, fy, expected;
    };
    // The applied factor is the mean: 1.2 and 1.0 give 1.1. The limits are not judged on that
    // result: 2.9 * 1.1 = 3.19 is refused, yet 3.0 becomes 3.3 when fx is 1.0. All six cases fit a
    // test of start * fx against 0.7 and 3: 3.19 and 0.675 leave the scale alone, while 2.99976,
    // 0.7 and 3.0 pass, both limits included.
    for (const Case& c : {Case{1.0, 1.2, 1.0, 1.1}, Case{2.9, 1.1, 1.1, 2.9}, Case{2.9, 1.0344, 1.0, 2.9 * 1.0172},
                          Case{0.75, 0.9, 0.9, 0.75}, Case{0.8, 0.875, 0.875, 0.7}, Case{3.0, 1.0, 1.2, 3.3}}) {
        // Setting the scale anew makes each case independent of the one before.
        board->setScale(c.start);
        s.art().onZoom(c.fx, c.fy);
        EXPECT_NEAR(board->scaleX(), c.expected, 1e-9) << c.start << " by " << c.fx << ", " << c.fy;
        EXPECT_DOUBLE_EQ(board->scaleY(), board->scaleX());
    }
    // About the board's own origin: the board stays where it is.
    EXPECT_EQ(board->x(), x0);
    EXPECT_EQ(board->y(), y0);
}

TEST(StringColour, ReadsHexadecimalAfterThePrefixWithLeadingZerosLeftOut) {
    struct Case {
        const char* text;
        std::optional<uint32_t> colour;
    };
    // One to six digits are read in these cases, in either letter case and after 0x or 0X. The
    // prefix alone, a seventh digit, a leading space or a letter beyond F gives no colour at all,
    // not a partly read one.
    for (const Case& c : {Case{"0x76C9", 0x0076C9u}, Case{"0xE5B000", 0xE5B000u}, Case{"0xd73737", 0xD73737u},
                          Case{"0X0", 0u}, Case{"0x", std::nullopt}, Case{"76C9", std::nullopt},
                          Case{"#D73737", std::nullopt}, Case{"0x1234567", std::nullopt},
                          Case{"0xGG0000", std::nullopt}, Case{" 0x76C9", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(parseStringColour(std::string(c.text)), c.colour) << c.text;
    }
    EXPECT_EQ(parseStringColour(std::nullopt), std::nullopt);
}

TEST(StringArt, AColourThatDoesNotReadIsDrawnInAVioletNoMarkUses) {
    StringSession s(fixture("blue"));
    // Capture starts before entering, so a message logged while the model file loads is caught as
    // well.
    log::CaptureForTest log;
    s.enter();
    s.openModel("level1");
    EXPECT_TRUE(log.contains("does not read"));
    s.wind({1, 2, 3});
    EXPECT_EQ(tintOf(s.pin(1, 1)), 0x8E44ADu);
    s.wind({1});
    Container* board = s.board();
    // Each match replaces the one before, so the loop ends on the last segment in child order, the
    // one just wound in the second string.
    const Shape* last = nullptr;
    for (const auto& c : board->children())
        if (c->name() == "segment") last = dynamic_cast<const Shape*>(c.get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->drawing().items().back().stroke.color.rgb(), 0x8E44ADu);
}

TEST(StringArt, AModelFileThatCannotBeUsedLeavesAnEmptyBoardTheChildCanLeave) {
    struct Case {
        const char* why;
        std::string file;
    };
    for (const Case& c : {Case{"not XML", "<dots><level1"}, Case{"no such model", fixtureModels("0x76C9", 3)}}) {
        SCOPED_TRACE(c.why);
        PinSessionOptions o;
        o.modelFile = c.file;
        StringSession s(o);
        log::CaptureForTest log;
        s.enter();
        // Level 5 is free, and missing from the short file.
        s.openModel("level5");
        EXPECT_TRUE(log.contains("onError : "));
        EXPECT_EQ(s.art().totalDots(), 0);
        EXPECT_TRUE(StringSession::shown(s.frame()._backBtn()));
        s.frame().bt_back();
        s.pass(1200);
        EXPECT_NE(s.frame().chooserSheet(), nullptr);
    }
}

}  // namespace
}  // namespace pintalo

namespace pintalo {
namespace {

// A second finger takes back what the first wound in its drag; the next drag winds as ever.
TEST(StringArt, APinchTakesBackThePinsItsFirstFingerWound) {
    StringSession s;
    s.enter();
    s.openModel("level1");
    const std::size_t mark = s.mark();
    s.press(s.at(0, 0));
    for (int pin : {0, 1, 2}) s.move(s.at(0, pin));
    ASSERT_EQ(s.art().completedDots(), 3);
    ASSERT_EQ(s.segments(), 2);
    const Point far{s.at(0, 0).x + 200, s.at(0, 0).y + 200};
    s.backend().press(1, far);
    EXPECT_EQ(s.art().completedDots(), 0);
    EXPECT_EQ(s.segments(), 0);
    EXPECT_EQ(s.art().currentPin(), 0);
    EXPECT_FALSE(s.art().stroking());
    EXPECT_EQ(tintOf(s.pin(0, 0)), 0x999999u);
    EXPECT_EQ(tintOf(s.pin(0, 1)), 0xD73737u);
    EXPECT_FALSE(s.pin(0, 2)->tint().has_value());
    s.move(s.at(0, 3));
    s.backend().release(1, far);
    s.release(s.at(0, 3));
    EXPECT_EQ(s.art().completedDots(), 0);
    EXPECT_TRUE(s.analyticsSince(mark).empty());
    s.drag({s.at(0, 0), s.at(0, 0), s.at(0, 1)});  // the first move is over the pressed pin
    EXPECT_EQ(s.art().completedDots(), 2) << "the next drag winds as ever";
    EXPECT_EQ(s.segments(), 1);
}

}  // namespace
}  // namespace pintalo
