/*
 * Parses kolam XML with KolamModelFile::parse and checks the models, parts and problem texts that
 * come out. Text that cannot be used as a whole shows through ok(), while a bad entry or size
 * inside a readable file adds to that model's problems and leaves ok() true. The last test reads
 * the installed file through Files and sends it through the same parser. model(n) counts from 1
 * and returns a pointer, null when out of range, so tests check the count or ok() before they
 * dereference it.
 */
#include <gtest/gtest.h>

#include "activities/kolam_art/KolamModelFile.h"
#include "platform/files/Files.h"
#include "platform/queue/MainQueue.h"

namespace pintalo {
namespace {

KolamPath path(std::initializer_list<std::pair<int, int>> dots) {
    KolamPath p;
    for (auto [r, c] : dots) p.push_back({r, c});
    return p;
}

// The first model is commented out and must not be counted. Spaces around a number are accepted,
// and repeated dots stay in the part, even side by side as in 4,4 then 4,4. Those entries also sit
// on the edge: size 5 allows 0 to 4.
TEST(KolamModelFileTest, ReadsModelsInDocumentOrderWithTheirLattices) {
    KolamModelFile f = KolamModelFile::parse(R"(<kolamArt>
  <!-- <model size="3"/> -->
  <model no="7" size="5" type="true">
    <part num="3"><dots>0,0</dots><dots> 1 , 2 </dots><dots>0,0</dots></part>
    <part num="0"><dots>4,4</dots><dots>4,4</dots></part>
  </model>
  <model no="1" size="9" type="TRUE"><part><dots>8,0</dots><dots>0,8</dots></part></model>
</kolamArt>)");
    ASSERT_TRUE(f.ok()) << f.error;
    ASSERT_EQ(f.models.size(), 2u);
    const KolamModel& a = *f.model(1);
    EXPECT_EQ(a.size, 5);
    EXPECT_TRUE(a.staggered);
    // Parts are taken in document order; `num` and `no` are not read.
    ASSERT_EQ(a.parts.size(), 2u);
    EXPECT_EQ(a.parts[0], path({{0, 0}, {1, 2}, {0, 0}}));
    EXPECT_EQ(a.parts[1], path({{4, 4}, {4, 4}}));
    // Repeats count too: 3 entries in the first part and 2 in the second.
    EXPECT_EQ(a.totalDots(), 5);
    EXPECT_TRUE(a.problems.empty());
    EXPECT_FALSE(f.model(2)->staggered);  // only "true" is staggered
    EXPECT_EQ(f.model(0), nullptr);
    EXPECT_EQ(f.model(3), nullptr);
}

// A bad entry splits its part: the entries on either side become two parts, and no stroke is
// drawn across it. Pieces of one entry draw nothing.
TEST(KolamModelFileTest, BadEntriesSplitTheirPart) {
    struct Case {
        const char* entries;
        std::vector<KolamPath> parts;
        const char* problem;
    };
    // The lattice here is 3 wide, so 9,9 lies outside. In the third row the bad -1,0 leaves 0,0
    // alone before it, and one entry makes no stroke, so just the pair after it survives.
    const Case cases[] = {
        {"<dots>0,0</dots><dots>0,1</dots><dots>9,9</dots><dots>1,1</dots><dots>2,2</dots>",
         {path({{0, 0}, {0, 1}}), path({{1, 1}, {2, 2}})}, "outside the lattice"},
        {"<dots>0,0</dots><dots>0,1</dots><dots>1;1</dots><dots>1,1</dots><dots>2,2</dots>",
         {path({{0, 0}, {0, 1}}), path({{1, 1}, {2, 2}})}, "not two whole numbers"},
        {"<dots>0,0</dots><dots>-1,0</dots><dots>1,1</dots><dots>2,2</dots>", {path({{1, 1}, {2, 2}})},
         "single entry"},
        {"<dots>0,0</dots><dots>0,1.5</dots><dots>1,1</dots>", {}, "single entry"},
        {"<dots>0,0</dots><dots>0,1,2</dots><dots>0,2</dots><dots>x</dots><dots></dots>", {}, "not two whole numbers"},
        {"<dots>2</dots>", {}, "not two whole numbers"},
        {"<dots>0,99999999999</dots><dots>0,1</dots><dots>0,2</dots>", {path({{0, 1}, {0, 2}})}, "not two whole"},
    };
    for (const Case& c : cases) {
        std::string text = std::string(R"(<kolamArt><model size="3"><part>)") + c.entries + "</part></model></kolamArt>";
        KolamModelFile f = KolamModelFile::parse(text);
        ASSERT_TRUE(f.ok()) << c.entries;
        EXPECT_EQ(f.model(1)->parts, c.parts) << c.entries;
        bool found = false;
        // A model can have several problems, so the expected fragment may be in whichever of them.
        for (const auto& p : f.model(1)->problems) found = found || p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.entries;
    }
}

TEST(KolamModelFileTest, AModelWithoutAUsableSizeHasNoLattice) {
    // The sizes fail in different ways: absent, empty, too small, not whole, not a number, too
    // large, and too large for a 32-bit int.
    for (const char* size : {"", R"(size="")", R"(size="1")", R"(size="-4")", R"(size="6.5")", R"(size="ten")",
                             R"(size="101")", R"(size="4000000000")"}) {
        KolamModelFile f = KolamModelFile::parse(std::string("<kolamArt><model ") + size +
                                                 "><part><dots>0,0</dots><dots>1,1</dots></part></model></kolamArt>");
        ASSERT_TRUE(f.ok());
        const KolamModel& m = *f.model(1);
        EXPECT_FALSE(m.hasLattice()) << size;
        EXPECT_TRUE(m.parts.empty()) << size;
        // One problem covers the whole model: its dropped part adds none of its own.
        ASSERT_EQ(m.problems.size(), 1u) << size;
        EXPECT_NE(m.problems[0].find("no usable size"), std::string::npos);
    }
    // 2 is usable where 1 was not, and the spaces around it are ignored.
    EXPECT_TRUE(KolamModelFile::parse(R"(<kolamArt><model size=" 2 "/></kolamArt>)").model(1)->hasLattice());
}

TEST(KolamModelFileTest, TextThatIsNoModelFileIsAnError) {
    EXPECT_FALSE(KolamModelFile::parse("").ok());
    EXPECT_FALSE(KolamModelFile::parse("<kolamArt><model>").ok());
    EXPECT_FALSE(KolamModelFile::parse("<CircuitArt/>").ok());
    EXPECT_TRUE(KolamModelFile::parse("<kolamArt/>").ok());
}

// The shipped kolams: twenty models, each with a lattice, every entry inside it, and the
// first one on 25 x 25.
TEST(KolamModelFileTest, TheShippedFileHoldsTwentyUsableKolams) {
    // Declared outside the block so that the result outlives the Files and the queue that produced
    // it.
    ReadResult r;
    {
        MainQueue q;
        Files files(PINTALO_ASSETS_DIR, "/nonexistent", q);
        r = files.read(Root::Install, "KolamArt.xml");
    }
    ASSERT_TRUE(r.ok) << r.error;
    KolamModelFile f = KolamModelFile::parse(r.text());
    ASSERT_TRUE(f.ok()) << f.error;
    ASSERT_EQ(f.models.size(), 20u);
    EXPECT_EQ(f.model(1)->size, 25);
    int staggered = 0;
    for (const auto& m : f.models) {
        // The message is evaluated only if the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(m.problems.empty()) << m.problems.front();
        EXPECT_TRUE(m.hasLattice());
        EXPECT_FALSE(m.parts.empty());
        // A bool adds 0 or 1; the two checks after the loop need both lattice kinds in the file.
        staggered += m.staggered;
    }
    EXPECT_GT(staggered, 0);
    EXPECT_LT(staggered, 20);
}

}  // namespace
}  // namespace pintalo
