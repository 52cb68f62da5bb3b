// Copy the Mosaic played through the real shell on the headless platform: what the child
// sees and what is reported and stored.

#include "activities/copy_the_mosaic/CopyTheMosaic.h"

#include <gtest/gtest.h>

#include "MosaicSession.h"
#include "platform/log/Log.h"
#include "support/Unprivileged.h"

namespace pintalo {
namespace {

using mosaic::CellLook;
using testing::modelFile;
using testing::modelLine;
using testing::MosaicSession;
using testing::Unprivileged;
using Strings = std::vector<std::string>;

std::string event(const std::string& name, const std::string& action) { return "analytics\t" + name + "\t" + action; }

// The saved-drawings file with one list at position 0 and nine empty elements.
std::string savedLayout(const std::string& name, const std::string& bg, const std::string& first) {
    std::string head = "  <model no=\"1\" name=\"" + name + "\" bgColor=\"" + bg + "\"";
    std::string out = "<placement>\n" + head + (first.empty() ? "/>\n" : ">" + first + "</model>\n");
    for (int i = 1; i < 10; ++i) out += head + "/>\n";
    return out + "</placement>\n";
}

// Values of a drawing with the given cells painted, white elsewhere.
std::string values(std::vector<std::pair<int, std::string>> cells) {
    std::vector<std::string> v(121, "16777215");
    for (const auto& [k, text] : cells) v[k] = text;
    std::string out;
    for (int k = 0; k < 121; ++k) out += (k ? "," : "") + v[k];
    return out;
}

// Three red cells (one in each spelling of red), one green; white stays outside.
const std::string kDots = modelLine("Dots", "0xFFFFFF", {{0, "0xFF0000"}, {1, "16711680"}, {2, "65280"}, {12, "0xFF0000"}});

TEST(CopyTheMosaicTest, ChooserShowsTenTilesWithTheFirstStartLocks) {
    MosaicSession s;
    s.enter();
    ASSERT_NE(s.activity(), nullptr);
    for (int k = 0; k < 10; ++k) {
        auto* tile = s.find("_" + std::to_string(k));
        ASSERT_NE(tile, nullptr) << k;
        auto* lock = tile->asContainer()->getChildByName("rewardBtn");
        ASSERT_NE(lock, nullptr) << k;
        EXPECT_EQ(lock->visible(), k >= 7) << k;
    }
}

TEST(CopyTheMosaicTest, AnAllWhiteModelCompletesAtTheFirstPaintingStep) {
    MosaicSession s(modelFile({modelLine("Snow", "16777215", {})}));
    s.enter();
    std::size_t m = s.mark();
    s.open(0);
    ASSERT_TRUE(s.activity()->painting());
    EXPECT_EQ(s.rules().counter(), 0);
    s.tapCell(60);
    EXPECT_EQ(s.linesSince(m, "analytics"),
              (Strings{event("Copy The Mosaic : Model Opened By Icon Click", "Snow"),
                       event("Copy The Mosaic : Model Opened", "Snow"), event("Copy The Mosaic  : Model Completed", "Snow")}));
    EXPECT_FALSE(s.activity()->painting());
    // 500 ms later the wheel plays; at its last view the overlay comes up and the rating is counted.
    EXPECT_FALSE(s.visible("overlay"));
    s.pass(3500);
    EXPECT_TRUE(s.visible("overlay"));
    EXPECT_TRUE(s.visible("wheel"));
    EXPECT_FALSE(s.visible("answerImage"));
    EXPECT_FALSE(s.visible("panel"));
    EXPECT_FALSE(s.visible("btnBack"));
    EXPECT_FALSE(s.visible("topLogo"));
    EXPECT_EQ(s.linesSince(m, "prompt"), (Strings{"prompt\tevent"}));
}

TEST(CopyTheMosaicTest, PaintingByTapAndSwipeFollowsTheCellRule) {
    MosaicSession s(modelFile({kDots}));
    s.enter();
    s.open(0);
    ASSERT_TRUE(s.activity()->painting());
    const auto& rules = s.rules();
    ASSERT_EQ(rules.counter(), 4);
    ASSERT_EQ(rules.palette().size(), 3u);  // two spellings of red make two swatches

    // Before any colour is chosen a pending cell turns grey.
    s.tapCell(0);
    EXPECT_EQ(rules.look(0), CellLook::Wrong);
    EXPECT_EQ(s.count("Mosaicani"), 0);

    // The decimal red swatch paints the hexadecimal red cell: correct, a sparkle, the sound.
    std::size_t m = s.mark();
    s.pickSwatch(1);
    EXPECT_TRUE(s.visible("MosaicBox"));
    s.tapCell(0);
    EXPECT_EQ(rules.look(0), CellLook::Correct);
    EXPECT_EQ(rules.count(), 1);
    EXPECT_EQ(s.count("Mosaicani"), 1);
    EXPECT_EQ(s.linesSince(m, "sound"), (Strings{"sound\tplay\tSounds/type2.mp3"}));

    // The wrong colour turns it grey and lowers the count; right again sparkles anew.
    s.pickSwatch(2);
    s.tapCell(0);
    EXPECT_EQ(rules.look(0), CellLook::Wrong);
    EXPECT_EQ(rules.count(), 0);
    s.pickSwatch(0);
    s.tapCell(0);
    EXPECT_EQ(rules.count(), 1);
    EXPECT_EQ(s.count("Mosaicani"), 2);
    // Sparkles go once their burst reaches its 15th view.
    s.pass(1000);
    EXPECT_EQ(s.count("Mosaicani"), 0);

    // A white cell does not react.
    s.tapCell(5);
    EXPECT_EQ(rules.look(5), CellLook::Blank);

    // A swipe: moves within 2 pixels of the press paint nothing; past them, every move paints.
    Point press = s.cell(1);
    s.backend().press(0, press);
    s.backend().move(0, {press.x + 2, press.y - 2});
    EXPECT_EQ(rules.look(1), CellLook::Blank);
    s.backend().move(0, {press.x + 3, press.y});
    EXPECT_EQ(rules.look(1), CellLook::Correct);
    Point right = s.cell(12);  // the next column, same row
    s.backend().move(0, right);
    s.backend().release(0, right);
    EXPECT_EQ(rules.look(12), CellLook::Correct);
    EXPECT_EQ(rules.count(), 3);
    EXPECT_FALSE(rules.complete());
    s.pickSwatch(2);
    s.tapCell(2);
    EXPECT_TRUE(rules.complete());
    EXPECT_FALSE(s.activity()->painting());
}

TEST(CopyTheMosaicTest, SavedDrawingRestoresCountsAndClearsAtCompletion) {
    MosaicSession s(modelFile({kDots}));
    s.enter();
    s.open(0);
    EXPECT_EQ(s.savedText(), "vesk");  // created at the first opening
    s.pickSwatch(0);
    s.tapCell(0);
    s.tapCell(1);
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tap("btnBack"));
    // The drawing is written at once: correct cells as the model writes them, white elsewhere.
    EXPECT_EQ(s.savedText(), savedLayout("Dots", "0xFF0000", values({{0, "0xFF0000"}, {1, "16711680"}})));
    s.pass(2000);
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{event("Copy The Mosaic : Model Percentage Completion", "Dots 41 - 50")}));
    EXPECT_TRUE(s.visible("allScroll"));

    // After a restart the two cells come back restored: drawn, not reacting, counted apart.
    s.restart();
    s.enter();
    s.open(0);
    const auto* rules = &s.rules();
    EXPECT_EQ(rules->look(0), CellLook::Painted);
    EXPECT_EQ(rules->colorDoneCounter(), 2);
    s.pickSwatch(2);
    s.tapCell(0);
    EXPECT_EQ(rules->look(0), CellLook::Painted);
    m = s.mark();
    s.tap("btnBack");
    s.pass(2000);
    // The bucket counts only cells painted since the opening.
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{event("Copy The Mosaic : Model Percentage Completion", "Dots 0")}));

    // Completing it through the restored cells clears the saved drawing.
    s.open(0);
    rules = &s.rules();
    s.pickSwatch(2);
    s.tapCell(2);
    s.pickSwatch(0);
    m = s.mark();
    s.tapCell(12);
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{event("Copy The Mosaic  : Model Completed", "Dots")}));
    EXPECT_EQ(rules->colorDoneCounter(), 0);
    EXPECT_EQ(s.savedText(), savedLayout("Dots", "0xFF0000", std::string(120, ',')));
    s.pass(3500);
    ASSERT_TRUE(s.visible("overlay"));

    // Replay opens it empty.
    m = s.mark();
    ASSERT_TRUE(s.tap("replayBtn"));
    s.pass(2000);
    s.waitForBoard();
    ASSERT_TRUE(s.activity()->painting());
    EXPECT_EQ(s.rules().colorDoneCounter(), 0);
    EXPECT_TRUE(s.rules().isPending(0));
    EXPECT_FALSE(s.visible("overlay"));
    EXPECT_TRUE(s.visible("btnBack"));
    EXPECT_EQ(s.linesSince(m, "analytics"),
              (Strings{event("Copy The Mosaic : Model Replayed", "Dots"), event("Copy The Mosaic : Model Opened", "Dots")}));
}

