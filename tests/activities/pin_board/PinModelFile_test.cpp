/*
 * Hands XML text, a level element's name and a board size to readPinModel, then checks the result:
 * a model with ordered parts and pins, or an error text. The first two tests use small inline
 * documents to fix what is read, dropped or refused. The third probes the coordinate limit, and
 * the last reads shipped model files whole. Those last two also capture the log while reading,
 * because a pin dropped for distance must leave a line there.
 */
#include "activities/pin_board/PinModelFile.h"

#include <gtest/gtest.h>

#include "activities/stick_art/StickArtSettings.h"
#include "activities/string_art/StringArtSettings.h"
#include "platform/log/Log.h"
#include "tests/support/ShippedFile.h"

namespace pintalo {
namespace {

// The limit cases below spell out 100 × 1200 = 120000 as literal text, so a change here means
// changing them too.
constexpr double kBoard = 1200;  // Stick Art's board

TEST(PinModelFile, ReadsTheModelOfAChooserNameWithItsPartsInNumberOrder) {
    // The parts stand in reverse order with an XML comment between them, so taking children as
    // they come would fail. The exponent form 1e1 must read as 10 and the padded " 7 " as 7.
    const char* text =
        "<dots>"
        "<level1 name=\"other\"><part1><dot xPos=\"9\" yPos=\"9\"/></part1></level1>"
        "<level2 name=\"bell\" changed=\"yes\">"
        "  <part2 color=\"0xD73737\"><dot xPos=\"3\" yPos=\"4\"/></part2>"
        "  <!-- a note --><part1 color=\"0x76C9\"><dot xPos=\"-1.5\" yPos=\"2\"/><dot xPos=\"1e1\" yPos=\" 7 \"/></part1>"
        "</level2></dots>";
    PinModelRead read = readPinModel(text, "level2", kBoard);
    ASSERT_TRUE(read.model) << read.error;
    EXPECT_EQ(read.model->name, "bell");
    ASSERT_EQ(read.model->parts.size(), 2u);
    EXPECT_EQ(read.model->parts[0].name, "part1");
    // The colour stays the string as written, with its four digits not padded to six.
    EXPECT_EQ(read.model->parts[0].colour, "0x76C9");
    EXPECT_EQ(read.model->parts[0].pins, (std::vector<Point>{{-1.5, 2}, {10, 7}}));
    EXPECT_EQ(read.model->parts[1].colour, "0xD73737");
}

TEST(PinModelFile, LeavesOutWhatCannotBePlayedAndRefusesWhatIsNotThere) {
    struct Case {
        // The counts matter only when a model is expected, and pinsOfFirst only when parts is
        // above zero.
        const char* why;
        const char* text;
        const char* level;
        bool model;
        size_t parts;
        size_t pinsOfFirst;
    };
    for (const Case& c : {
             // An empty part still counts, giving one part with zero pins. In the gap case part3
             // is not reached past the missing part2, so one part remains. Of the four dots
             // without proper numbers, only (2, 3) survives.
             Case{"not XML", "<dots><level1>", "level1", false, 0, 0},
             Case{"no such model", "<dots><level1/></dots>", "level2", false, 0, 0},
             Case{"no name: an empty action", "<dots><level1><part1/></level1></dots>", "level1", true, 1, 0},
             Case{"a gap: part2 missing of two children",
                  "<dots><level1><part1><dot xPos=\"1\" yPos=\"1\"/></part1><part3/></level1></dots>", "level1", true, 1,
                  1},
             Case{"pins without numbers", "<dots><level1><part1><dot xPos=\"a\" yPos=\"1\"/><dot yPos=\"1\"/>"
                                          "<dot xPos=\"inf\" yPos=\"1\"/><dot xPos=\"2\" yPos=\"3\"/></part1></level1></dots>",
                  "level1", true, 1, 1},
             Case{"a leading zero is not the part's number",
                  "<dots><level1><part01><dot xPos=\"1\" yPos=\"1\"/></part01></level1></dots>", "level1", true, 0, 0},
         }) {
        PinModelRead read = readPinModel(c.text, c.level, kBoard);
        EXPECT_EQ(read.model.has_value(), c.model) << c.why;
        // The error text is empty exactly when a model comes back.
        EXPECT_EQ(read.error.empty(), c.model) << c.why;
        if (!read.model) continue;
        EXPECT_EQ(read.model->parts.size(), c.parts) << c.why;
        if (c.parts > 0) EXPECT_EQ(read.model->parts[0].pins.size(), c.pinsOfFirst) << c.why;
        EXPECT_TRUE(read.model->name.empty()) << c.why;
    }
}

// A pin more than 100 board sizes (120000 units on a 1200 board) from the origin, either way on
// either axis, is left out with one log line and the rest of its string kept; one just inside
// is kept.
TEST(PinModelFile, APinBeyondTheBoardsReachIsLeftOut) {
    struct Case {
        const char* x;
        const char* y;
        bool kept;
    };
    // The last case sits exactly at 120000 on both axes and is kept: the limit is inclusive and
    // applies per axis, as the diagonal distance is about 169706.
    const Case cases[] = {
        {"1e308", "0", false},    {"-1e308", "0", false},    {"0", "1e308", false},
        {"0", "-1e308", false},   {"120000.01", "0", false}, {"0", "-120000.01", false},
        {"119999.99", "0", true}, {"0", "-119999.99", true}, {"-120000", "120000", true},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the expected count at 0 or 1.
        log::CaptureForTest capture;
        // The tried pin lies between two good ones, so ending on (5, 5) proves reading went on
        // after a drop.
        PinModelRead read = readPinModel(std::string(R"(<dots><level1><part1><dot xPos="0" yPos="0"/>)") +
                                             R"(<dot xPos=")" + c.x + R"(" yPos=")" + c.y +
                                             R"("/><dot xPos="5" yPos="5"/></part1></level1></dots>)",
                                         "level1", kBoard);
        ASSERT_TRUE(read.model) << read.error;
        const std::vector<Point>& pins = read.model->parts.at(0).pins;
        EXPECT_EQ(pins.size(), c.kept ? 3u : 2u) << c.x << "," << c.y;
        EXPECT_EQ(pins.back(), (Point{5, 5})) << c.x << "," << c.y;
        EXPECT_EQ(capture.count("lies beyond 100 board sizes"), c.kept ? 0 : 1) << c.x << "," << c.y;
    }
}

// Every pin of every shipped model reads on its own activity's board.
TEST(PinModelFile, EveryShippedPinLiesWithinItsBoardsReach) {
    struct Shipped {
        const char* file;
        double board;
        int models;
    };
    for (const Shipped& s : {Shipped{stick::kModelFile, stick::kBoardSize, 5},
                             Shipped{strings::kModelFile, strings::kBoardSize, 28}}) {
        const std::string text = test::shippedFile(s.file);
        log::CaptureForTest capture;
        int pins = 0;
        for (int n = 1; n <= s.models; ++n) {
            PinModelRead read = readPinModel(text, "level" + std::to_string(n), s.board);
            ASSERT_TRUE(read.model) << s.file << " level" << n << ": " << read.error;
            for (const PinPart& part : read.model->parts) pins += static_cast<int>(part.pins.size());
        }
        // Comparing with the raw count of dot tags catches a pin lost for any reason, including
        // those that log nothing about distance.
        EXPECT_EQ(pins, test::occurrences(text, "<dot ")) << s.file;
        EXPECT_EQ(capture.count("board sizes"), 0) << s.file;
    }
}

}  // namespace
}  // namespace pintalo
