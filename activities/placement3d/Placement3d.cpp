/*
 * Runs a building game in which numbered blocks are coloured layer by layer. The model file is
 * read once, then the chooser is shown; opening a model lays out the view, builds the palette and
 * creates the first layer. Presses and swipes colour the blocks that match the selection, and a
 * full layer leads to the next drop or, after the last, to the victory flight. blockArr, ignoreArr
 * and presses_ share one index per block, while count and dropCount tell how far the layer is
 * coloured and dropped. clearBoard resets all this before another model opens.
 */
#include "activities/placement3d/Placement3d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "activities/placement3d/IsoLayout.h"
#include "activities/placement3d/Placement3dSettings.h"
#include "activities/placement3d/Placement3dSolver.h"
#include "frame/ChooserLocks.h"
#include "frame/ChooserNames.h"
#include "frame/StageItems.h"
#include "platform/assets/Package.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

using namespace placement;

namespace {

constexpr const char* kTutorialCards[] = {"coloringTut", "zoomingTut", "movingTut"};

// Width from nothing: a part drawn `drawnWidth` wide is scaled to `width`.
void setWidthFromZero(DisplayObject& item, double width) {
    // Measured in the item's own coordinates, the width does not depend on its present scale, so a
    // bar once scaled to 0 can grow again. Drawn 200 wide and wanted 300 wide, it gets scale 1.5.
    const double drawn = item.getBounds(&item).width;
    if (drawn > 0) item.setScaleX(width / drawn);
}

}  // namespace

// zoom_ takes its screen from frame_, so frame_ has to be constructed before it.
Placement3d::Placement3d(const ActivityServices& services)
    : services_(services),
      frame_(services, placement::settings(), *this),
      strip_(services.input(), services.scheduler()),
      zoom_(services.input(), frame_.screen()) {
    services_.input().setTouchMode(TouchMode::TouchPoint);
    frame_.addStep("loadXml", [this] { loadXml(); });
    frame_.addStep("setModel", [this] {
        // The callback is moved out and the member emptied before the call, so that it runs once
        // and a new opening requested from inside it is not wiped afterwards.
        auto open = std::move(pendingOpen_);
        pendingOpen_ = {};
        if (open) open();
    });
    frame_.addStep("loadMenu", [this] { loadMenu(); });
    frame_.addStep("fn_bt_replay", [this] { fn_bt_replay(); });
    frame_.addStep("bt_next_delay", [this] { bt_next_delay(); });
    zoom_.onPinchBegin = [this] { endSwipe(); };
}

Placement3d::~Placement3d() { clearBoard(); }

ScriptResult Placement3d::solve(const std::vector<std::string>& args, ScriptHost& host) {
    return solvePlacement(*this, host, args);
}

Clip* Placement3d::clip() const { return frame_._mainMc(); }

DisplayObject* Placement3d::playPart(const char* name) const {
    Clip* c = clip();
    return c ? c->getChildByName(name) : nullptr;
}

Clip* Placement3d::buildingArea() const { return dynamic_cast<Clip*>(playPart("box")); }

Container* Placement3d::blocksLayer() const { return blocks_.get(); }

int Placement3d::layerCount() const {
    const BlockModel* m = file_ ? file_->model(modelIndex) : nullptr;
    return m ? static_cast<int>(m->layers.size()) : 0;
}

bool Placement3d::building() const {
    // False during a drop: for 5 blocks dropCount climbs from -1 and equals 5 only when the last
    // one has been released. Also false once all blocks are coloured, so input in the pause before
    // the next layer is ignored.
    return !finished_ && !blockArr.empty() && dropCount == static_cast<int>(blockArr.size()) &&
           count < static_cast<int>(blockArr.size()) && blocks_;
}

DisplayObject* Placement3d::tutorialCard() const {
    if (tutorialStep_ < 0 || tutorialStep_ > 2) return nullptr;
    DisplayObject* card = playPart(kTutorialCards[tutorialStep_]);
    return card && card->visible() ? card : nullptr;
}

// ---------------------------------------------------------------- entering

// The loading screen comes up first; once it shows, the model file is read.
void Placement3d::prepareChooser(std::function<void()>) { frame_.addLoadingScreen("loadXml"); }

void Placement3d::loadXml() {
    frame_.scope().read(services_.files(), Root::Install, PlacementModelFile::kPath,
                        [this](ReadResult r) { processedXML(std::move(r)); });
}

