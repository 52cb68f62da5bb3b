// The rules of joining dots, the save file's text and the model file's reading, on their own.

#include <gtest/gtest.h>

#include "activities/connect_the_dots/ConnectModelFile.h"
#include "activities/connect_the_dots/ConnectRules.h"
#include "activities/connect_the_dots/ConnectSaveFile.h"
#include "platform/log/Log.h"
#include "tests/support/ShippedFile.h"

namespace pintalo::connect {
namespace {

TEST(ConnectRulesTest, OnlyTheNextDotOfAPartJoinsAndPartsAreIndependent) {
    ConnectRules rules({4, 3});
    EXPECT_EQ(rules.current(0), 0);
    EXPECT_EQ(rules.current(1), 0);
    // Out of order, already reached, unknown: nothing.
    EXPECT_FALSE(rules.join(0, 2).accepted);
    EXPECT_FALSE(rules.join(0, 0).accepted);
    EXPECT_FALSE(rules.join(2, 1).accepted);
    EXPECT_FALSE(rules.join(0, 4).accepted);
    EXPECT_TRUE(rules.join(0, 1).accepted);
    EXPECT_FALSE(rules.join(0, 1).accepted);
    // Part 2 to its end while part 1 waits: part 2 joined, the picture not complete.
    EXPECT_TRUE(rules.join(1, 1).accepted);
    auto last = rules.join(1, 2);
    EXPECT_TRUE(last.partDone);
    EXPECT_FALSE(last.modelDone);
    EXPECT_TRUE(rules.partDone(1));
    EXPECT_FALSE(rules.current(1));
    EXPECT_EQ(rules.partcomplete(), 1);
    EXPECT_EQ(rules.joinedLines(), (std::vector<int>{1, 2}));
    EXPECT_EQ(rules.linesJoined(), 3);
    EXPECT_EQ(rules.totalLines(), 5);
    EXPECT_TRUE(rules.join(0, 2).accepted);
    auto done = rules.join(0, 3);
    EXPECT_TRUE(done.partDone);
    EXPECT_TRUE(done.modelDone);
    EXPECT_TRUE(rules.complete());
}

TEST(ConnectRulesTest, RestoreCutsCountsToThePartAndCountsPartsAtTheirEnd) {
    struct Case {
        std::vector<int> sizes;
        std::vector<int> saved;
        std::vector<int> joined;
        int partcomplete;
        bool complete;
    };
    const Case cases[] = {
        {{5, 4}, {}, {0, 0}, 0, false},           // nothing saved
        {{5, 4}, {3}, {3, 0}, 0, false},          // a part the save does not list is 0
        {{5, 4}, {99, -2}, {4, 0}, 1, false},     // a count beyond the part: its last dot
        {{5, 4}, {4, 3}, {4, 3}, 2, true},        // every part at its end: complete as it opens
        {{5, 0, 1}, {2}, {2, 0, 0}, 2, false},    // parts with no line count as joined
        {{0, 1}, {}, {0, 0}, 2, false},           // a picture with no line is never complete
    };
    for (const Case& c : cases) {
        ConnectRules rules(c.sizes);
        EXPECT_EQ(rules.restore(c.saved), c.complete);
        EXPECT_EQ(rules.joinedLines(), c.joined);
        EXPECT_EQ(rules.partcomplete(), c.partcomplete);
        for (int r = 0; r < rules.parts(); ++r) {
            if (!rules.partDone(r)) EXPECT_EQ(rules.current(r), c.joined[r]);
        }
    }
}

TEST(ConnectSaveFileTest, WritesEveryModelsPartsAsWholeNumbersWithNoDeclaration) {
    SavedLevels saved;
    EXPECT_EQ(saved.render(), "<dots>\n  <levels />\n</dots>\n");
    saved.setParts("level3", {4, 0});
    saved.setParts("level1", {0, 0, 0});
    saved.setParts("level3", {5, 1});
    EXPECT_EQ(saved.render(),
              "<dots>\n  <levels>\n    <level3>\n      <part1>5</part1>\n      <part2>1</part2>\n    </level3>\n"
              "    <level1>\n      <part1>0</part1>\n      <part2>0</part2>\n      <part3>0</part3>\n    </level1>\n"
              "  </levels>\n</dots>\n");
    auto back = SavedLevels::parse(saved.render());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->render(), saved.render());
}

TEST(ConnectSaveFileTest, ReadsPartsByNameAndRefusesWhatIsNotItsFile) {
    auto saved = SavedLevels::parse(
        "<!-- kept --><dots><levels><level2><part3>7</part3><part1> 2 </part1><part2>x</part2><note/></level2>"
        "<level4/></levels></dots>");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->partsOf("level2"), (std::vector<int>{2, 0, 7}));
    EXPECT_FALSE(saved->partsOf("level4"));  // an element without parts: from scratch
    EXPECT_FALSE(saved->partsOf("level1"));
    std::string why;
    EXPECT_FALSE(SavedLevels::parse("<dots><levels>", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(SavedLevels::parse("<placement><levels/></placement>"));
    EXPECT_FALSE(SavedLevels::parse(""));
}

TEST(ConnectModelFileTest, ReadsModelsPartsAndDotsSkippingDotsWithoutAPosition) {
    log::CaptureForTest captured;
    auto file = ConnectModelFile::parse(
        "<dots><!-- a comment -->"
        "<level1 name=\"Kite\" background=\"3\" offset=\"0.05\">"
        "<part2><dot xPos=\"1\" yPos=\"2\"/></part2>"
        "<part1><dot xPos=\"0\" yPos=\"0\" textPos=\"up\"/><dot xPos=\"a\" yPos=\"1\"/><dot xPos=\"4\" yPos=\"5\" "
        "textPos=\"right\"/><dot xPos=\"6\" yPos=\"7\" textPos=\"sideways\"/><dot yPos=\"1\"/></part1>"
        "<extra/></level1>"
        "<level2 name=\"Odd\" background=\"1e300\"/></dots>");
    ASSERT_TRUE(file.ok());
    const DotModel* kite = file.model("level1");
    ASSERT_NE(kite, nullptr);
    EXPECT_EQ(kite->name, "Kite");
    EXPECT_EQ(kite->background, 3);
    EXPECT_DOUBLE_EQ(kite->offset, 0.05);
    // Three children, looked up as part1 ... part3: part3 does not exist and is empty.
    ASSERT_EQ(kite->parts.size(), 3u);
    ASSERT_EQ(kite->parts[0].size(), 3u);
    EXPECT_EQ(kite->parts[0][0].number, NumberPlace::Up);
    EXPECT_EQ(kite->parts[0][1].x, 4);
    EXPECT_EQ(kite->parts[0][1].number, NumberPlace::Right);
    EXPECT_EQ(kite->parts[0][2].number, NumberPlace::Drawn);
    EXPECT_EQ(kite->parts[1].size(), 1u);
    EXPECT_TRUE(kite->parts[2].empty());
    EXPECT_EQ(captured.count("has no position; skipped"), 2);
    EXPECT_EQ(file.model("level2")->background, 1);
    EXPECT_EQ(file.model("level3"), nullptr);
    EXPECT_FALSE(ConnectModelFile::parse("<dots><level1>").ok());
}

// A dot more than 100 board sizes (84000 units on the 840 board) from the origin, either way on
// either axis, is left out with one log line and the rest of its part kept; one just inside
// is kept.
TEST(ConnectModelFileTest, ADotBeyondTheBoardsReachIsLeftOut) {
    static_assert(ConnectModelFile::kBoardSize == 840);
    struct Case {
        const char* x;
        const char* y;
        bool kept;
    };
    const Case cases[] = {
        {"1e308", "0", false},   {"-1e308", "0", false},   {"0", "1e308", false},
        {"0", "-1e308", false},  {"84000.01", "0", false}, {"0", "-84000.01", false},
        {"83999.99", "0", true}, {"0", "-83999.99", true}, {"-84000", "84000", true},
    };
    for (const Case& c : cases) {
        log::CaptureForTest capture;
        auto file = ConnectModelFile::parse(std::string(R"(<dots><level1><part1><dot xPos="0" yPos="0"/>)") +
                                            R"(<dot xPos=")" + c.x + R"(" yPos=")" + c.y +
                                            R"("/><dot xPos="5" yPos="5"/></part1></level1></dots>)");
        ASSERT_TRUE(file.ok());
        const std::vector<Dot>& part = file.model("level1")->parts.at(0);
        EXPECT_EQ(part.size(), c.kept ? 3u : 2u) << c.x << "," << c.y;
        EXPECT_EQ(part.back().x, 5) << c.x << "," << c.y;
        EXPECT_EQ(capture.count("level1 part1 dot 2 lies beyond 100 board sizes; skipped"), c.kept ? 0 : 1)
            << c.x << "," << c.y;
    }
}

TEST(ConnectModelFileTest, EveryShippedDotLiesWithinTheBoardsReach) {
    const std::string text = test::shippedFile(ConnectModelFile::kPath);
    log::CaptureForTest capture;
    auto file = ConnectModelFile::parse(text);
    ASSERT_TRUE(file.ok());
    int dots = 0;
    for (int n = 1; const DotModel* model = file.model("level" + std::to_string(n)); ++n)
        for (const auto& part : model->parts) dots += static_cast<int>(part.size());
    EXPECT_EQ(dots, test::occurrences(text, "<dot "));
    EXPECT_EQ(capture.count("board sizes"), 0);
}

}  // namespace
}  // namespace pintalo::connect
