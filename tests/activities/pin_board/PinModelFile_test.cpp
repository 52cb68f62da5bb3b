/*
 * Gives small XML texts and a level name to readPinModel and checks the one model it picks out.
 * The result carries either a model or an error text. Parts and pins that cannot be used are
 * dropped from a model without making the read fail.
 */
#include "activities/pin_board/PinModelFile.h"

#include <gtest/gtest.h>

namespace pintalo {
namespace {

TEST(PinModelFile, ReadsTheModelOfAChooserNameWithItsPartsInNumberOrder) {
    // The level is chosen by its element name, level2, while the model's name comes from the
    // attribute. part2 is written first but must come out second.
    const char* text =
        "<dots>"
        "<level1 name=\"other\"><part1><dot xPos=\"9\" yPos=\"9\"/></part1></level1>"
        "<level2 name=\"bell\" changed=\"yes\">"
        "  <part2 color=\"0xD73737\"><dot xPos=\"3\" yPos=\"4\"/></part2>"
        "  <!-- a note --><part1 color=\"0x76C9\"><dot xPos=\"-1.5\" yPos=\"2\"/><dot xPos=\"1e1\" yPos=\" 7 \"/></part1>"
        "</level2></dots>";
    PinModelRead read = readPinModel(text, "level2");
    ASSERT_TRUE(read.model) << read.error;
    EXPECT_EQ(read.model->name, "bell");
    ASSERT_EQ(read.model->parts.size(), 2u);
    EXPECT_EQ(read.model->parts[0].name, "part1");
    EXPECT_EQ(read.model->parts[0].colour, "0x76C9");
    // 1e1 is read as 10 and the spaces around 7 are ignored; the colours, by contrast, stay as the
    // text written.
    EXPECT_EQ(read.model->parts[0].pins, (std::vector<Point>{{-1.5, 2}, {10, 7}}));
    EXPECT_EQ(read.model->parts[1].colour, "0xD73737");
}

TEST(PinModelFile, LeavesOutWhatCannotBePlayedAndRefusesWhatIsNotThere) {
    struct Case {
        const char* why;
        const char* text;
        const char* level;
        bool model;
        size_t parts;
        size_t pinsOfFirst;
    };
    // In the row of bad pins, a letter, an absent xPos and inf each cost one pin, so 1 of 4 is
    // left.
    for (const Case& c : {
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
        PinModelRead read = readPinModel(c.text, c.level);
        EXPECT_EQ(read.model.has_value(), c.model) << c.why;
        // The error is empty exactly when a model came back.
        EXPECT_EQ(read.error.empty(), c.model) << c.why;
        if (!read.model) continue;
        EXPECT_EQ(read.model->parts.size(), c.parts) << c.why;
        // With no parts there is no first one to look into, so the row's last number is not used.
        if (c.parts > 0) EXPECT_EQ(read.model->parts[0].pins.size(), c.pinsOfFirst) << c.why;
        EXPECT_TRUE(read.model->name.empty()) << c.why;
    }
}

}  // namespace
}  // namespace pintalo