void Placement3d::processedXML(ReadResult result) {
    if (!result.ok) return failed(PlacementModelFile::kPath + std::string(": ") + result.error);
    PlacementModelFile parsed = PlacementModelFile::parse(result.text());
    if (!parsed.ok()) return failed(PlacementModelFile::kPath + std::string(": ") + parsed.error());
    file_ = std::move(parsed);
    // levelArr becomes a shuffled permutation of the model indices. With three models the chooser
    // order may be "_2", "_0", "_1"; the number in the name stays the index into the file.
    levelArr.resize(file_->models().size());
    std::iota(levelArr.begin(), levelArr.end(), 0);
    frame_.ShuffleArray(levelArr);
    std::vector<std::string> order;
    for (int n : levelArr) order.push_back("_" + std::to_string(n));
    frame_.setChooserOrder(std::move(order));
    frame_.scrollChooserToTop();
    frame_.startMusicNow();
    showChooserNow();
}

// A load that failed leaves the child on the chooser view with the home button, not under a
// loading screen that never goes.
void Placement3d::failed(const std::string& reason) {
    log::debug("onError : " + reason);
    frame_.removeLoadingScreen();
    if (DisplayObject* home = frame_._bt()) {
        home->setVisible(true);
        // Moved to the end of its parent's children, the home button is drawn over its siblings.
        if (Container* parent = home->parent()) parent->setChildIndex(*home, parent->numChildren() - 1);
    }
}

// bt_back without a tap: the chooser at once, no handshake, no bucket.
void Placement3d::showChooserNow() {
    clearBoard();
    if (Clip* c = clip()) c->gotoAndStop(1);
    loadMenu();
}

void Placement3d::loadMenu() {
    // A read still under way is cancelled first, so that two loads cannot both arrive in
    // postloader.
    menuLoad_.cancel();
    dropMenu();
    menuLoad_ = frame_.scope().read(services_.assets(), kMenuPackage,
                                    [this](std::shared_ptr<Package> p) { postloader(std::move(p)); });
}

void Placement3d::postloader(std::shared_ptr<Package> package) {
    if (!package) return failed(std::string(kMenuPackage) + " could not be loaded");
    frame_.removeLoadingScreen();
    menu_ = std::move(package);
    auto root = menu_->createRoot();
    // The reference outlives the move below, because the stage then owns the object. It is needed
    // until the holder is removed at the end.
    Container& holder = *root;
    services_.stage().addChild(std::move(root));
    frame_.setChooserSheetHolder(&holder);
    frame_.selectionScreen();
    // The sheet now lives in the chooser's scroll view; the package's empty root goes.
    frame_.setChooserSheetHolder(nullptr);
    removeFromParent(&holder);
}

void Placement3d::dropMenu(AssetLoader::Keep keep) {
    if (!menu_) return;
    // unload needs the package itself, so the pointer is let go only afterwards.
    services_.assets().unload(*menu_, keep);
    menu_.reset();
}

std::optional<std::string> Placement3d::analyticsNameOf(const std::string& chooserName) const {
    const BlockModel* m = file_ ? file_->model(indexOfName(chooserName)) : nullptr;
    if (!m) return std::nullopt;
    return m->name;
}

// ---------------------------------------------------------------- opening

// select_model: the tap's report, then the loading screen; setModel runs once it shows.
void Placement3d::beforeOpening(const std::string& chooserName, OpenReason reason, std::function<void()> open) {
    modelIndex = indexOfName(chooserName);
    if (reason == OpenReason::IconTap)
        frame_.report(frame_.names().openedByIconClick, analyticsNameOf(chooserName).value_or(chooserName));
    // The frame's callback is parked here until the loading screen shows. The step named
    // "setModel" then runs it; the method of that name is reached through openModel.
    pendingOpen_ = std::move(open);
    frame_.addLoadingScreen("setModel");
}

void Placement3d::openModel(const std::string& chooserName, OpenReason) {
    // The chooser comes back after the picture: its package is kept, not read again.
    dropMenu(AssetLoader::Keep::ForReload);
    modelIndex = indexOfName(chooserName);
    setModel();
}

void Placement3d::setModel() {
    // The order from here on matters. The tutorial comes before the palette, which hides its strip
    // while a card is up; the layout comes before createArray, which needs the blocks_ container;
    // and allBtArr is filled before passEmptyLayers, which counts blocks of those types alone.
    clearBoard();
    const BlockModel* model = file_ ? file_->model(modelIndex) : nullptr;
    if (!model) log::debug("Placement3d: there is no model " + std::to_string(modelIndex) + "; the area stays empty");
    modelName_ = model ? model->name : std::string();
    holdObj.reset();
    frame_.report(frame_.names().opened, modelName_);
    frame_.showTitleStrip(true);
    if (auto* victory = dynamic_cast<Clip*>(playPart("victoryAnimation"))) victory->gotoAndStop(1);
    runTutorial();
    layOutPlayView();

    layerIndex = 0;
    gx = model ? model->x : 0;
    gy = model ? model->y : 0;
    // Types without a symbol are dropped here, so palette, block numbers and usableBlocks all work
    // from the same list.
    allBtArr = model ? paletteTypes(*model, [this](const std::string& t) { return services_.symbols().has(t); })
                     : std::vector<std::string>{};
    buildPalette();
    // Layers left empty by blocks that cannot be made count as done; a model with nothing to
    // build shows its empty area.
    if (!allBtArr.empty()) passEmptyLayers();
    updateProgress();
    createArray(false);
    // The timer belongs to the opening's scope, as do the listeners and tweens of the board.
    frame_.openingScope().after(kOpenScreenMs, [this] { frame_.removeLoadingScreen(); });
}

