// The rules of a Dots Art picture apart from the screen: the model file, the numbering by
// colour text, the circle rule and its counters, and the mended palette overflow.

#include <gtest/gtest.h>

#include "activities/dots_art/DotsBoard.h"
#include "activities/dots_art/DotsModelFile.h"
#include "platform/log/Log.h"
#include "tests/support/ShippedFile.h"

namespace pintalo::dots {
namespace {

std::vector<DotsCircle> circlesOf(std::initializer_list<const char*> colours) {
    std::vector<DotsCircle> out;
    double x = 0;
    // Circles lie 10 apart in a row, at x 10, 20, 30 and so on, each of size 8. A text that does
    // not parse would get colour 0, but the board numbers by text, so its numbering would not
    // change.
    for (const char* text : colours) out.push_back({x += 10, 0, 8, text, parseDotsColour(text).value_or(0)});
    return out;
}

// The prefix may be in either case and blanks around the text are dropped. Values end at 0xFFFFFF:
// one more, 0x1000000, is refused and not cut down. A refused text gives nullopt, which stays
// distinct from the 0 that black gives.
TEST(DotsColourTest, ReadsHexWithItsPrefixAndLeadingZerosLeftOut) {
    struct Case {
        const char* text;
        std::optional<uint32_t> value;
    } cases[] = {
        {"0x5d1d4", 0x05D1D4u}, {"0x76C9", 0x0076C9u}, {"0XFFFFFF", 0xFFFFFFu}, {" 0x0 ", 0u},
        {"5d1d4", std::nullopt}, {"0x", std::nullopt}, {"0xG1", std::nullopt}, {"0x1000000", std::nullopt},
        {"16777215", std::nullopt}, {"", std::nullopt}, {"0x-1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseDotsColour(c.text), c.value) << "'" << c.text << "'";
}

// Of five circles the second fails on its position, the third on its colour and the fourth on its
// negative size, so the fifth ends up at index 1.
TEST(DotsModelFileTest, ReadsModelsByChooserNameAndSkipsCirclesThatDoNotParse) {
    log::CaptureForTest capture;
    auto file = DotsModelFile::parse(
        "<circles><!-- c --><level1 background='3' name='ladybird'>"
        "<circle xPos='1.5' yPos='-2' size='30' colour='0x5d1d4'/>"
        "<circle xPos='x' yPos='2' size='30' colour='0x30000'/>"
        "<circle xPos='1' yPos='2' size='30' colour='red'/>"
        "<circle xPos='1' yPos='2' size='-3' colour='0x1'/>"
        "<circle xPos='4' yPos='5' size='6' colour='0x30000'/>"
        "</level1><level2 name='owl'/></circles>");
    ASSERT_TRUE(file.ok());
    const DotsModel* one = file.model("level1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->name, "ladybird");
    EXPECT_EQ(one->background, 3);
    ASSERT_EQ(one->circles.size(), 2u);
    EXPECT_DOUBLE_EQ(one->circles[0].x, 1.5);
    EXPECT_EQ(one->circles[0].colourText, "0x5d1d4");
    EXPECT_EQ(one->circles[1].colour, 0x030000u);
    // The log counts circles from 1 by their place in the file, so circle 2 is the one with x='x'
    // and not the second one kept.
    EXPECT_TRUE(capture.contains("level1 circle 2 has a position, size or colour that does not parse"));
    ASSERT_NE(file.model("level2"), nullptr);
    // A level without a background attribute gets 1, and one without circles is still a model. A
    // level that the file lacks gives null.
    EXPECT_EQ(file.model("level2")->background, 1);
    EXPECT_EQ(file.model("level3"), nullptr);

    auto broken = DotsModelFile::parse("<circles><level1>");
    EXPECT_FALSE(broken.ok());
    EXPECT_FALSE(broken.error().empty());
}

// A circle whose centre or width lies more than 100 board sizes (100000 units on the 1000 board)
// from the origin is left out with one log line and the rest of the model kept; one just inside
// is kept.
TEST(DotsModelFileTest, ACircleBeyondTheBoardsReachIsLeftOut) {
    // Ties the literal limits below to the board size: 100 times 1000 is 100000. If the size
    // changes, the build stops here until the cases are worked out again.
    static_assert(DotsModelFile::kBoardSize == 1000);
    struct Case {
        const char* x;
        const char* y;
        const char* size;
        bool kept;
    };
    // The limit itself is still inside, as the last case shows with all three values at 100000 in
    // size, while 100000.01 is out. The cases take x and y in both directions and the width on its
    // own.
    const Case cases[] = {
        {"1e308", "0", "30", false},     {"-1e308", "0", "30", false},     {"0", "1e308", "30", false},
        {"0", "-1e308", "30", false},    {"0", "0", "1e308", false},       {"100000.01", "0", "30", false},
        {"0", "-100000.01", "30", false}, {"0", "0", "100000.01", false},  {"99999.99", "0", "30", true},
        {"0", "-99999.99", "30", true},  {"-100000", "100000", "100000", true},
    };
    for (const Case& c : cases) {
        log::CaptureForTest capture;
        // The case under test stands between two good circles. The last one has colour 0x3, so
        // finding 3 at the back shows that reading went on after a skipped circle.
        auto file = DotsModelFile::parse(std::string("<circles><level1>") +
                                         "<circle xPos='0' yPos='0' size='30' colour='0x1'/><circle xPos='" + c.x + "' yPos='" + c.y + "' size='" + c.size +
                                         "' colour='0x2'/><circle xPos='5' yPos='5' size='30' colour='0x3'/>"
                                         "</level1></circles>");
        ASSERT_TRUE(file.ok());
        const std::vector<DotsCircle>& circles = file.model("level1")->circles;
        EXPECT_EQ(circles.size(), c.kept ? 3u : 2u) << c.x << "," << c.y << " " << c.size;
        EXPECT_EQ(circles.back().colour, 3u) << c.x << "," << c.y << " " << c.size;
        EXPECT_EQ(capture.count("level1 circle 2 has a position or size that lies beyond 100 board sizes; skipped"),
                  c.kept ? 0 : 1)
            << c.x << "," << c.y << " " << c.size;
    }
}

TEST(DotsModelFileTest, EveryShippedCircleLiesWithinTheBoardsReach) {
    const std::string text = test::shippedFile(DotsModelFile::kPath);
    log::CaptureForTest capture;
    auto file = DotsModelFile::parse(text);
    ASSERT_TRUE(file.ok());
    int circles = 0;
    // Levels are asked for by number until one is missing. The total must match the circle tags in
    // the raw text, so a circle skipped for whatever reason, or a gap in the level numbers, makes
    // the counts differ.
    for (int n = 1; const DotsModel* model = file.model("level" + std::to_string(n)); ++n)
        circles += static_cast<int>(model->circles.size());
    EXPECT_EQ(circles, test::occurrences(text, "<circle "));
    EXPECT_EQ(capture.count("board sizes"), 0);
}

TEST(DotsBoardTest, NumbersColourTextsByFirstOccurrenceCharacterByCharacter) {
    // The 12 is the number of palette buttons. It exceeds the three numbers here, so none of them
    // starts filled.
    DotsBoard board(circlesOf({"0x5d1d4", "0x30000", "0x5d1d4", "0x5D1D4"}), 12);
    EXPECT_EQ(board.numberOf(0), 1);
    EXPECT_EQ(board.numberOf(1), 2);
    EXPECT_EQ(board.numberOf(2), 1);
    EXPECT_EQ(board.numberOf(3), 3);  // the same colour spelled otherwise is a number of its own
    EXPECT_EQ(board.colornumArr(), (std::vector<std::string>{"0x5d1d4", "0x30000", "0x5D1D4"}));
}

// Number 1 covers circles 0 and 2, number 2 covers circle 1 and number 3 covers circle 3. So
// numberDone comes with the second circle of number 1, and modelComplete with the last circle of
// the picture.
TEST(DotsBoardTest, TheCircleRuleFillsTheNumberPickedAndMarksTheRest) {
    DotsBoard board(circlesOf({"0x1", "0x2", "0x1", "0x3"}), 12);
    // Before any pick a touch marks the circle wrong.
    EXPECT_EQ(board.touch(0).kind, TouchResult::Kind::MarkedWrong);
    EXPECT_EQ(board.state(0), CircleState::MarkedWrong);
    ASSERT_TRUE(board.pick(1));
    auto first = board.touch(0);  // a wrong mark is filled once its colour is picked
    EXPECT_EQ(first.kind, TouchResult::Kind::Filled);
    EXPECT_FALSE(first.numberDone);
    EXPECT_EQ(board.touch(0).kind, TouchResult::Kind::Nothing);  // filled circles ignore touches
    EXPECT_EQ(board.touch(1).kind, TouchResult::Kind::MarkedWrong);
    auto last = board.touch(2);
    EXPECT_TRUE(last.numberDone);
    EXPECT_FALSE(last.modelComplete);
    // Circle 1 has been touched but is marked wrong, and wrong marks do not count, so the figure
    // is 2 and not 3.
    EXPECT_EQ(board.circleColored(), 2);
    EXPECT_FALSE(board.pick(1));  // a finished number cannot be picked again
    ASSERT_TRUE(board.pick(2));
    EXPECT_TRUE(board.touch(1).numberDone);
    ASSERT_TRUE(board.pick(3));
    auto end = board.touch(3);
    EXPECT_TRUE(end.modelComplete);
    EXPECT_TRUE(board.complete());
    EXPECT_EQ(board.circleColored(), 4);
}

// Two buttons cannot offer number 3, so its circles 2 and 3 start filled; otherwise the picture
// could not be finished.
TEST(DotsBoardTest, NumbersBeyondThePaletteStartFilledAndStayOutOfTheChildsShare) {
    log::CaptureForTest capture;
    DotsBoard board(circlesOf({"0x1", "0x2", "0x3", "0x3", "0x1"}), 2);
    EXPECT_EQ(board.pickableNumbers(), 2);
    EXPECT_EQ(board.state(2), CircleState::Filled);
    EXPECT_EQ(board.state(3), CircleState::Filled);
    EXPECT_EQ(board.prefilled(), 2);
    EXPECT_EQ(board.circleColored(), 0);  // an untouched picture still reports nothing done
    EXPECT_FALSE(board.pick(3));
    EXPECT_TRUE(capture.contains("the palette 2 buttons"));
    board.pick(1);
    board.touch(0);
    board.touch(4);
    board.pick(2);
    // Circles 0, 4 and 1 are the three left to the child out of five. Filling them completes the
    // model, and the count ends at 3 because the two filled at the start stay out of it.
    EXPECT_TRUE(board.touch(1).modelComplete);
    EXPECT_EQ(board.circleColored(), 3);
}

}  // namespace
}  // namespace pintalo::dots
