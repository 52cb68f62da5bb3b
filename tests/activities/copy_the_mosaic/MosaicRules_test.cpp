// The rules of a mosaic apart from the screen: colours, the model file, the board's cell
// rule and counters, and the saved-drawings file.

#include <gtest/gtest.h>

#include "activities/copy_the_mosaic/MosaicBoard.h"
#include "activities/copy_the_mosaic/MosaicColour.h"
#include "activities/copy_the_mosaic/MosaicModelFile.h"
#include "activities/copy_the_mosaic/SavedDrawings.h"
#include "platform/log/Log.h"

namespace pintalo::mosaic {
namespace {

// A model: every cell white except the given ones.
std::vector<std::string> modelWith(std::initializer_list<std::pair<int, std::string>> cells) {
    std::vector<std::string> colours(kCells, "16777215");
    for (const auto& [k, text] : cells) colours[k] = text;
    return colours;
}

TEST(MosaicColourTest, ReadsBothSpellingsAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<uint32_t> value;
    } cases[] = {
        {"16711680", 0xFF0000}, {"0xFF0000", 0xFF0000}, {" 0Xff0000 ", 0xFF0000}, {"0", 0u},
        {"16777215", 0xFFFFFF}, {"0xFFFFFF", 0xFFFFFF}, {"", std::nullopt},      {"0x", std::nullopt},
        {"red", std::nullopt},  {"12ab", std::nullopt}, {"16777216", std::nullopt}, {"-5", std::nullopt},
        {"0x1000000", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseColour(c.text), c.value) << "'" << c.text << "'";
}

TEST(MosaicColourTest, SplitsListsKeepingEmptyValues) {
    EXPECT_TRUE(splitList("").empty());
    EXPECT_TRUE(splitList("  \n ").empty());
    EXPECT_EQ(splitList(" 1, 0x2 ,3"), (std::vector<std::string>{"1", "0x2", "3"}));
    EXPECT_EQ(splitList(",,").size(), 3u);
    EXPECT_EQ(splitList(std::string(120, ',')).size(), 121u);
}

TEST(MosaicModelFileTest, ReadsModelsInOrderAndMendsBadLists) {
    log::CaptureForTest capture;
    std::string full;
    for (int k = 0; k < kCells; ++k) full += (k ? "," : "") + std::string(k == 5 ? "0xFF0000" : "16777215");
    auto file = MosaicModelFile::parse("<any>\n<!-- c -->\n<model name=' Cat ' bgColor='0xFF0000'>\n " + full +
                                       " \n</model><model name='Short' bgColor='1'>1,2,oops</model>"
                                       "<model name='Cat' bgColor='2'/></any>");
    ASSERT_TRUE(file.ok());
    ASSERT_EQ(file.models().size(), 3u);
    EXPECT_EQ(file.models()[0].name, "Cat");
    EXPECT_EQ(file.models()[0].bgColor, "0xFF0000");
    EXPECT_EQ(file.models()[0].colours[5], "0xFF0000");
    EXPECT_EQ(file.models()[0].colours[120], "16777215");
    // A short list is filled with white, an unreadable colour becomes white: both logged.
    EXPECT_EQ(file.models()[1].colours.size(), static_cast<size_t>(kCells));
    EXPECT_EQ(file.models()[1].colours[1], "2");
    EXPECT_EQ(file.models()[1].colours[2], "16777215");
    EXPECT_TRUE(capture.contains("'Short' has 3 colours"));
    EXPECT_TRUE(capture.contains("'oops' is not a colour"));
    // The first model bearing a name is the one found.
    EXPECT_EQ(file.positionOf("Cat"), 0);
    EXPECT_EQ(file.positionOf("Nobody"), std::nullopt);

    auto broken = MosaicModelFile::parse("<a><model>");
    EXPECT_FALSE(broken.ok());
    EXPECT_TRUE(broken.models().empty());
}

TEST(MosaicBoardTest, CellUnderAPointAndBordersBelongToTheCellBefore) {
    struct Case {
        Point p;
        std::optional<int> k;
    } cases[] = {
        {{140, 140}, 0},          {{1, 1}, 0},          {{280, 140}, 0},          // border: the cell to the left
        {{281, 140}, 11},         {{140, 280}, 0},      {{140, 281}, 1},          // column-major index
        {{560, 560}, 12},         {{3080, 3080}, 120},  {{3079, 1}, 110},
        {{0, 140}, std::nullopt}, {{-5, 140}, std::nullopt}, {{3081, 140}, std::nullopt}, {{140, 3090}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MosaicBoard::cellAt(c.p), c.k) << c.p.x << "," << c.p.y;
    EXPECT_EQ(MosaicBoard::cellCentre(0), (Point{140, 140}));
    EXPECT_EQ(MosaicBoard::cellCentre(13), (Point{420, 700}));
    for (int k = 0; k < kCells; ++k) EXPECT_EQ(MosaicBoard::cellAt(MosaicBoard::cellCentre(k)), k);
}

TEST(MosaicBoardTest, AllWhiteModelIsCompleteFromTheStart) {
    MosaicBoard board(modelWith({}), {});
    EXPECT_EQ(board.counter(), 0);
    EXPECT_TRUE(board.palette().empty());
    EXPECT_FALSE(board.paint(0, std::nullopt).reacted);  // nothing pending reacts
    EXPECT_TRUE(board.complete());
}

TEST(MosaicBoardTest, PaintingRulesAndCounters) {
    MosaicBoard board(modelWith({{0, "0xFF0000"}, {1, "65280"}, {2, "0xFF0000"}}), {});
    ASSERT_EQ(board.counter(), 3);
    ASSERT_TRUE(board.isPending(0));

    // Before any colour is chosen a pending cell turns grey.
    auto step = board.paint(0, std::nullopt);
    EXPECT_TRUE(step.reacted);
    EXPECT_EQ(step.look, CellLook::Wrong);
    EXPECT_EQ(board.count(), 0);

    // The right colour: correct, counted once, with one sparkle.
    step = board.paint(0, 0xFF0000);
    EXPECT_TRUE(step.sparkle);
    EXPECT_EQ(step.look, CellLook::Correct);
    EXPECT_EQ(board.count(), 1);
    step = board.paint(0, 0xFF0000);
    EXPECT_FALSE(step.sparkle);
    EXPECT_EQ(board.count(), 1);

    // Repainting it wrong lowers the count; right again sparkles and raises it.
    step = board.paint(0, 0x00FF00);
    EXPECT_EQ(step.look, CellLook::Wrong);
    EXPECT_EQ(board.count(), 0);
    EXPECT_FALSE(board.isMarkedCorrect(0));
    EXPECT_TRUE(board.paint(0, 0xFF0000).sparkle);
    EXPECT_EQ(board.count(), 1);

    // White leaves the cell blank and uncounts it.
    EXPECT_EQ(board.paint(0, kWhite).look, CellLook::Cleared);
    EXPECT_EQ(board.count(), 0);

    // White model cells never react.
    EXPECT_FALSE(board.paint(50, 0xFF0000).reacted);

    board.paint(0, 0xFF0000);
    board.paint(1, 0x00FF00);
    EXPECT_FALSE(board.complete());
    board.paint(2, 0xFF0000);
    EXPECT_TRUE(board.complete());
}

TEST(MosaicBoardTest, TwoSpellingsOfOneColourMatchByValueAndMakeTwoSwatches) {
    MosaicBoard board(modelWith({{0, "0xFF0000"}, {1, "16711680"}, {2, "0xff0000"}}), {});
    auto palette = board.palette();
    ASSERT_EQ(palette.size(), 3u);  // three texts, one value
    EXPECT_EQ(palette[0].text, "0xFF0000");
    EXPECT_EQ(palette[1].text, "16711680");
    for (const auto& swatch : palette) EXPECT_EQ(swatch.value, 0xFF0000u);
    // The hexadecimal cell takes the decimal swatch's colour.
    EXPECT_TRUE(board.paint(0, palette[1].value).sparkle);
    EXPECT_TRUE(board.paint(1, palette[0].value).sparkle);
}

TEST(MosaicBoardTest, RestoredCellsCountThroughColorDoneCounterAndDoNotReact) {
    auto model = modelWith({{0, "0xFF0000"}, {1, "65280"}, {2, "255"}, {3, "255"}});
    std::vector<std::string> saved(kCells, "16777215");
    saved[0] = "0xFF0000";  // restored
    saved[1] = "65280";     // restored
    saved[2] = "0";         // not painted
    saved[3] = "";          // not painted
    saved[50] = "255";      // a white model cell: not part of the picture whatever was saved
    MosaicBoard board(model, saved);
    EXPECT_EQ(board.counter(), 4);
    EXPECT_EQ(board.colorDoneCounter(), 2);
    EXPECT_TRUE(board.isRestored(0));
    EXPECT_EQ(board.look(0), CellLook::Painted);
    EXPECT_FALSE(board.paint(0, 0x00FF00).reacted);  // restored cells do not react
    EXPECT_EQ(board.look(0), CellLook::Painted);
    EXPECT_EQ(board.count(), 0);

    board.paint(2, 255);
    EXPECT_FALSE(board.complete());
    board.paint(3, 255);
    EXPECT_EQ(board.count(), 2);  // only the cells painted since opening
    EXPECT_TRUE(board.complete());

    // The save writes model texts for restored and correct cells, white elsewhere.
    auto values = board.savedValues();
    ASSERT_EQ(values.size(), static_cast<size_t>(kCells));
    EXPECT_EQ(values[0], "0xFF0000");
    EXPECT_EQ(values[2], "255");
    EXPECT_EQ(values[50], "16777215");
}

TEST(MosaicBoardTest, ASavedColourThatIsNotTheCellsOwnIsUnpainted) {
    // Otherwise the cell would count as done and still be pending: the model could never
    // be completed.
    MosaicBoard board(modelWith({{0, "0xFF0000"}}), std::vector<std::string>{"0x00FF00"});
    EXPECT_EQ(board.colorDoneCounter(), 0);
    EXPECT_TRUE(board.isPending(0));
    board.paint(0, 0xFF0000);
    EXPECT_TRUE(board.complete());
}

TEST(MosaicBoardTest, ColoursPastTheNinthArePaintedInSoTheModelCanBeFinished) {
    log::CaptureForTest capture;
    std::initializer_list<std::pair<int, std::string>> cells = {
        {0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}, {5, "6"}, {6, "7"}, {7, "8"}, {8, "9"}, {9, "10"}, {10, "11"}};
    MosaicBoard board(modelWith(cells), {});
    EXPECT_EQ(board.colours().size(), 11u);
    EXPECT_EQ(board.palette().size(), 9u);
    EXPECT_TRUE(capture.contains("the palette offers the first nine"));
    EXPECT_FALSE(board.isPending(9));
    EXPECT_TRUE(board.isRestored(10));
    EXPECT_EQ(board.colorDoneCounter(), 2);
    for (int k = 0; k < 9; ++k) board.paint(k, board.palette()[k].value);
    EXPECT_TRUE(board.complete());
}

std::string layoutWith(const std::string& first) {
    std::string out = "<placement>\n";
    out += "  <model no=\"1\" name=\"Fish\" bgColor=\"13495290\">" + first + "</model>\n";
    for (int i = 1; i < 10; ++i) out += "  <model no=\"1\" name=\"Fish\" bgColor=\"13495290\"/>\n";
    return out + "</placement>\n";
}

TEST(SavedDrawingsTest, PlaceholderAndLayoutAndMalformed) {
    EXPECT_EQ(SavedDrawings::parse("vesk").state(), SavedDrawings::State::Placeholder);
    EXPECT_EQ(SavedDrawings::parse(" vesk\n").state(), SavedDrawings::State::Placeholder);
    EXPECT_TRUE(SavedDrawings::parse("vesk").valuesAt(0).empty());
    auto bad = SavedDrawings::parse("<placement><model>1,2");
    EXPECT_EQ(bad.state(), SavedDrawings::State::Malformed);
    EXPECT_FALSE(bad.error().empty());
    EXPECT_TRUE(bad.valuesAt(0).empty());

    // Reading goes by position; attributes are not read.
    auto file = SavedDrawings::parse(
        "<placement><model name='X'>1,2</model><model/><model name='Y'>3</model></placement>");
    EXPECT_EQ(file.state(), SavedDrawings::State::Layout);
    EXPECT_EQ(file.valuesAt(0), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(file.valuesAt(1).empty());
    EXPECT_EQ(file.valuesAt(2), (std::vector<std::string>{"3"}));
    EXPECT_TRUE(file.valuesAt(7).empty());
}

TEST(SavedDrawingsTest, WritesTheLayoutByteForByte) {
    std::vector<std::string> values(kCells, "16777215");
    values[0] = "0xFF0000";
    values.push_back("extra");  // cut to 121
    std::string list = "0xFF0000";
    for (int k = 1; k < kCells; ++k) list += ",16777215";

    std::string text = SavedDrawings::parse("vesk").withDrawing(0, values, "Fish", "13495290");
    EXPECT_EQ(text, layoutWith(list));

    // Another model's save keeps this list as it stands and renames every element.
    std::string second = SavedDrawings::parse(text).withDrawing(3, values, "A&B \"x\"", "0x1");
    EXPECT_NE(second.find("<model no=\"1\" name=\"A&amp;B &quot;x&quot;\" bgColor=\"0x1\">" + list + "</model>\n"),
              std::string::npos);
    auto reread = SavedDrawings::parse(second);
    EXPECT_EQ(reread.valuesAt(0).size(), static_cast<size_t>(kCells));
    EXPECT_EQ(reread.valuesAt(3)[0], "0xFF0000");

    // A cleared drawing is 121 empty values.
    std::string cleared = SavedDrawings::parse(text).withDrawing(0, {}, "Fish", "13495290");
    EXPECT_EQ(cleared, layoutWith(std::string(120, ',')));
    auto empty = SavedDrawings::parse(cleared).valuesAt(0);
    EXPECT_EQ(empty.size(), static_cast<size_t>(kCells));
    EXPECT_TRUE(MosaicBoard(modelWith({{0, "0xFF0000"}}), empty).isPending(0));
}

}  // namespace
}  // namespace pintalo::mosaic