void Placement3d::runTutorial() {
    // TutForFirst counts openings, so the cards can come up only at the first one, and only if the
    // frame still asks for a tutorial.
    if (TutForFirst == 0 && frame_.isTutorial()) {
        frame_.setTutorialDone();
        showTutorialCard(0);
    }
    TutForFirst += 1;
}

void Placement3d::showTutorialCard(int index) {
    for (int k = 0; k < 3; ++k)
        if (DisplayObject* card = playPart(kTutorialCards[k])) card->setVisible(false);
    tutorialStep_ = index;
    // Index 3 is the end of the tutorial: no step is live and the strip is shown. A missing card
    // recurses to the next index, so even with no cards at all the chain stops here.
    if (index > 2) {
        tutorialStep_ = -1;
        strip_.setShown(true);
        return;
    }
    auto* card = dynamic_cast<Clip*>(playPart(kTutorialCards[index]));
    if (!card) {
        log::debug(std::string("Placement3d: the play view has no ") + kTutorialCards[index]);
        return showTutorialCard(index + 1);
    }
    frame_.scalingwidth(*card, 1);
    frame_.placing(*card, frame_._width() / 2, frame_._height() / 2);
    card->setVisible(true);
    card->gotoAndPlay(1);
    strip_.setShown(false);
    frame_.openingScope().listen(*card, PointerEvents::Tap, [this, index](Event&) {
        // The listener stays on the card after it has been passed; comparing the step keeps a late
        // tap from moving the tutorial again.
        if (tutorialStep_ == index) showTutorialCard(index + 1);
    });
}

void Placement3d::layOutPlayView() {
    const double W = frame_._width(), H = frame_._height();
    // The progress bar first: a tall model is fitted below it.
    double chromeBottom = 0;
    if (DisplayObject* logo = frame_.titleStrip()) chromeBottom = logo->getBounds(nullptr).bottom();
    if (DisplayObject* bar = playPart("line1")) {
        frame_.scalingwidth(*bar, kProgressBarWidth);
        double top = 0;
        // Measured in the bar's parent this time, because setPosition works there. chromeBottom
        // stays in stage coordinates, to be compared with the screen height.
        if (DisplayObject* logo = frame_.titleStrip()) top = logo->getBounds(bar->parent()).bottom();
        // Half the bar's height is added because its position is treated as its centre.
        bar->setPosition(W / 2, top + kProgressGap * H + bar->height() / 2);
        bar->setVisible(true);
        chromeBottom = std::max(chromeBottom, bar->getBounds(nullptr).bottom());
    }
    if (Clip* box = buildingArea()) {
        box->gotoAndStop(1);
        frame_.scalingwidth(*box, kBoxWidth);
        frame_.placing(*box, W / 2, H);
        box->gotoAndStop(2);
        // On a screen too short for the finished model at that size, the area (and the palette
        // with it, so that the model's foot stays above the strip) is made smaller until the
        // model's top stands below the progress bar: every layer can then be reached.
        const BlockModel* model = file_ ? file_->model(modelIndex) : nullptr;
        const double top = model ? modelTop(*model) : 0;
        const double room = H - chromeBottom - kTopMargin * H;
        // top is negative when the model rises above its foot. With top = -900, scale 1 and room
        // 600, the model needs 900 and the scale becomes 600 / 900 = 0.67; with top = -450 it fits
        // and nothing changes.
        if (top < 0 && box->scaleX() * -top > room && room > 0) box->setScale(room / -top);
        // Taken after the fit, this is the set-up scale: it sizes the panel, is handed to the zoom
        // and is what zoomOut returns to.
        scalex = box->scaleX();
        if (DisplayObject* panel = playPart("panel")) panel->setScale(kPanelOfBox * scalex);
        zoom_.attach(*box, scalex);
        if (DisplayObject* ground = box->getChildByName("bg"))
            frame_.openingScope().listen(*ground, PointerEvents::Press, [this](Event& e) { beginPan(e); });
        auto onGround = [this, ground = box->getChildByName("bg") ? box->getChildByName("bg")->weak()
                                                                   : WeakHandle<DisplayObject>()](const DisplayObject& o) {
            return &o == &services_.stage() || ground.refersTo(&o);
        };
        reach_ = std::make_unique<PressReach>(services_.input(), onGround, [this]() -> std::vector<DisplayObject*> {
            // Offers the uncoloured blocks of the selected type, and nothing while a layer drops
            // or a swipe is live. The list is built at each call, so it follows the current layer
            // and selection.
            std::vector<DisplayObject*> wanted;
            if (!building() || swipePointer_) return wanted;
            for (const Block& b : blockArr)
                if (!b.coloured && matches(b) && b.clip) wanted.push_back(b.clip.get());
            return wanted;
        });
        auto& layer = box->add<Container>();
        layer.setName("blocks");
        // The building area owns the container; the weak handle reads as null once clearBoard has
        // removed it, and building() and createArray check for that.
        blocks_ = layer.weakAs<Container>();
    } else {
        log::debug("Placement3d: the play view has no building area");
    }
}

