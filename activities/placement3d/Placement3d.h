#pragma once
// Block Builder: the child builds an isometric block model layer by layer. The blocks of the
// current layer stand grey and numbered; the palette strip along the bottom holds one button
// per block type of the model, numbered alike. Picking a type and tapping or sweeping over its
// grey blocks colours them; a finished layer brings the next one dropping in block by block.
// After the last layer the model flies to the middle of the screen, the victory plays and the
// overlay comes. The building area pinch-zooms and drags from its ground. Nothing of a
// half-built model is kept.
//
// The activity is made of the shared frame and is the frame's board. It departs from the
// frame in three ways: a loading screen comes up before the model file is read and before
// every model opens, the chooser sheet is a package of its own (Menu) loaded anew each time,
// and the back key leaves a model at once, with no interstitial and no bucket.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/placement3d/BlockPalette.h"
#include "activities/placement3d/BuildingZoom.h"
#include "activities/placement3d/Placement3dProbe.h"
#include "activities/placement3d/PlacementModelFile.h"
#include "frame/ActivityFrame.h"
#include "frame/ActivityServices.h"
#include "frame/FramedActivity.h"
#include "platform/assets/AssetLoader.h"
#include "platform/input/PinchGuard.h"
#include "platform/input/PressReach.h"
#include "platform/scope/Scope.h"
#include "platform/ui/PaletteStrip.h"

namespace pintalo {

class Placement3d : public FramedActivityWithRewards, private FrameBoard {
public:
    explicit Placement3d(const ActivityServices& services);
    ~Placement3d() override;

    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }
    ScriptResult solve(const std::vector<std::string>& args, ScriptHost& host) override;
    const ActivityProbe* probe() const override { return &probe_; }

    // ---- What tests, the solver and the probe read. ----
    struct Block {
        WeakHandle<Clip> clip;
        placement::PlacedBlock placed;
        int number = 0;  // palette number of its type
        bool coloured = false;
    };
    bool modelFileRead() const { return file_.has_value(); }
    const std::string& modelName() const { return modelName_; }
    // The open model's area holds its blocks (false in the chooser and while it opens).
    bool boardBuilt() const { return static_cast<bool>(blocks_); }
    const std::vector<int>& order() const { return levelArr; }
    const std::vector<Block>& currentLayer() const { return blockArr; }
    // The current layer has landed and takes presses (not dropping, not finished).
    bool building() const;
    int layersDone() const { return layerIndex; }
    int layerCount() const;
    int openModelIndex() const { return modelIndex; }
    const std::optional<std::string>& selectedType() const { return holdObj; }
    const placement::BlockPalette& palette() const { return palette_; }
    const PaletteStrip& strip() const { return strip_; }
    PaletteStrip& strip() { return strip_; }
    Clip* buildingArea() const;
    // The tutorial card on screen, if any.
    DisplayObject* tutorialCard() const;
    bool dropPending() const { return dropTimer_.pending(); }
    int tutorialsShown() const { return TutForFirst; }

private:
    // ---- Entering: the model file, then the chooser from its own package. ----
    void prepareChooser(std::function<void()> ready) override;
    void loadXml();
    void processedXML(ReadResult result);
    void showChooserNow();
    void loadMenu();
    void postloader(std::shared_ptr<Package> package);
    void dropMenu(AssetLoader::Keep keep = AssetLoader::Keep::No);
    void failed(const std::string& reason);
    std::optional<std::string> analyticsNameOf(const std::string& chooserName) const override;

    // ---- Opening: select_model behind the loading screen, then setModel. ----
    void beforeOpening(const std::string& chooserName, OpenReason reason, std::function<void()> open) override;
    void openModel(const std::string& chooserName, OpenReason reason) override;
    void setModel();
    void runTutorial();
    void showTutorialCard(int index);
    void layOutPlayView();
    void buildPalette();

    // ---- Layers. ----
    std::vector<placement::PlacedBlock> usableBlocks(int layer) const;
    void passEmptyLayers();
    void createArray(bool hidden);
    void startHold();
    void holdStep();
    void layerCompleted(double dropDelayMs);
    void updateProgress();
    void drop_blocks();
    void animate();
    void highlightPending();
    void removeCovered();

    // ---- Playing. ----
    void onClickOption(std::size_t paletteIndex);
    bool matches(const Block& block) const;
    void colourBlock(std::size_t i);
    // A pinch took a coloured block back: grey again, pressable again.
    void uncolourBlock(std::size_t i);
    // A layer whose last block was coloured, once the gesture is known not to be a pinch.
    void completeLayer(double dropDelayMs);
    void fn_addColour(std::size_t i, const Event& e);
    void fn_move(const Event& e);
    void fn_up(const Event& e);
    void endSwipe();
    void beginPan(const Event& e);

    // ---- Victory. ----
    void zoomOut();
    void showOverlay();

    // ---- Replay, Next, leaving. ----
    void fn_bt_replay();
    void bt_next_delay();
    void clearBoard() override;
    void stopBoardInput() override;
    void saveProgress() override {}
    BucketInput bucketCounters() const override;
    std::string modelAnalyticsName() const override { return modelName_; }
    void tearDown() override;

    Clip* clip() const;
    DisplayObject* playPart(const char* name) const;
    Container* blocksLayer() const;

    ActivityServices services_;
    ActivityFrame frame_;
    placement::Placement3dProbe probe_{*this};
    std::optional<placement::PlacementModelFile> file_;
    PaletteStrip strip_;
    placement::BlockPalette palette_;
    placement::BuildingZoom zoom_;
    PinchGuard guard_{services_.input(), frame_.scope()};  // a pinch colours no block

    // The chooser package while the chooser is up.
    std::shared_ptr<Package> menu_;
    ScopeHandle menuLoad_;
    // The opening that waits behind the loading screen.
    std::function<void()> pendingOpen_;

    // The activity's state under the names its description gives it (without the trailing
    // underscore of the members it does not name).
    std::vector<int> levelArr;
    int modelIndex = -1;
    std::string modelName_;
    int layerIndex = 0;
    int gx = 0, gy = 0;
    std::vector<std::string> allBtArr;
    std::vector<Block> blockArr;
    std::vector<bool> ignoreArr;
    int count = 0;
    int dropCount = 0;
    std::optional<std::string> holdObj;
    double scalex = 1;
    int TutForFirst = 0;
    int tutorialStep_ = -1;
    bool finished_ = false;

    WeakHandle<Container> blocks_;
    std::optional<int> swipePointer_;
    std::vector<ScopeHandle> presses_;  // per block of the current layer
    std::unique_ptr<PressReach> reach_;  // a press on the ground near a block of the picked type
    ScopeHandle swipeMove_, swipeUp_, swipeCancel_;
    ScopeHandle panMove_, panUp_;
    ScopeHandle dropTimer_;
    ScopeHandle holdTick_;
};

}  // namespace pintalo
