// Block Builder played on the real shell: colouring by tap and by swipe, the name match, the
// pauses before a drop, the drop's sounds, the drawing order, the shares reported on leaving,
// the back key, the locks of the chooser, zoom limits, and the mended failures.

#include <gtest/gtest.h>

#include <algorithm>

#include "activities/placement3d/IsoLayout.h"
#include "activities/placement3d/Placement3dSettings.h"
#include "platform/log/Log.h"
#include "PlacementSession.h"

namespace pintalo {
namespace {

using testing::layersXml;
using testing::PlacementSession;
using Strings = std::vector<std::string>;

// The session's log lines are tab-separated and the tests compare them whole, so name and action
// must match to the letter, including the space and range a share ends with.
std::string event(const std::string& name, const std::string& action) { return "analytics\t" + name + "\t" + action; }

// Model 0: one layer of three stones. Model 1: five layers of one sand block each. Model 2:
// two layers, two types. Model 3: stone, then a layer of a type with no symbol, then stone.
// Model 4: no layers at all. Model 5: a stone and a ghost in one layer.
std::string modelFile() {
    // A model's place in this list is the number given to open(), so inserting one in the middle
    // shifts the tests that follow it. layersXml() sets each origin to (0, -1500).
    return layersXml({
        {"Row", {"stone 0,0,0; stone 1,0,0; stone 2,0,0"}},
        {"Tower", {"sand 0,0,0", "sand 0,0,1", "sand 0,0,2", "sand 0,0,3", "sand 0,0,4"}},
        {"Duo", {"grass 0,0,0; water 1,0,0; grass 2,0,0; water 0,1,0", "roof 0,0,1; roof 1,0,1; roof 2,0,1"}},
        {"Gap", {"stone 0,0,0", "ghost 0,0,1", "stone 0,0,2"}},
        {"Nothing", {}},
        {"Haunted", {"ghost 0,0,0; stone 1,0,0"}},
    });
}

// The current layer's blocks of a type, in drawing order.
std::vector<std::size_t> blocksOf(PlacementSession& s, const std::string& type) {
    // The indexes point into currentLayer() and hold just until the next layer replaces it. Types
    // are compared whole here, unlike the activity's own match by name.
    std::vector<std::size_t> out;
    const auto& layer = s.activity()->currentLayer();
    for (std::size_t i = 0; i < layer.size(); ++i)
        if (layer[i].placed.type == type) out.push_back(i);
    return out;
}

bool lockShown(PlacementSession& s, int k) {
    // Tiles are named "_" plus a number from 0. A missing tile, or one without a rewardBtn child,
    // counts as not locked.
    auto* tile = s.find("_" + std::to_string(k));
    auto* lock = tile && tile->asContainer() ? tile->asContainer()->getChildByName("rewardBtn") : nullptr;
    return lock && lock->visible();
}

int soundsOf(const Strings& lines, const std::string& file) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), "sound\tplay\t" + file));
}

TEST(Placement3dTest, NothingIsColouredWhileNoTypeIsPicked) {
    PlacementSession s({.modelFile = modelFile()});
    s.enter();
    s.open(0);
    ASSERT_TRUE(s.activity()->building());
    s.tapBlock(0);
    s.swipe(1, {0, 1, 2});
    EXPECT_EQ(s.coloured(), 0);
    // View 2 is a waiting block whose type is not picked, 3 one whose type is picked, and 1 a
    // coloured one.
    for (const auto& b : s.activity()->currentLayer()) EXPECT_EQ(b.clip->currentView(), 2);
    // With the type picked, the waiting blocks show it and a tap colours one.
    s.pick(0);
    EXPECT_EQ(s.activity()->selectedType(), "_stone");
    for (const auto& b : s.activity()->currentLayer()) EXPECT_EQ(b.clip->currentView(), 3);
    s.tapBlock(1);
    EXPECT_EQ(s.coloured(), 1);
    EXPECT_EQ(s.activity()->currentLayer()[1].clip->currentView(), 1);
}