TEST(CopyTheMosaicTest, OverlayBackKeepsTheFinishedDrawingCleared) {
    MosaicSession s(modelFile({kDots}));
    s.enter();
    s.open(0);
    s.pickSwatch(0);
    for (int k : {0, 1, 12}) s.tapCell(k);
    s.pickSwatch(2);
    s.tapCell(2);
    s.pass(3500);
    ASSERT_TRUE(s.visible("overlay"));
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tap("backBtn"));
    s.pass(2000);
    EXPECT_EQ(s.savedText(), savedLayout("Dots", "0xFF0000", std::string(120, ',')));
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{event("Copy The Mosaic : Model Percentage Completion", "Dots 100")}));
}

TEST(CopyTheMosaicTest, ResetMakesANewCoverAndRestartsTheModelEmpty) {
    MosaicSession s(modelFile({kDots}));
    s.enter();
    s.open(0);
    s.pickSwatch(0);
    s.tapCell(0);
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tap("btnReset"));
    ASSERT_TRUE(s.visible("resetCover"));
    s.tap("no");
    EXPECT_EQ(s.count("resetCover"), 0);
    EXPECT_EQ(s.rules().look(0), CellLook::Correct);  // nothing else changed
    s.tap("btnReset");  // a new cover
    ASSERT_TRUE(s.visible("resetCover"));
    EXPECT_EQ(s.count("resetCover"), 1);
    s.tap("yes");
    EXPECT_EQ(s.savedText(), savedLayout("Dots", "0xFF0000", std::string(120, ',')));
    s.pass(60);
    s.waitForBoard();
    ASSERT_TRUE(s.activity()->painting());
    EXPECT_EQ(s.rules().look(0), CellLook::Blank);
    EXPECT_EQ(s.rules().count(), 0);
    EXPECT_FALSE(s.visible("resetCover"));
    EXPECT_TRUE(s.linesSince(m, "analytics").empty());  // a reset reports nothing
}