void Placement3d::buildPalette() {
    auto* panel = playPart("panel");
    Container* row = panel ? panel->asContainer() : nullptr;
    if (!row) {
        log::debug("Placement3d: the play view has no panel");
        return;
    }
    // The result is not needed: without a ring the buttons exist all the same, and taps on them
    // still select.
    palette_.build(services_.symbols(), *row, allBtArr);
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        if (DisplayObject* button = palette_.button(i))
            frame_.openingScope().listen(*button, PointerEvents::Tap, [this, i](Event&) { onClickOption(i); });
    }
    palette_.unselect();
    const double stripHeight = panel->height();
    PaletteStripPlace place;
    // A band along the bottom edge over the full width: its top lies as far above the screen's
    // bottom as the band is high.
    place.window = {0, frame_._height() - kStripTopOfPanel * stripHeight, frame_._width(), kStripTopOfPanel * stripHeight};
    strip_.open(services_.stage(), *panel, place);
    // A tutorial card hid the strip before it was opened, so it has to be hidden again now;
    // showTutorialCard brings it back after the last card.
    if (tutorialStep_ >= 0) strip_.setShown(false);
}

// ---------------------------------------------------------------- layers

std::vector<PlacedBlock> Placement3d::usableBlocks(int layer) const {
    std::vector<PlacedBlock> out;
    const BlockModel* model = file_ ? file_->model(modelIndex) : nullptr;
    // layerIndex equals the number of layers when the model is done; that index gives an empty
    // list here.
    if (!model || layer < 0 || layer >= static_cast<int>(model->layers.size())) return out;
    for (const PlacedBlock& b : model->layers[static_cast<std::size_t>(layer)].blocks) {
        if (std::find(allBtArr.begin(), allBtArr.end(), b.type) != allBtArr.end()) out.push_back(b);
    }
    return out;
}

void Placement3d::passEmptyLayers() {
    // Stops at the first layer with something to build, or at layerCount(), which callers take as
    // finished. If layer 1 of 0 to 2 has no usable block, index 1 moves on to 2.
    const int layers = layerCount();
    while (layerIndex < layers && usableBlocks(layerIndex).empty()) ++layerIndex;
}

// createArray: the current layer's blocks in drawing order, each at its pending view with
// its palette number, placed by the projection, on top of the earlier layers.
void Placement3d::createArray(bool hidden) {
    // Reset before the early return, so that with no layer to build the lists are empty and
    // building() is false.
    blockArr.clear();
    ignoreArr.clear();
    count = 0;
    dropCount = 0;
    Container* area = blocksLayer();
    if (!area || layerIndex >= layerCount()) return;
    // Each layer in a container of its own, on top of the earlier ones: the finished layers
    // stay one unchanged picture while the new one drops in.
    Container& layer = area->add<Container>();
    layer.setName("layer" + std::to_string(layerIndex));
    // layerIndex below layerCount() already implies that the file and the model exist, so the
    // pointer needs no test of its own.
    const BlockModel& model = *file_->model(modelIndex);
    for (const PlacedBlock& b : model.layers[static_cast<std::size_t>(layerIndex)].blocks) {
        if (!services_.symbols().has(b.type))
            log::debug("Placement3d: model '" + model.name + "': no block is drawn for '" + b.type + "'; it is left out");
    }
    std::vector<PlacedBlock> placed = usableBlocks(layerIndex);
    // The sorted order becomes the child order, the index in blockArr and the order in which the
    // blocks drop.
    sortForDrawing(placed);
    for (const PlacedBlock& where : placed) {
        auto made = services_.symbols().create(where.type);
        auto* block = dynamic_cast<Clip*>(made.get());
        // A symbol that is no clip is not entered in blockArr, so it is not waited for when the
        // layer's count is compared with its size.
        if (!block) continue;
        block->setName("block_" + where.type);
        block->setMouseChildren(false);
        block->gotoAndStop(2);
        // The place in allBtArr plus one: with types "a", "b", "c", a block of type "b" shows 2.
        const int number =
            static_cast<int>(std::find(allBtArr.begin(), allBtArr.end(), where.type) - allBtArr.begin()) + 1;
        if (auto* txt = block->childAs<TextField>("txt")) txt->setText(std::to_string(number));
        const Point p = project(where, gx, gy);
        block->setPosition(p.x, p.y);
        block->setVisible(!hidden);
        layer.addChild(std::move(made));
        blockArr.push_back({block->weakAs<Clip>(), where, number, false});
    }
    ignoreArr.assign(blockArr.size(), false);
    // Marks the layer as fully dropped, which suits the first layer, shown at once. drop_blocks
    // overwrites it with -1.
    dropCount = static_cast<int>(blockArr.size());
    if (!hidden) {
        // One listener per block, pushed in blockArr order, so that colourBlock can cancel
        // presses_[i]. A hidden layer gets its listeners in animate, after the drop.
        for (std::size_t i = 0; i < blockArr.size(); ++i) {
            Clip* block = blockArr[i].clip.get();
            presses_.push_back(
                frame_.openingScope().listen(*block, PointerEvents::Press, [this, i](Event& e) { fn_addColour(i, e); }));
        }
    }
}