TEST(Placement3dTest, ATypeWhoseNameStartsAnotherColoursBoth) {
    // The extra symbol makes "stonewall" drawable; a type without a symbol would be left out of
    // both layer and palette. The palette follows first appearance, so stone is button 0 and
    // stonewall button 1.
    PlacementSession s({.modelFile = layersXml({{"Wall", {"stone 0,0,0; stonewall 1,0,0; stonewall 2,0,0"}}}),
                        .extraType = std::make_pair(std::string("stone"), std::string("stonewall"))});
    s.enter();
    s.open(0);
    ASSERT_EQ(s.activity()->palette().size(), 2u);
    // "block_stonewall" contains "_stone": picking stone lights and colours every block.
    s.pick(1);
    // The match runs one way: "block_stone" does not contain "_stonewall", so the stone block
    // keeps its waiting view.
    EXPECT_EQ(s.activity()->currentLayer()[blocksOf(s, "stone")[0]].clip->currentView(), 2);
    s.pick(0);
    for (const auto& b : s.activity()->currentLayer()) EXPECT_EQ(b.clip->currentView(), 3);
    // Farther blocks come first in the layer, so index 0 is the stonewall at 2,0,0 and index 2 the
    // stone at 0,0,0. The swipe thus starts on a block of the longer name while stone is picked.
    s.swipe(0, {1, 2});
    EXPECT_EQ(s.coloured(), 3);
    EXPECT_EQ(s.activity()->layersDone(), 1);
}

TEST(Placement3dTest, ADropWaitsASecondAfterATapAndAFifthAfterASwipe) {
    for (bool bySwipe : {false, true}) {
        PlacementSession s({.modelFile = modelFile()});
        s.enter();
        s.open(2);
        // The first layer of model 2 holds just grass and water, the first two palette types, so
        // two rounds finish it. The third button, roof, belongs to the next layer.
        for (std::size_t k = 0; k < 2; ++k) {
            s.pick(k);
            const auto mine = blocksOf(s, s.activity()->palette().type(k));
            if (bySwipe) s.swipe(mine[0], mine);
            else
                for (std::size_t i : mine) s.tapBlock(i);
        }
        // A layer counts as done when its last block is coloured, before the pause and the drop.
        ASSERT_EQ(s.activity()->layersDone(), 1) << bySwipe;
        const double wait = bySwipe ? placement::kDropAfterSwipeMs : placement::kDropAfterTapMs;
        // The checks stand 50 ms before and 50 ms after the due time, which leaves room for the
        // frame that tapAt() and swipe() run after the release.
        s.pass(wait - 50);
        EXPECT_EQ(s.activity()->currentLayer().size(), 4u) << "the finished layer is still the current one";
        s.pass(100);
        EXPECT_EQ(s.activity()->currentLayer().size(), 3u) << "the next layer is made, hidden, to drop";
        EXPECT_FALSE(s.activity()->currentLayer()[0].clip->visible());
    }
}

TEST(Placement3dTest, EveryDropStepSoundsAndOnceMoreAfterTheLastBlock) {
    PlacementSession s({.modelFile = modelFile()});
    s.enter();
    s.open(2);
    // colourLayer() stops as soon as building() turns false, which is before it reaches the roof
    // button, so water is still picked when the next layer lands.
    s.colourLayer();
    // Marked after the colouring, so that the count holds just the sounds of the drop.
    const auto m = s.mark();
    s.waitForLayer();
    const Strings lines = s.linesSince(m, "sound");
    EXPECT_EQ(soundsOf(lines, "Sounds/type1.mp3"), 4) << "three blocks, and once more after the last";
    // The highlighting is refreshed for the type still picked (water: none of the roof).
    for (const auto& b : s.activity()->currentLayer()) EXPECT_EQ(b.clip->currentView(), 2);
    EXPECT_TRUE(s.activity()->building());
}