// The app sent away between "yes" and the reset's reopening keeps nothing of the board still
// shown: the reset stands (found by the monkey soak: the cleared drawing came back).
TEST(CopyTheMosaicTest, GoingAwayRightAfterAResetKeepsTheResetDrawing) {
    MosaicSession s(modelFile({kDots}));
    s.enter();
    s.open(0);
    s.pickSwatch(0);
    s.tapCell(0);
    ASSERT_TRUE(s.tap("btnReset"));
    ASSERT_TRUE(s.tap("yes"));
    s.backend().deactivate();
    s.backend().activate();
    EXPECT_EQ(s.savedText(), savedLayout("Dots", "0xFF0000", std::string(120, ',')));
    s.pass(60);
    s.waitForBoard();
    ASSERT_TRUE(s.activity()->painting());
    EXPECT_EQ(s.rules().count(), 0);
    EXPECT_FALSE(s.rules().isRestored(0));
}

// The reset's reopening comes a few frames after "yes"; a solve begun in between paints on
// through the rebuilt board (and once found the old board's view freed under it).
TEST(CopyTheMosaicTest, SolveRightAfterAResetPaintsTheRebuiltBoard) {
    MosaicSession s(modelFile({kDots}));
    s.enter();
    s.open(0);
    ASSERT_TRUE(s.tap("btnReset"));
    ASSERT_TRUE(s.tap("yes"));
    const ScriptHandler* solve = s.platform().scriptCommands().find("solve");
    ASSERT_NE(solve, nullptr);
    EXPECT_FALSE((*solve)({}, s.backend()).failed());
    EXPECT_FALSE(s.activity()->painting());
    EXPECT_EQ(s.activity()->frame().state(), ActivityFrame::State::Completed);
}

