/*
 * Parses small XML strings with FigureFile::parse and checks the models, parts and dots that come
 * back. A model's parts are looked up by number, so an index in parts is the part's number less
 * one, and a gap stays as an empty part. A bad number inside a model costs one dot or one
 * coordinate, while a broken document or a wrong root element makes ok() false.
 */
#include <gtest/gtest.h>

#include "activities/figure_tracing/FigureFile.h"
#include "platform/log/Log.h"

namespace pintalo {
namespace {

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
    FigureFile f = FigureFile::parse(text);
    ASSERT_TRUE(f.ok()) << f.error;
    ASSERT_EQ(f.models.size(), 2u);
    const FigureModel& cat = f.models[0];
    EXPECT_EQ(cat.name, "Cat");
    EXPECT_EQ(cat.x, -3);  // truncated toward zero
    EXPECT_EQ(cat.y, 12);
    ASSERT_EQ(cat.parts.size(), 3u);
    EXPECT_EQ(cat.parts[0], (FigurePart{{1.5, -2}, {3, 4}}));
    EXPECT_EQ(cat.parts[1].size(), 1u);
    EXPECT_TRUE(cat.parts[2].empty());
    // Parts with fewer than two dots are dropped for tracing.
    EXPECT_EQ(traceableParts(cat.parts).size(), 1u);
    // A part of n dots gives n - 1 segments, and one with a single dot or none gives 0, so the sum
    // here is 1 + 0 + 0 = 1.
    EXPECT_EQ(segmentCount(cat.parts), 1);
    EXPECT_EQ(segmentCount(f.models[1].parts), 2);
}

TEST(FigureFileTest, PartsAreLookedUpByNumber) {
    // Three children, but the second is not `part2`: part2 is missing and part3 is found.
    log::CaptureForTest capture;
    FigureFile f = FigureFile::parse(
        R"(<CircuitArt><dots name="A"><part1><dot xPos="0" yPos="0"/><dot xPos="1" yPos="0"/></part1>)"
        R"(<extra/><part3><dot xPos="0" yPos="0"/><dot xPos="0" yPos="5"/></part3></dots></CircuitArt>)");
    ASSERT_TRUE(f.ok());
    ASSERT_EQ(f.models[0].parts.size(), 3u);
    EXPECT_TRUE(f.models[0].parts[1].empty());
    EXPECT_EQ(f.models[0].parts[2].size(), 2u);
    EXPECT_TRUE(capture.contains("part2"));
}

TEST(FigureFileTest, BadDotsAreSkippedAndBadFilesReportAnError) {
    log::CaptureForTest capture;
    FigureFile f = FigureFile::parse(
        R"(<CircuitArt><dots name="A" x="wide"><part1><dot xPos="x" yPos="0"/><dot xPos="1" yPos="2"/>)"
        R"(<dot xPos="nan" yPos="1"/><dot xPos="3"/></part1></dots></CircuitArt>)");
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.models[0].x, 0);
    EXPECT_EQ(f.models[0].parts[0], (FigurePart{{1, 2}}));
    // Three dots fail: one xPos is no number, one is nan, and one dot has no yPos. The dot at 1,2
    // between them is kept, so parts[0] closes up over the skipped ones.
    EXPECT_GE(capture.count("no numeric xPos/yPos"), 3);

    EXPECT_FALSE(FigureFile::parse("").ok());
    EXPECT_FALSE(FigureFile::parse("<CircuitArt><dots>").ok());
    FigureFile wrongRoot = FigureFile::parse("<Other><dots/></Other>");
    EXPECT_FALSE(wrongRoot.ok());
    EXPECT_TRUE(wrongRoot.models.empty());
}

}  // namespace
}  // namespace pintalo