TEST(Placement3dTest, BlocksOfALayerAreAddedInTheirDrawingOrder) {
    // Written near to far and low to high; drawn far to near, the upper one last.
    PlacementSession s({.modelFile = layersXml({{"Steps", {"stone 0,0,0; stone 1,0,0; stone 0,0,1; stone 1,1,0"}}})});
    s.enter();
    s.open(0);
    const auto& layer = s.activity()->currentLayer();
    ASSERT_EQ(layer.size(), 4u);
    std::string order;
    for (const auto& b : layer) order += std::to_string(b.placed.a) + std::to_string(b.placed.b) + std::to_string(b.placed.c) + " ";
    // The order matters on screen: 1,1,0 and 0,0,1 project to the same point, (0, -1600) with this
    // origin, so whichever is added later covers the other.
    EXPECT_EQ(order, "110 100 000 001 ");
    Container* area = layer[0].clip->parent();
    for (std::size_t i = 0; i + 1 < layer.size(); ++i)
        EXPECT_LT(area->getChildIndex(*layer[i].clip), area->getChildIndex(*layer[i + 1].clip));
    // Placed by the projection about the model's origin (0, -1500).
    const Point p = placement::project(layer[1].placed, 0, -1500);
    // layer[1] is the block at 1,0,0, which lands at (86.65, -1550): one step along a moves it
    // 86.65 right and 50 up from the origin.
    EXPECT_NEAR(layer[1].clip->x(), p.x, 1e-9);
    EXPECT_NEAR(layer[1].clip->y(), p.y, 1e-9);
}

TEST(Placement3dTest, LeavingReportsTheShareOfLayersDone) {
    PlacementSession s({.modelFile = modelFile()});
    s.enter();
    s.open(1);
    s.colourLayer();
    s.waitForLayer();
    // The second layer is coloured but its successor has not dropped; it counts towards the share
    // all the same.
    s.colourLayer();
    ASSERT_EQ(s.activity()->layersDone(), 2);
    auto m = s.mark();
    s.tapAt({30, 40});  // the back button, top left
    // 2 of 5 layers make 40 percent, which belongs to the range it closes, 31 - 40, and not to the
    // next one.
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{event("Model Percentage Completion", "Tower 31 - 40")}));
    EXPECT_EQ(s.clip()->currentView(), 1) << "the chooser view comes at once";
    s.pass(1500);
    EXPECT_TRUE(s.activity()->frame().chooserSheet());

    // Every layer done, back before the victory shows: " 100".
    s.open(0);
    s.colourLayer();
    ASSERT_EQ(s.activity()->layersDone(), 1);
    s.pass(500);
    m = s.mark();
    s.tapAt({30, 40});
    // A finished model reports the bare number 100 instead of a range of ten.
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{event("Model Percentage Completion", "Row 100")}));
}

TEST(Placement3dTest, TheBackKeyLeavesAtOnceWithNoAdvertAndNoShare) {
    PlacementSession s({.modelFile = modelFile()});
    s.enter();
    s.open(1);
    // Finishing one of the five layers puts a drop on its way, so the key has something to cancel.
    s.colourLayer();
    const auto m = s.mark();
    s.activity()->bt_back();
    EXPECT_EQ(s.clip()->currentView(), 1);
    EXPECT_FALSE(s.activity()->frame().loadingScreenUp());
    EXPECT_FALSE(s.activity()->dropPending()) << "the drop on its way is cancelled";
    // At most 30 frames are allowed here, where the on-screen back button is given 1500 ms.
    for (int i = 0; i < 30 && !s.activity()->frame().chooserSheet(); ++i) s.backend().frame();
    EXPECT_TRUE(s.activity()->frame().chooserSheet()) << "the chooser is back without a wait";
    EXPECT_TRUE(s.linesSince(m, "analytics").empty());
    for (const auto& l : s.linesSince(m, "ads")) EXPECT_EQ(l.find("interstitial"), std::string::npos) << l;
}