TEST(CopyTheMosaicTest, AnUnreadableSavedFileIsLoggedOpenedEmptyAndKeptAside) {
    MosaicSession s(modelFile({kDots}));
    std::filesystem::create_directories(s.savedFile().parent_path());
    std::ofstream(s.savedFile()) << "<placement><model>0xFF0000,";
    log::CaptureForTest capture;
    s.enter();
    s.open(0);
    ASSERT_TRUE(s.activity()->painting());
    EXPECT_TRUE(capture.contains("is not readable XML"));
    EXPECT_TRUE(s.rules().isPending(0));
    s.pickSwatch(0);
    s.tapCell(0);
    s.tap("btnBack");
    EXPECT_EQ(s.savedText(), savedLayout("Dots", "0xFF0000", values({{0, "0xFF0000"}})));
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(s.savedFile().parent_path())) {
        if (e.path().filename().string().rfind("CopyTheMosaic_SaveState.xml.unreadable-", 0) != 0) continue;
        ++aside;
        std::ifstream in(e.path());
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, "<placement><model>0xFF0000,");
    }
    EXPECT_EQ(aside, 1);
}

// A drawings file the app cannot open is not a fresh one: the ten drawings in it must survive
// the child playing on (they were once all replaced by the first save).
TEST(CopyTheMosaicTest, ASavedFileThatCannotBeReadIsNeverWrittenOverAndTheVisitGoesOnInMemory) {
    namespace fs = std::filesystem;
    MosaicSession s(modelFile({kDots}));
    const std::string drawings = savedLayout("Dots", "0xFF0000", values({{0, "0xFF0000"}, {1, "16711680"}}));
    fs::create_directories(s.savedFile().parent_path());
    std::ofstream(s.savedFile()) << drawings;
    fs::permissions(s.savedFile(), fs::perms::none);
    ASSERT_TRUE(Unprivileged::openToAll(s.root()));
    log::CaptureForTest capture;
    s.enter();
    {
        Unprivileged asUser;  // the opening's read is refused
        s.open(0);
    }
    ASSERT_TRUE(s.activity()->painting());
    EXPECT_TRUE(s.rules().isPending(0)) << "plays from scratch";
    s.pickSwatch(0);
    s.tapCell(0);
    s.tap("btnBack");
    s.pass(2000);
    s.open(0);
    EXPECT_FALSE(s.rules().isPending(0)) << "this run's save comes back from memory";
    EXPECT_TRUE(s.rules().isPending(1));
    EXPECT_EQ(capture.count("cannot be read"), 1);
    fs::permissions(s.savedFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(s.savedText(), drawings);
    for (const auto& e : fs::directory_iterator(s.savedFile().parent_path())) EXPECT_EQ(e.path(), s.savedFile());
}

TEST(CopyTheMosaicTest, BackBeforeTheSavedDrawingsAreReadLeavesNoBoardBehind) {
    MosaicSession s(modelFile({kDots}));
    s.enter();
    s.activity()->frame().tapModel("_0");
    ASSERT_FALSE(s.activity()->painting());  // the read comes back on a later step
    ASSERT_TRUE(s.tap("btnBack"));
    s.pass(100);  // the read has come back; the chooser is not up yet
    EXPECT_FALSE(s.activity()->painting());
    EXPECT_EQ(s.activity()->rules(), nullptr);
    s.pass(2000);
    EXPECT_TRUE(s.visible("allScroll"));
    EXPECT_EQ(s.savedText(), "vesk");  // nothing was drawn, nothing saved
}

// A model of `colours` distinct colours, one cell each.
std::string modelOfColours(const std::string& name, int colours) {
    std::vector<std::pair<int, std::string>> cells;
    for (int i = 0; i < colours; ++i) cells.push_back({i, std::to_string(0x102030 * (i + 1))});
    return modelLine(name, "16777215", cells);
}

TEST(CopyTheMosaicTest, ThePaletteCardHasAsManyRowsAsTheSwatchesFill) {
    struct Case {
        int colours, rows;
    };
    const std::vector<Case> cases = {{3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}};
    std::vector<std::string> models;
    for (const auto& c : cases) models.push_back(modelOfColours("C" + std::to_string(c.colours), c.colours));
    MosaicSession s(modelFile(models));
    s.enter();
    std::optional<double> scale;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        if (k > 0) {
            ASSERT_TRUE(s.tap("btnBack"));
            s.pass(2000);
        }
        s.open(static_cast<int>(k));
        ASSERT_TRUE(s.activity()->painting()) << c.colours;
        Container* panel = s.activity()->view()->panel();
        DisplayObject* shownCard = nullptr;
        for (int r = 1; r <= 3; ++r) {
            DisplayObject* card = panel->getChildByName("card" + std::to_string(r));
            ASSERT_NE(card, nullptr) << r;
            EXPECT_EQ(card->visible(), r == c.rows) << c.colours << " colours, card" << r;
            if (r == c.rows) shownCard = card;
        }
        // Every swatch lies on the card, and the last row is the card's last.
        const Rect card = shownCard->getBounds(nullptr);
        const Rect last = panel->getChildByName("swatch" + std::to_string(c.colours - 1))->getBounds(nullptr);
        for (int i = 0; i < c.colours; ++i) {
            const Rect sw = panel->getChildByName("swatch" + std::to_string(i))->getBounds(nullptr);
            EXPECT_TRUE(card.contains(sw.centre()) && sw.bottom() < card.bottom()) << c.colours << " colours, swatch " << i;
        }
        EXPECT_LT(card.bottom() - last.bottom(), last.height / 2) << c.colours << " colours: an empty row";
        // The swatches keep one size from picture to picture.
        if (!scale) scale = panel->scaleX();
        EXPECT_DOUBLE_EQ(panel->scaleX(), *scale) << c.colours;
    }
}