// The per-frame hold: a coloured block's `block` animation stays on its last view once it
// gets there. The tick runs while some animation still plays.
void Placement3d::startHold() {
    // At most one tick runs, however many blocks are coloured in quick succession.
    if (!holdTick_.pending()) holdTick_ = frame_.openingScope().every([this](double) { holdStep(); });
}

void Placement3d::holdStep() {
    bool playing = false;
    for (const Block& b : blockArr) {
        // A block whose colouring was undone is skipped, so the tick does not touch its animation.
        if (!b.coloured || !b.clip) continue;
        auto* animation = b.clip->childAs<Clip>("block");
        if (!animation) continue;
        if (animation->currentView() >= animation->numViews()) animation->gotoAndStop(animation->numViews());
        else playing = true;
    }
    if (!playing) holdTick_.cancel();
}

void Placement3d::updateProgress() {
    DisplayObject* bar = playPart("line1");
    Container* box = bar ? bar->asContainer() : nullptr;
    DisplayObject* line = box ? box->getChildByName("tweenLine") : nullptr;
    if (!line) return;
    const int layers = layerCount();
    // With 2 of 8 layers done the line gets a quarter of its full width. A model without layers
    // gives 0 instead of a division by zero.
    const double share = layers > 0 ? static_cast<double>(layerIndex) / layers : 0.0;
    setWidthFromZero(*line, kProgressFull * share);
}

void Placement3d::layerCompleted(double dropDelayMs) {
    // layerIndex moves past the finished layer and then past layers with nothing to build, so the
    // progress line may jump by more than one layer.
    layerIndex += 1;
    passEmptyLayers();
    updateProgress();
    if (layerIndex < layerCount()) {
        dropTimer_ = frame_.openingScope().after(dropDelayMs, [this] { drop_blocks(); });
    } else {
        // Set at once, not when the timer fires: in the pause before the flight it already blocks
        // undo, panning and a second completion.
        finished_ = true;
        endSwipe();
        dropTimer_ = frame_.openingScope().after(kVictoryDelayMs, [this] { zoomOut(); });
    }
}

void Placement3d::drop_blocks() {
    // The old layer's listeners go before blockArr is refilled; otherwise their indices would
    // point at blocks of the new layer, and new handles would not start at 0.
    for (auto& h : presses_) h.cancel();
    presses_.clear();
    createArray(true);
    // animate adds one before it uses the value, so the first block to fall is number 0.
    dropCount = -1;
    dropTimer_ = frame_.openingScope().after(kDropStartMs, [this] { animate(); });
}

void Placement3d::animate() {
    // For two blocks this runs three times: dropCount 0 and 1 release a block each, and 2 ends the
    // drop and opens the layer for play.
    dropCount += 1;
    frame_.playEffect(kDropSound);
    if (dropCount < static_cast<int>(blockArr.size())) {
        if (Clip* block = blockArr[static_cast<std::size_t>(dropCount)].clip.get()) {
            block->setVisible(true);
            // The tween starts from kDropFromY and ends at the place that createArray gave the
            // block.
            TweenProps from;
            from.y = kDropFromY;
            frame_.openingScope().tweenFrom(*block, kDropFallMs, from, Ease::BounceOut);
        }
        dropTimer_ = frame_.openingScope().after(kDropStepMs, [this] { animate(); });
        return;
    }
    // A type may have been picked during the drop, when highlightPending returns early; now that
    // dropCount equals the size, the highlight can appear.
    highlightPending();
    for (std::size_t i = 0; i < blockArr.size(); ++i) {
        if (Clip* block = blockArr[i].clip.get())
            presses_.push_back(
                frame_.openingScope().listen(*block, PointerEvents::Press, [this, i](Event& e) { fn_addColour(i, e); }));
    }
    // Done after the fall, so that the earlier blocks stay in view until the new ones stand in
    // front of them.
    removeCovered();
}