TEST(Placement3dTest, TilesFrom88OnAreLockedUnlessTheFileHasNoMore) {
    {
        PlacementSession s;
        s.enter();
        ASSERT_TRUE(s.activity()->modelFileRead());
        EXPECT_GT(s.activity()->order().size(), 88u);
        // Numbers start at 0, so _87 is the 88th tile and the last one without a lock.
        for (int k : {0, 50, 87}) EXPECT_FALSE(lockShown(s, k)) << k;
        for (int k : {88, 100}) EXPECT_TRUE(lockShown(s, k)) << k;
        auto stored = s.platform().stores().open("IsometricSound").get("Isometric");
        ASSERT_TRUE(stored.has_value()) << "an empty list is stored when there is none";
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> models;
    // Exactly 88 models end at tile _87, so no tile reaches the first locked number.
    for (int k = 0; k < 88; ++k) models.push_back({"m" + std::to_string(k), {"stone 0,0,0"}});
    PlacementSession s({.modelFile = layersXml(models)});
    s.enter();
    ASSERT_EQ(s.activity()->order().size(), 88u);
    for (int k = 0; k < 88; ++k) EXPECT_FALSE(s.activity()->frame().isLocked("_" + std::to_string(k))) << k;
    EXPECT_FALSE(lockShown(s, 87));
}

TEST(Placement3dTest, ZoomStaysBetweenFourFifthsOfItsFirstScaleAndOneAndAHalf) {
    PlacementSession s({.modelFile = modelFile()});
    s.enter();
    s.open(0);
    Clip* box = s.activity()->buildingArea();
    const double first = box->scaleX();
    // Two fingers start 60 either side of the stage's centre and move in ten steps, a frame after
    // each. Factor 0.3 ends them 18 from the centre and factor 4 ends them 240 away, still inside
    // the width of 540.
    auto pinch = [&](double factor) {
        const Point c{270, 480};
        s.backend().press(1, {c.x - 60, c.y});
        s.backend().press(2, {c.x + 60, c.y});
        for (int i = 1; i <= 10; ++i) {
            const double r = 60 * (1 + (factor - 1) * i / 10.0);
            s.backend().move(1, {c.x - r, c.y});
            s.backend().move(2, {c.x + r, c.y});
            s.backend().frame();
        }
        s.backend().release(1, {c.x - 60 * factor, c.y});
        s.backend().release(2, {c.x + 60 * factor, c.y});
        s.backend().frame();
    };
    pinch(0.3);
    // The lower limit is a share of the scale the model was set up with, while the upper one below
    // is an absolute scale.
    EXPECT_NEAR(box->scaleX(), placement::kMinZoomOfSetUp * first, 1e-9);
    pinch(4);
    pinch(4);
    EXPECT_NEAR(box->scaleX(), placement::kMaxZoom, 1e-9);
    // The area's reference point stays inside its drag rectangle.
    const double w = box->width(), h = box->height(), W = PlacementSession::kWidth, H = PlacementSession::kHeight;
    // The ends of the range swap with the size of the area, hence min and max: a width of 1000
    // allows x from 40 to 500, a width of 300 from 150 to 390. Vertically the range runs between
    // the stage's height and the area's.
    EXPECT_GE(box->x(), std::min(W - w / 2, w / 2) - 1e-6);
    EXPECT_LE(box->x(), std::max(W - w / 2, w / 2) + 1e-6);
    EXPECT_GE(box->y(), std::min(H, h) - 1e-6);
    EXPECT_LE(box->y(), std::max(H, h) + 1e-6);
}

TEST(Placement3dTest, AModelFileOrChooserThatCannotBeLoadedLeavesTheHomeButton) {
    for (bool menuMissing : {false, true}) {
        log::CaptureForTest capture;
        PlacementSession s({.noModelFile = !menuMissing, .noMenu = menuMissing});
        // enter() is not used because it waits for the chooser, which does not come up here.
        s.doc().host().loadAndCall("Placement3d");
        s.pass(2500);
        EXPECT_TRUE(capture.contains("onError : ")) << menuMissing;
        EXPECT_FALSE(s.activity()->frame().loadingScreenUp()) << "no loading screen stays up";
        EXPECT_TRUE(s.visible("btnHome"));
        s.tapAt(s.find("btnHome")->localToGlobal({0, 0}));
        EXPECT_EQ(s.activity(), nullptr) << "home is one tap away";
    }
}

TEST(Placement3dTest, BlocksWithoutASymbolAreLeftOutAndTheirEmptyLayerPassedOver) {
    log::CaptureForTest capture;
    PlacementSession s({.modelFile = modelFile()});
    s.enter();
    s.open(5);
    EXPECT_EQ(s.activity()->currentLayer().size(), 1u) << "the ghost is not made and not counted";
    EXPECT_TRUE(capture.contains("no block is drawn for 'ghost'"));
    EXPECT_EQ(s.activity()->palette().size(), 1u);
    s.colourLayer();
    EXPECT_EQ(s.activity()->layersDone(), 1);
    // The model is left through the back button, and the wait brings the chooser back before the
    // next model is opened.
    s.tapAt({30, 40});
    s.pass(1500);

    // Stone, a layer of ghosts only, stone: the empty layer counts as done and the model ends.
    s.open(3);
    s.colourLayer();
    // One colouring gives two layers done: the stone layer and, at the same moment, the ghost
    // layer behind it.
    EXPECT_EQ(s.activity()->layersDone(), 2);
    s.waitForLayer();
    // Height 2 shows that the third layer dropped in directly after the first.
    EXPECT_EQ(s.activity()->currentLayer()[0].placed.c, 2);
    s.colourLayer();
    EXPECT_EQ(s.activity()->layersDone(), 3);
    const auto m = s.mark();
    // Victory delay, flight and overlay delay run one after another, so their sum plus 200 ms
    // reaches the overlay.
    s.pass(placement::kVictoryDelayMs + placement::kFlightMs + placement::kOverlayDelayMs + 200);
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{event("Model Completed", "Gap")}));
    EXPECT_TRUE(s.visible("overlay"));
}

