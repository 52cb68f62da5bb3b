/*
 * Feeds small handwritten figure texts to FigureFile::parse, together with a board size, and
 * checks the models, parts and dots that come out as well as the log lines left behind. A bad
 * value costs only itself and a log line, while a broken text or a wrong root makes the whole
 * result not ok. Where log lines matter, the capture is created before the parse so that it can
 * catch them. The last test puts the real figure files of both activities through the same parser,
 * each with its own board size.
 */
#include <gtest/gtest.h>

#include "activities/circuit_board_art/CircuitBoardArtSettings.h"
#include "activities/doodle_art/DoodleArtSettings.h"
#include "activities/figure_tracing/FigureFile.h"
#include "platform/log/Log.h"
#include "tests/support/ShippedFile.h"

namespace pintalo {
namespace {

constexpr double kBoard = 340;  // Doodle Art's board

TEST(FigureFileTest, ReadsModelsPartsAndDots) {
    const char* text = R"(<CircuitArt>
  <!-- <dots name="Disabled"><part1/></dots> -->
  <dots name="Cat" x="-3.7" y="12.9">
    <part1><dot xPos="1.5" yPos="-2"/><dot xPos="3" yPos="4"/></part1>
    <part2><dot xPos="0" yPos="0"/></part2>
    <part3/>
  </dots>
  <dots name="Sun"><part1><dot xPos="0" yPos="0"/><dot xPos="10" yPos="0"/><dot xPos="10" yPos="10"/></part1></dots>
</CircuitArt>)";
    FigureFile f = FigureFile::parse(text, kBoard);
    ASSERT_TRUE(f.ok()) << f.error;
    // The model inside the XML comment does not count, which leaves Cat and Sun.
    ASSERT_EQ(f.models.size(), 2u);
    const FigureModel& cat = f.models[0];
    EXPECT_EQ(cat.name, "Cat");
    EXPECT_EQ(cat.x, -3);  // truncated toward zero
    EXPECT_EQ(cat.y, 12);
    // The childless part3 still takes a slot, so a part's index stays its number minus one.
    ASSERT_EQ(cat.parts.size(), 3u);
    EXPECT_EQ(cat.parts[0], (FigurePart{{1.5, -2}, {3, 4}}));
    EXPECT_EQ(cat.parts[1].size(), 1u);
    EXPECT_TRUE(cat.parts[2].empty());
    // Parts with fewer than two dots are dropped for tracing.
    EXPECT_EQ(traceableParts(cat.parts).size(), 1u);
    // A part of n dots gives n - 1 segments, and an empty one gives 0, not -1: Cat's parts of 2, 1
    // and 0 dots add up to 1 + 0 + 0.
    EXPECT_EQ(segmentCount(cat.parts), 1);
    EXPECT_EQ(segmentCount(f.models[1].parts), 2);
}

TEST(FigureFileTest, PartsAreLookedUpByNumber) {
    // Three children, but the second is not `part2`: part2 is missing and part3 is found.
    log::CaptureForTest capture;
    FigureFile f = FigureFile::parse(
        R"(<CircuitArt><dots name="A"><part1><dot xPos="0" yPos="0"/><dot xPos="1" yPos="0"/></part1>)"
        R"(<extra/><part3><dot xPos="0" yPos="0"/><dot xPos="0" yPos="5"/></part3></dots></CircuitArt>)",
        kBoard);
    ASSERT_TRUE(f.ok());
    ASSERT_EQ(f.models[0].parts.size(), 3u);
    // The missing part keeps an empty slot, so the dots of part3 stay at index 2 and do not slide
    // down to 1.
    EXPECT_TRUE(f.models[0].parts[1].empty());
    EXPECT_EQ(f.models[0].parts[2].size(), 2u);
    EXPECT_TRUE(capture.contains("part2"));
}

TEST(FigureFileTest, BadDotsAreSkippedAndBadFilesReportAnError) {
    log::CaptureForTest capture;
    FigureFile f = FigureFile::parse(
        R"(<CircuitArt><dots name="A" x="wide"><part1><dot xPos="x" yPos="0"/><dot xPos="1" yPos="2"/>)"
        R"(<dot xPos="nan" yPos="1"/><dot xPos="3"/></part1></dots></CircuitArt>)",
        kBoard);
    ASSERT_TRUE(f.ok());
    // An x that is no number reads as 0 and does not fail the model.
    EXPECT_EQ(f.models[0].x, 0);
    EXPECT_EQ(f.models[0].parts[0], (FigurePart{{1, 2}}));
    // Three dots are unusable: a word, a "nan" that a number parser could let through, and one
    // with no yPos.
    EXPECT_GE(capture.count("no numeric xPos/yPos"), 3);

    EXPECT_FALSE(FigureFile::parse("", kBoard).ok());
    EXPECT_FALSE(FigureFile::parse("<CircuitArt><dots>", kBoard).ok());
    // Well-formed XML is not enough: under another root the dots element is not taken as a model.
    FigureFile wrongRoot = FigureFile::parse("<Other><dots/></Other>", kBoard);
    EXPECT_FALSE(wrongRoot.ok());
    EXPECT_TRUE(wrongRoot.models.empty());
}

// A dot more than 100 board sizes (34000 units on a 340 board) from the origin, either way on
// either axis, is left out with one log line and the rest of its part kept; one just inside
// is kept.
TEST(FigureFileTest, ADotBeyondTheBoardsReachIsLeftOut) {
    struct Case {
        const char* x;
        const char* y;
        bool kept;
    };
    // The 1e308 values are finite, so a mere check for infinity would let them in. The last row
    // sits exactly on 34000 on both axes and is kept, so the limit itself is still allowed.
    const Case cases[] = {
        {"1e308", "0", false},     {"-1e308", "0", false},     {"0", "1e308", false},
        {"0", "-1e308", false},    {"34000.01", "0", false},   {"0", "-34000.01", false},
        {"33999.99", "0", true},   {"0", "-33999.99", true},   {"-34000", "34000", true},
    };
    for (const Case& c : cases) {
        log::CaptureForTest capture;
        FigureFile f = FigureFile::parse(std::string(R"(<CircuitArt><dots name="A"><part1><dot xPos="0" yPos="0"/>)") +
                                             R"(<dot xPos=")" + c.x + R"(" yPos=")" + c.y +
                                             R"("/><dot xPos="5" yPos="5"/></part1></dots></CircuitArt>)",
                                         kBoard);
        ASSERT_TRUE(f.ok());
        const FigurePart& part = f.models[0].parts[0];
        // The dots at (0, 0) and (5, 5) frame the tested one: 2 remain when it is dropped, 3 when
        // it is kept.
        EXPECT_EQ(part.size(), c.kept ? 3u : 2u) << c.x << "," << c.y;
        EXPECT_EQ(part.back(), (Point{5, 5})) << c.x << "," << c.y;
        EXPECT_EQ(capture.count("lies beyond 100 board sizes"), c.kept ? 0 : 1) << c.x << "," << c.y;
    }
}

// Every dot of both shipped figure files reads on its own activity's board.
TEST(FigureFileTest, EveryShippedDotLiesWithinItsBoardsReach) {
    const std::pair<const char*, double> files[] = {{doodle::kFigureFile, doodle::kBoardSize},
                                                    {circuit::kFigureFile, circuit::kBoardSize}};
    for (const auto& [name, board] : files) {
        const std::string text = test::shippedFile(name);
        log::CaptureForTest capture;
        FigureFile f = FigureFile::parse(text, board);
        ASSERT_TRUE(f.ok()) << name;
        int dots = 0;
        for (const FigureModel& m : f.models)
            for (const FigurePart& p : m.parts) dots += static_cast<int>(p.size());
        // Without this floor, a file that yielded no dots could pass the comparison below as 0 ==
        // 0.
        EXPECT_GT(dots, 100) << name;
        // The space in the searched text keeps the enclosing dots elements out of the count.
        EXPECT_EQ(dots, test::occurrences(text, "<dot ")) << name;
        EXPECT_EQ(capture.count("board sizes"), 0) << name;
    }
}

}  // namespace
}  // namespace pintalo