void Placement3d::highlightPending() {
    if (dropCount != static_cast<int>(blockArr.size())) return;
    for (const Block& b : blockArr) {
        if (b.coloured || !b.clip) continue;
        // View 3 marks blocks of the selected type and view 2 the other pending ones; coloured
        // blocks stand at view 1 and are passed over.
        b.clip->gotoAndStop(matches(b) ? 3 : 2);
    }
}

// Blocks of earlier layers standing where a new block stands are hidden behind it for good.
void Placement3d::removeCovered() {
    Container* area = blocksLayer();
    if (!area || blockArr.empty() || !blockArr.front().clip) return;
    const Container* current = blockArr.front().clip->parent();
    for (const auto& layerChild : area->children()) {
        Container* earlier = layerChild->asContainer();
        if (!earlier || earlier == current) continue;
        // Collected first and removed afterwards, because removing a child changes the list being
        // walked.
        std::vector<DisplayObject*> covered;
        for (const auto& child : earlier->children()) {
            DisplayObject* o = child.get();
            for (const Block& b : blockArr) {
                // Different grid places can share a screen place: (1, 1, 0) and (0, 0, 1) both
                // project to 100 above the origin, so the second covers the first.
                if (b.clip && std::fabs(o->x() - b.clip->x()) <= kCoverTolerance &&
                    std::fabs(o->y() - b.clip->y()) <= kCoverTolerance) {
                    covered.push_back(o);
                    break;
                }
            }
        }
        for (DisplayObject* o : covered) earlier->removeChild(*o);
    }
}

// ---------------------------------------------------------------- playing

void Placement3d::onClickOption(std::size_t paletteIndex) {
    if (paletteIndex >= palette_.size()) return;
    holdObj = "_" + palette_.type(paletteIndex);
    palette_.select(paletteIndex);
    highlightPending();
}

// A block matches the selection when its name contains "_" + the selected type, so the
// blocks of a type whose name extends another's match that one too.
bool Placement3d::matches(const Block& block) const {
    return holdObj && block.clip && block.clip->name().find(*holdObj) != std::string::npos;
}

void Placement3d::colourBlock(std::size_t i) {
    Block& b = blockArr[i];
    Clip* block = b.clip.get();
    // A block already coloured is left alone, so count rises once per block and can be compared
    // with blockArr.size().
    if (!block || b.coloured) return;
    b.coloured = true;
    count += 1;
    block->gotoAndStop(1);
    frame_.playEffect(kColourSound);
    if (i < presses_.size()) presses_[i].cancel();
    startHold();
    // The undo step remembers its layer. Once the layer has changed, index i means another block,
    // so the step then does nothing.
    guard_.undoable([this, i, layer = layerIndex] {
        if (layer == layerIndex && !finished_) uncolourBlock(i);
    });
}

void Placement3d::uncolourBlock(std::size_t i) {
    if (i >= blockArr.size()) return;
    Block& b = blockArr[i];
    Clip* block = b.clip.get();
    if (!block || !b.coloured) return;
    b.coloured = false;
    count -= 1;
    // Cleared so that a swipe can colour the block again. The new press listener goes into the
    // same slot, which keeps presses_ in step with blockArr.
    if (i < ignoreArr.size()) ignoreArr[i] = false;
    block->gotoAndStop(matches(b) ? 3 : 2);
    if (i < presses_.size())
        presses_[i] = frame_.openingScope().listen(*block, PointerEvents::Press, [this, i](Event& e) { fn_addColour(i, e); });
}

void Placement3d::completeLayer(double dropDelayMs) {
    guard_.hold(frame_.openingScope().guard([this, dropDelayMs, layer = layerIndex] {
        // Tested again when the callback runs: by then an undo may have lowered count, or the
        // layer may already have moved on.
        if (layer == layerIndex && !finished_ && count == static_cast<int>(blockArr.size())) layerCompleted(dropDelayMs);
    }));
}

void Placement3d::fn_addColour(std::size_t i, const Event& e) {
    // While one finger swipes, a press by another is ignored, so there is a single swipe pointer
    // at a time.
    if (!building() || i >= blockArr.size() || swipePointer_ || guard_.pinching()) return;
    if (!blockArr[i].coloured && matches(blockArr[i])) {
        colourBlock(i);
        if (count == static_cast<int>(blockArr.size())) completeLayer(kDropAfterTapMs);
    }
    // Whether or not the block matched, a swipe starts.
    swipePointer_ = e.pointerId;
    Stage& stage = services_.stage();
    // The moves are followed on the stage, not on the block, since the finger leaves the block it
    // pressed. If that press filled the layer, building() is false and fn_move does nothing.
    swipeMove_ = frame_.openingScope().listen(stage, PointerEvents::Move, [this](Event& ev) { fn_move(ev); });
    swipeUp_ = frame_.openingScope().listen(stage, PointerEvents::Release, [this](Event& ev) { fn_up(ev); });
    swipeCancel_ = frame_.openingScope().listen(stage, PointerEvents::Cancel, [this](Event& ev) { fn_up(ev); });
}