TEST(Placement3dTest, AModelWithNothingToBuildShowsAnEmptyAreaToLeave) {
    PlacementSession s({.modelFile = modelFile()});
    s.enter();
    // open() polls building(), which this test does not rely on for a model without layers; it
    // taps the tile and waits a fixed time instead.
    s.activity()->frame().tapModel("_4");
    s.pass(1500);
    EXPECT_EQ(s.clip()->currentView(), 2);
    EXPECT_TRUE(s.activity()->currentLayer().empty());
    EXPECT_FALSE(s.activity()->frame().loadingScreenUp());
    const auto m = s.mark();
    s.tapAt({30, 40});
    // With no layers there is nothing to take a share of, and the report is a plain 0 without a
    // range.
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{event("Model Percentage Completion", "Nothing 0")}));
}

TEST(Placement3dTest, ReplayReportsInItsContinuationAndBuildsTheModelAgain) {
    PlacementSession s({.modelFile = modelFile()});
    s.enter();
    s.open(0);
    s.colourLayer();
    s.pass(placement::kVictoryDelayMs + placement::kFlightMs + placement::kOverlayDelayMs + 200);
    ASSERT_TRUE(s.visible("overlay"));
    const auto m = s.mark();
    ASSERT_TRUE(s.visible("replayBtn"));
    Rect r = s.find("replayBtn")->getBounds(nullptr);
    s.tapAt(r.centre());
    EXPECT_TRUE(s.linesSince(m, "analytics").empty()) << "nothing at the tap";
    // The reports come with the rebuilding, some frames after the tap, so the test runs until the
    // model can be built again, for at most 300 frames.
    for (int i = 0; i < 300 && !s.activity()->building(); ++i) s.backend().frame();
    // The lists are compared in order: the replay is reported before the opening it leads to.
    EXPECT_EQ(s.linesSince(m, "analytics"), (Strings{event("Model Replayed", "Row"), event("Model Opened", "Row")}));
    EXPECT_EQ(s.coloured(), 0);
    EXPECT_EQ(s.activity()->layersDone(), 0);
}

}  // namespace
}  // namespace pintalo
