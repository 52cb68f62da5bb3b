// The building activity's rules apart from the screen: the model file, the projection, the
// drawing order of a layer and the palette order of the block types.

#include <gtest/gtest.h>

#include "activities/placement3d/IsoLayout.h"
#include "activities/placement3d/PlacementModelFile.h"
#include "platform/log/Log.h"
#include "tests/support/ShippedFile.h"

namespace pintalo::placement {
namespace {

PlacedBlock block(int a, int b, int c, std::string type = "stone", std::string cText = "") {
    PlacedBlock s;
    s.type = std::move(type);
    s.a = a;
    s.b = b;
    s.c = c;
    s.cText = cText.empty() ? std::to_string(c) : std::move(cText);
    return s;
}

std::string positions(const std::vector<PlacedBlock>& blocks) {
    std::string out;
    for (const auto& s : blocks) out += (out.empty() ? "" : " ") + std::to_string(s.a) + std::to_string(s.b) + s.cText;
    return out;
}

TEST(PlacementModelFileTest, ReadsModelsLayersAndBlocksInDocumentOrder) {
    auto file = PlacementModelFile::parse(
        "<anything>\n  <!-- a note -->\n"
        "  <model name='Hut' x='-12' y=' 40 '>\n"
        "    <layer><block pos='0,0,0'> grass </block><block pos=' 1 , -2 ,0'>wood</block></layer>\n"
        "    <layer/>\n"
        "    <layer><block pos='0,0,1'>roof</block></layer>\n"
        "  </model>\n"
        "  <model name='Empty' x='0' y='0'/>\n"
        "</anything>");
    ASSERT_TRUE(file.ok());
    ASSERT_EQ(file.models().size(), 2u);
    const BlockModel& hut = file.models()[0];
    EXPECT_EQ(hut.name, "Hut");
    EXPECT_EQ(hut.x, -12);
    EXPECT_EQ(hut.y, 40);
    ASSERT_EQ(hut.layers.size(), 3u);
    ASSERT_EQ(hut.layers[0].blocks.size(), 2u);
    EXPECT_EQ(hut.layers[0].blocks[0].type, "grass");
    EXPECT_EQ(hut.layers[0].blocks[1].type, "wood");
    EXPECT_EQ(hut.layers[0].blocks[1].a, 1);
    EXPECT_EQ(hut.layers[0].blocks[1].b, -2);
    EXPECT_TRUE(hut.layers[1].blocks.empty());
    EXPECT_EQ(hut.layers[2].blocks[0].c, 1);
    EXPECT_TRUE(file.models()[1].layers.empty());
    EXPECT_EQ(file.model(1), &file.models()[1]);
    EXPECT_EQ(file.model(2), nullptr);
    EXPECT_EQ(file.model(-1), nullptr);
}

TEST(PlacementModelFileTest, LeavesOutBlocksThatAreNotAtThreeWholeNumbers) {
    log::CaptureForTest capture;
    auto file = PlacementModelFile::parse(
        "<p><model name='M' x='1.5' y='up'><layer>"
        "<block pos='1,2'>a</block><block pos='1,2,3,4'>b</block><block pos='1,x,3'>c</block>"
        "<block pos='1,,3'>d</block><block>e</block><block pos='1.0,2,3'>f</block>"
        "<block pos='99999999999,0,0'>g</block><block pos='+1,2,-3'>ok</block>"
        "</layer></model></p>");
    ASSERT_TRUE(file.ok());
    const BlockModel& m = file.models()[0];
    ASSERT_EQ(m.layers[0].blocks.size(), 1u);
    EXPECT_EQ(m.layers[0].blocks[0].type, "ok");
    EXPECT_EQ(m.layers[0].blocks[0].c, -3);
    EXPECT_EQ(capture.count("is not at three whole numbers"), 7);
    // An origin that is not a whole number is 0, and says so.
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);
    EXPECT_TRUE(capture.contains("has no whole number x"));
    EXPECT_TRUE(capture.contains("has no whole number y"));
}

// A grid number more than 100 grid sizes (1600 cells) from 0, or an origin more than 100 area
// sizes (277280 units), is refused with one log line: the block is left out, the origin is 0.
// 1e308 is no whole number at all. The rest of the model stays.
TEST(PlacementModelFileTest, WhatLiesBeyondTheBuildingAreasReachIsRefused) {
    static_assert(PlacementModelFile::kGridSize == 16 && PlacementModelFile::kAreaSize == 2772.8);
    struct Case {
        const char* pos;
        const char* x;
        const char* y;
        bool blockKept;
        int x0, y0;
        const char* line;  // the one log line, or none
    };
    const Case cases[] = {
        {"1e308,0,0", "0", "0", false, 0, 0, "is not at three whole numbers"},
        {"0,-1e308,0", "0", "0", false, 0, 0, "is not at three whole numbers"},
        {"1601,0,0", "0", "0", false, 0, 0, "at '1601,0,0' lies beyond 100 board sizes; it is left out"},
        {"0,-1601,0", "0", "0", false, 0, 0, "at '0,-1601,0' lies beyond 100 board sizes; it is left out"},
        {"0,0,1601", "0", "0", false, 0, 0, "at '0,0,1601' lies beyond 100 board sizes; it is left out"},
        {"1600,-1600,1599", "0", "0", true, 0, 0, nullptr},
        {"0,0,0", "1e308", "0", true, 0, 0, "has no whole number x"},
        {"0,0,0", "277281", "0", true, 0, 0, "its x lies beyond 100 board sizes; it stands at 0"},
        {"0,0,0", "0", "-277281", true, 0, 0, "its y lies beyond 100 board sizes; it stands at 0"},
        {"0,0,0", "-277280", "277279", true, -277280, 277279, nullptr},
    };
    for (const Case& c : cases) {
        log::CaptureForTest capture;
        auto file = PlacementModelFile::parse(std::string("<p><model name='M' x='") + c.x + "' y='" + c.y +
                                              "'><layer><block pos='1,1,0'>a</block><block pos='" + c.pos +
                                              "'>b</block><block pos='2,2,0'>c</block></layer></model></p>");
        ASSERT_TRUE(file.ok());
        const BlockModel& m = file.models()[0];
        const std::vector<PlacedBlock>& blocks = m.layers[0].blocks;
        EXPECT_EQ(blocks.size(), c.blockKept ? 3u : 2u) << c.pos;
        EXPECT_EQ(blocks.back().type, "c") << c.pos;
        EXPECT_EQ(m.x, c.x0) << c.x;
        EXPECT_EQ(m.y, c.y0) << c.y;
        EXPECT_EQ(capture.lines().size(), c.line ? 1u : 0u) << c.pos << " " << c.x << "," << c.y;
        if (c.line) {
            EXPECT_TRUE(capture.contains(c.line)) << c.line;
        }
    }
}

TEST(PlacementModelFileTest, EveryShippedBlockLiesWithinTheBuildingAreasReach) {
    const std::string text = test::shippedFile(PlacementModelFile::kPath);
    log::CaptureForTest capture;
    auto file = PlacementModelFile::parse(text);
    ASSERT_TRUE(file.ok());
    int blocks = 0;
    for (const BlockModel& m : file.models())
        for (const BlockLayer& layer : m.layers) blocks += static_cast<int>(layer.blocks.size());
    EXPECT_EQ(blocks, test::occurrences(text, "<block "));
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
}

TEST(PlacementModelFileTest, ADocumentThatDoesNotParseHasNoModels) {
    auto file = PlacementModelFile::parse("<placement><model name='a'>");
    EXPECT_FALSE(file.ok());
    EXPECT_FALSE(file.error().empty());
    EXPECT_TRUE(file.models().empty());
}

TEST(IsoLayoutTest, ProjectsTheGridAroundTheModelsOrigin) {
    struct Case {
        int a, b, c;
        double x, y;
    } cases[] = {
        {0, 0, 0, 10, 20}, {1, 0, 0, 96.65, -30}, {0, 1, 0, -76.65, -30}, {0, 0, 1, 10, -80}, {2, 3, -1, -76.65, -130},
    };
    for (const auto& k : cases) {
        Point p = project(block(k.a, k.b, k.c), 10, 20);
        EXPECT_NEAR(p.x, k.x, 1e-9) << k.a << k.b << k.c;
        EXPECT_NEAR(p.y, k.y, 1e-9) << k.a << k.b << k.c;
    }
}

TEST(IsoLayoutTest, DrawsLowerThenFartherBlocksFirstByExchanges) {
    // Document order: near, right, above, far. Farther blocks of a height come first, every
    // height above the ones below.
    std::vector<PlacedBlock> layer = {block(0, 0, 0), block(1, 0, 0), block(0, 0, 1), block(1, 1, 0)};
    sortForDrawing(layer);
    EXPECT_EQ(positions(layer), "110 100 000 001");

    // Equal heights are compared as written: "1" and "01" are not alike, so the far block is
    // not moved before the near one.
    std::vector<PlacedBlock> written = {block(0, 0, 1, "stone", "1"), block(1, 1, 1, "stone", "01")};
    sortForDrawing(written);
    EXPECT_EQ(positions(written), "001 1101");

    // An exchange sort is not a stable one: the two blocks of equal depth come out in the
    // reverse of their document order, as the exchanges leave them.
    std::vector<PlacedBlock> ties = {block(0, 0, 0, "a"), block(1, 0, 0, "b"), block(0, 1, 0, "c"), block(1, 1, 0, "d")};
    sortForDrawing(ties);
    std::string types;
    for (const auto& s : ties) types += s.type;
    EXPECT_EQ(types, "dcba");
}

TEST(IsoLayoutTest, PaletteTypesInOrderOfFirstAppearanceOfUsableTypes) {
    BlockModel m;
    m.layers.resize(3);
    m.layers[0].blocks = {block(0, 0, 0, "sand"), block(1, 0, 0, "water"), block(2, 0, 0, "sand")};
    m.layers[2].blocks = {block(0, 0, 1, "ghost"), block(0, 0, 2, "roof"), block(0, 0, 3, "water")};
    EXPECT_EQ(paletteTypes(m, {}), (std::vector<std::string>{"sand", "water", "ghost", "roof"}));
    EXPECT_EQ(paletteTypes(m, [](const std::string& t) { return t != "ghost"; }),
              (std::vector<std::string>{"sand", "water", "roof"}));
}

}  // namespace
}  // namespace pintalo::placement