void Placement3d::fn_move(const Event& e) {
    if (!swipePointer_ || e.pointerId != *swipePointer_ || !building() || guard_.pinching()) return;
    for (std::size_t i = 0; i < blockArr.size(); ++i) {
        Block& b = blockArr[i];
        // matches() also checks that the clip still exists, so it has to come before the visible()
        // call.
        if (b.coloured || ignoreArr[i] || !matches(b) || !b.clip->visible()) continue;
        // The test uses the block's bounding rectangle in stage coordinates, so where rectangles
        // overlap one move can colour several matching blocks.
        if (!b.clip->getBounds(nullptr).contains(e.stagePoint)) continue;
        colourBlock(i);
        ignoreArr[i] = true;
        if (count == static_cast<int>(blockArr.size())) {
            // The swipe ends before the layer is handed on, so the finger still down does not
            // colour blocks of the next layer until it presses again.
            endSwipe();
            completeLayer(kDropAfterSwipeMs);
            return;
        }
    }
}

void Placement3d::fn_up(const Event& e) {
    if (swipePointer_ && e.pointerId == *swipePointer_) endSwipe();
}

void Placement3d::endSwipe() {
    swipePointer_.reset();
    swipeMove_.cancel();
    swipeUp_.cancel();
    swipeCancel_.cancel();
}

void Placement3d::beginPan(const Event& e) {
    if (finished_ || !zoom_.attached()) return;
    // The pointer is captured by value, so another finger's moves and release leave this drag
    // alone.
    const int pointer = e.pointerId;
    zoom_.beginPan(e.stagePoint);
    Stage& stage = services_.stage();
    panMove_ = frame_.openingScope().listen(stage, PointerEvents::Move, [this, pointer](Event& ev) {
        if (ev.pointerId == pointer) zoom_.panTo(ev.stagePoint);
    });
    panUp_ = frame_.openingScope().listen(stage, PointerEvents::Release, [this, pointer](Event& ev) {
        if (ev.pointerId != pointer) return;
        zoom_.endPan();
        panMove_.cancel();
        panUp_.cancel();
    });
}

// ---------------------------------------------------------------- victory

void Placement3d::zoomOut() {
    Clip* box = buildingArea();
    Container* layer = blocksLayer();
    if (!box || !layer) return;
    const double W = frame_._width(), H = frame_._height();
    if (DisplayObject* bar = playPart("line1")) bar->setVisible(false);
    strip_.setShown(false);
    frame_.showTitleStrip(false);
    // Gestures are cut off before the flight, since a pinch or drag would work against the tween
    // that moves the same area.
    zoom_.detach();
    panMove_.cancel();
    panUp_.cancel();
    endSwipe();
    box->gotoAndStop(3);
    if (auto* victory = dynamic_cast<Clip*>(playPart("victoryAnimation"))) {
        frame_.scalingwidth(*victory, 1);
        frame_.placing(*victory, 0, H / 2);
        victory->gotoAndPlay(1);
    }
    frame_.modelCompleted();

    // The middle of the blocks comes to the middle of the screen while the area goes back to
    // its scale and place at set-up.
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const auto& part : layer->children()) {
        const Container* blocksOfLayer = part->asContainer();
        if (!blocksOfLayer) continue;
        for (const auto& child : blocksOfLayer->children()) {
            x0 = std::min(x0, child->x());
            x1 = std::max(x1, child->x());
            y0 = std::min(y0, child->y());
            y1 = std::max(y1, child->y());
        }
    }
    // The overlay hangs on timers and not on the tweens, so it comes at kFlightMs plus
    // kOverlayDelayMs even when nothing has to fly.
    auto overlayLater = [this] { frame_.openingScope().after(kOverlayDelayMs, [this] { showOverlay(); }); };
    // Without an earlier pinch or drag the area already stands at its set-up place, and no tween
    // is started.
    if (box->x() != W / 2 || box->y() != H || box->scaleX() != scalex || box->scaleY() != scalex) {
        TweenProps area;
        area.x = W / 2;
        area.y = H;
        area.scaleX = scalex;
        area.scaleY = scalex;
        frame_.openingScope().tween(*box, kFlightMs, area, Ease::SineInOut);
    }
    frame_.openingScope().after(kFlightMs, overlayLater);
    if (std::isfinite(x0) && scalex > 0) {
        // The blocks glide by whole screen pixels, so that their finished picture is moved,
        // not drawn again, at every frame.
        const Point from{layer->x(), layer->y()};
        // The area's origin ends at the bottom centre of the screen, so the middle of the screen
        // is H / (2 * scalex) above it in area units. With H = 800 and scalex = 0.5 that is 800
        // units, drawn as 400 pixels.
        const Point to{from.x - (x0 + x1) / 2, from.y - H / (2 * scalex) - (y0 + y1) / 2};
        // The time and the tick's handle are shared pointers because the callback outlives this
        // call and has to cancel itself.
        auto elapsed = std::make_shared<double>(0);
        auto flight = std::make_shared<ScopeHandle>();
        *flight = frame_.openingScope().every([this, from, to, elapsed, flight](double dt) {
            Container* blocks = blocksLayer();
            Clip* area = buildingArea();
            if (!blocks || !area) return flight->cancel();
            *elapsed = std::min(kFlightMs, *elapsed + dt);
            // elapsed is capped at kFlightMs, so the last step has k from a full share of 1 and
            // lands on `to`.
            const double k = ease(Ease::SineInOut, *elapsed / kFlightMs);
            // Read anew at each frame, as the other tween may be changing the scale; 1 stands in
            // for a scale that cannot be divided by.
            const double sx = area->scaleX() > 0 ? area->scaleX() : 1, sy = area->scaleY() > 0 ? area->scaleY() : 1;
            // At scale 0.5 a position of 10.6 is 5.3 pixels, rounded to 5 and set as 10.
            blocks->setPosition(std::round((from.x + (to.x - from.x) * k) * sx) / sx,
                                std::round((from.y + (to.y - from.y) * k) * sy) / sy);
            if (*elapsed >= kFlightMs) flight->cancel();
        });
    }
}