TEST(CopyTheMosaicTest, NextOpensTheFollowingFreeModelAndSolveFinishesIt) {
    MosaicSession s;  // the shipped models
    s.enter();
    const auto order = s.activity()->frame().objArr();
    s.open(0);
    const std::string first = s.activity()->objectName();
    ASSERT_EQ(first, "Strawberry");
    const ScriptHandler* solve = s.platform().scriptCommands().find("solve");
    ASSERT_NE(solve, nullptr);
    EXPECT_FALSE((*solve)({}, s.backend()).failed());
    EXPECT_FALSE(s.activity()->painting());
    s.pass(3500);
    ASSERT_TRUE(s.visible("overlay"));
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tap("nextBtn"));
    s.pass(2000);
    s.waitForBoard();
    ASSERT_TRUE(s.activity()->painting());
    const std::string next = s.activity()->objectName();
    EXPECT_NE(next, first);
    EXPECT_EQ(s.linesSince(m, "analytics"),
              (Strings{event("Copy The Mosaic : Next Button Pressed on Model", first),
                       event("Copy The Mosaic : Model Opened", next)}));
    // Going home removes the solver with the activity.
    s.tap("btnBack");
    s.pass(2000);
    s.tap("btnHome");
    EXPECT_EQ(s.platform().scriptCommands().find("solve"), nullptr);
}

}  // namespace
}  // namespace pintalo