void Placement3d::showOverlay() {
    if (DisplayObject* overlay = playPart("overlay")) {
        frame_.scalingheight(*overlay, 1);
        centreOnScreen(*overlay, frame_.screen());
        if (Container* parent = overlay->parent()) parent->setChildIndex(*overlay, parent->numChildren() - 1);
    }
    // Reported even when the view has no overlay, so the frame still learns that the victory is
    // over.
    frame_.victoryEnded();
}

// ---------------------------------------------------------------- replay, next, leaving

void Placement3d::fn_bt_replay() {
    // modelName_ is not reset by clearBoard, and setModel gives it a new value at the next
    // opening.
    frame_.report(frame_.names().replayed, modelName_);
    holdTick_.cancel();
    clearBoard();
    if (Clip* c = clip()) c->gotoAndStop(3);
    frame_.restartTmr2(kReopenMs, [this] { frame_.openModel(frame_.levelnumber(), OpenReason::Replay); });
}

void Placement3d::bt_next_delay() {
    clearBoard();
    if (Clip* c = clip()) c->gotoAndStop(3);
    // Chosen before the timer is set: the callback reads levelnumber() when it fires, and by then
    // it has to name the next model.
    frame_.chooseNextModel();
    frame_.restartTmr2(kReopenMs, [this] { frame_.openModel(frame_.levelnumber(), OpenReason::Next); });
}

BucketInput Placement3d::bucketCounters() const {
    BucketInput in;
    // Layers passed over as empty count as done too, so a finished model reports done equal to
    // total.
    in.done = layerIndex;
    in.total = layerCount();
    return in;
}

void Placement3d::stopBoardInput() {
    endSwipe();
    zoom_.detach();
    panMove_.cancel();
    panUp_.cancel();
    dropTimer_.cancel();
    holdTick_.cancel();
}

// The palette strip and its container go, the hold stops, nothing is selected, the layer is
// emptied and a pending drop is cancelled.
void Placement3d::clearBoard() {
    // Input and timers stop before the lists are emptied, so no callback meets a half-cleared
    // board. The file and modelIndex are kept, and calling this with no board open is allowed.
    stopBoardInput();
    strip_.close();
    palette_.clear();
    for (auto& h : presses_) h.cancel();
    presses_.clear();
    blockArr.clear();
    ignoreArr.clear();
    holdObj.reset();
    count = 0;
    dropCount = 0;
    finished_ = false;
    tutorialStep_ = -1;
    // Taking the container out removes the layers and blocks inside it along with it.
    if (Container* layer = blocksLayer()) removeFromParent(layer);
    blocks_.reset();
}

void Placement3d::tearDown() {
    clearBoard();
    // Cancelled before the package is dropped, so that a late read cannot bring a new one in
    // through postloader.
    menuLoad_.cancel();
    dropMenu();
    pendingOpen_ = {};
}

}  // namespace pintalo
