/*
 * Builds the mosaic's board, model picture and palette from a MosaicBoard, then repaints single
 * cells, marks the chosen swatch and runs short sparkle bursts. build() must come first: it fills
 * the lists of weak handles that drawCell(), select() and hideForVictory() index by cell or swatch
 * number. The display tree owns what is drawn, so handles are tested before use and a vanished
 * part makes the call do nothing or return no value. A tap on a swatch goes out through the
 * callback given to build(), and select() answers with the colour to paint with. Sparkles lie
 * outside the board's subtree, so they need their own clean-up in pruneSparkles() and the
 * destructor.
 */
#include "activities/copy_the_mosaic/MosaicBoardView.h"

#include <algorithm>

#include "activities/copy_the_mosaic/CopyTheMosaicSettings.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/display/TextField.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo::mosaic {

namespace {

constexpr double kOutlineWidth = 30;
constexpr uint32_t kPlainOutline = 0x000000;
constexpr uint32_t kCorrectOutline = 0x191919;
constexpr double kOutlineAlpha = 0.5;
constexpr double kCornerRadius = 100;  // a 200 x 200 corner ellipse
// Swatch i sits at (kSwatchX + kSwatchStep * (i % 3), kSwatchY + kSwatchStep * (i / 3)) in
// the panel's units, three rows of three.
constexpr double kSwatchX = 80, kSwatchY = 110, kSwatchStep = 200;
constexpr int kSwatchesPerRow = 3, kCardRows = 3;

// A missing child is logged and gives an empty handle, so callers test the handle and need no
// error path.
template <class T>
WeakHandle<T> childNamed(Container& parent, const char* name) {
    DisplayObject* o = parent.getChildByName(name);
    if (!o) log::debug(std::string("CopyTheMosaic: the package has no ") + name);
    return o ? o->weakAs<T>() : WeakHandle<T>();
}

}  // namespace

// The parts are looked up once, here. complete() asks for board, picture and panel; wheel and
// overlay may be absent without stopping build().
MosaicBoardView::MosaicBoardView(SymbolLibrary& symbols, Clip& clip)
    : symbols_(symbols),
      board_(childNamed<Container>(clip, "outerimage")),
      picture_(childNamed<Container>(clip, "answerImage")),
      panel_(childNamed<Container>(clip, "panel")),
      wheel_(childNamed<Clip>(clip, "wheel")),
      overlay_(childNamed<DisplayObject>(clip, "overlay")) {}

// Replaces whatever the shape held. Cleared leaves it empty, Blank and Wrong use fixed fills, and
// the remaining looks use the colour passed in.
void MosaicBoardView::paintCell(Graphics& g, int k, CellLook look, uint32_t colour) {
    g.clear();
    if (look == CellLook::Cleared) return;
    const Point centre = MosaicBoard::cellCentre(k);
    const uint32_t fill = look == CellLook::Blank ? kWhite : look == CellLook::Wrong ? kWrongFill : colour;
    g.lineStyle(kOutlineWidth, Color::fromRgb(look == CellLook::Correct ? kCorrectOutline : kPlainOutline, kOutlineAlpha));
    g.beginFill(Color::fromRgb(fill));
    // The rectangle is given by its top-left corner, hence half a cell is taken off the centre on
    // both axes.
    g.drawRoundRect(centre.x - kPixelSize / 2, centre.y - kPixelSize / 2, kPixelSize, kPixelSize, kCornerRadius);
    g.endFill();
}

// The last child index draws on top. Cells added after the grid would otherwise cover its lines.
void MosaicBoardView::bringGridToFront(Container& parent) {
    if (DisplayObject* grid = parent.getChildByName("grid")) parent.setChildIndex(*grid, parent.numChildren() - 1);
}

void MosaicBoardView::build(const MosaicBoard& rules, std::function<void(int)> onSwatch) {
    // Without board, picture or panel nothing is built, and the later calls find empty lists.
    if (!complete()) return;
    cells_.assign(kCells, {});
    // Column by column, top to bottom within a column: the cell-index order. Each column of
    // the board is a container of its own, in board units: painting a cell changes only its
    // column, and the others stay cached pictures under the sparkles.
    Container* column = nullptr;
    for (int k = 0; k < kCells; ++k) {
        // With 11 columns, k = 0, 11, 22 ... 110 each start a new container. Since k = 0 does so,
        // column is set before its first use.
        if (k % kColumns == 0) {
            column = &board_->add<Container>();
            column->setName("column");
        }
        auto& cell = column->add<Shape>();
        cell.setName("cell");
        paintCell(cell.graphics(), k, rules.look(k), rules.modelValue(k));
        cells_[k] = cell.weakAs<Shape>();
        auto& model = picture_->add<Shape>();
        model.setName("cell");
        // Picture cells are painted once and no handle to them is kept; drawCell() changes the
        // board alone.
        paintCell(model.graphics(), k, rules.inPicture(k) ? CellLook::Painted : CellLook::Blank, rules.modelValue(k));
    }
    bringGridToFront(*board_);
    bringGridToFront(*picture_);

    // A transparent label on every picture cell with the palette number of its colour.
    const auto& colours = rules.colours();
    for (int k = 0; k < kCells; ++k) {
        if (!rules.inPicture(k)) continue;
        auto label = symbols_.create("MosaicnumText");
        // If the label symbol can't be created for one cell, the rest are given up too; the board
        // works without labels.
        if (!label) break;
        int number = 1;
        // The number counts from 1, so a colour at index 2 gets "3". If no text matches, 1 stays;
        // with equal texts the last one wins.
        for (std::size_t i = 0; i < colours.size(); ++i)
            if (colours[i].text == rules.modelText(k)) number = static_cast<int>(i) + 1;
        if (auto* c = label->asContainer())
            if (auto* txt = c->childAs<TextField>("txt")) txt->setText(std::to_string(number));
        const Point centre = MosaicBoard::cellCentre(k);
        label->setPosition(centre.x, centre.y);
        label->setAlpha(0);
        label->setMouseEnabled(false);
        board_->addChild(std::move(label));
    }

    // The palette: three rows of three, each a shadow, the tinted swatch and its ring.
    swatches_.clear();
    swatchColours_.clear();
    const auto palette = rules.palette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        auto& holder = panel_->add<Container>();
        holder.setName("swatch" + std::to_string(i));
        // Swatch 4 falls in column 1, row 1: (80 + 200, 110 + 200) = (280, 310).
        holder.setPosition(kSwatchX + kSwatchStep * static_cast<double>(i % 3), kSwatchY + kSwatchStep * static_cast<double>(i / 3));
        holder.setMouseChildren(false);
        // Added before the swatch so that it lies beneath it.
        if (auto shadow = symbols_.create("Mosaiccol")) {
            shadow->setTint(Color::fromRgb(kShadowTint));
            shadow->setPosition(kShadowOffset, kShadowOffset);
            holder.addChild(std::move(shadow));
        }
        if (auto swatch = symbols_.create("Mosaiccol")) {
            swatch->setTint(Color::fromRgb(palette[i].value));
            holder.addChild(std::move(swatch));
        }
        if (auto ring = symbols_.create("MosaicBorder")) holder.addChild(std::move(ring));
        const int index = static_cast<int>(i);
        holder.addEventListener(PointerEvents::Tap, [onSwatch, index](Event&) { onSwatch(index); });
        // Handle and colour are pushed together even if a symbol was missing, which keeps both
        // lists the same length for select().
        swatches_.push_back(holder.weakAs<Container>());
        swatchColours_.push_back(palette[i].value);
    }
    showCard(static_cast<int>(palette.size()));
    if (auto box = symbols_.create("MosaicBox")) {
        box->setVisible(false);
        // The box will lie over the chosen swatch and must not take its taps.
        box->setMouseEnabled(false);
        box_ = panel_->addChild(std::move(box)).weak();
    }
}

// The panel holds a card of one, two and three rows (`card1` ... `card3`); the one with as
// many rows as the palette fills shows, so no empty row stands under a small palette.
void MosaicBoardView::showCard(int swatches) {
    // Division rounded up: 4 swatches give 6 / 3 = 2 rows, 7 give 9 / 3 = 3. An empty palette
    // still gets one row, and more than nine swatches stay at three.
    const int rows = std::clamp((swatches + kSwatchesPerRow - 1) / kSwatchesPerRow, 1, kCardRows);
    bool shown = false;
    for (int r = 1; r <= kCardRows; ++r)
        if (DisplayObject* card = panel_->getChildByName("card" + std::to_string(r))) {
            card->setVisible(r == rows);
            shown = shown || r == rows;
        }
    if (!shown) log::debug("CopyTheMosaic: the panel has no card" + std::to_string(rows));
}

void MosaicBoardView::drawCell(int k, CellLook look, uint32_t colour) {
    if (k < 0 || k >= static_cast<int>(cells_.size()) || !cells_[k]) return;
    paintCell(cells_[k]->graphics(), k, look, colour);
}

std::optional<uint32_t> MosaicBoardView::select(int swatch) {
    if (swatch < 0 || swatch >= swatchCount() || !swatches_[swatch]) return std::nullopt;
    if (box_) {
        // Box and swatches are children of the same panel, so the swatch's position can be copied
        // unconverted.
        box_->setPosition(swatches_[swatch]->x(), swatches_[swatch]->y());
        box_->setVisible(true);
        if (auto* parent = box_->parent()) parent->setChildIndex(*box_, parent->numChildren() - 1);
    }
    // The swatch's tint; black reads as white.
    uint32_t colour = swatchColours_[swatch];
    return colour == 0 ? kWhite : colour;
}

// The layer is a child of the board's parent, so it would stay on screen after this view is gone.
MosaicBoardView::~MosaicBoardView() { dropSparkleLayer(); }

// Sparkles live in a container of their own just above the board, in the board's units, so
// that their bursts leave the board's subtree unchanged and it can stay a cached layer.
Container* MosaicBoardView::sparkleLayer() {
    Container* parent = board_ ? board_->parent() : nullptr;
    if (!parent) return nullptr;
    // Made on the first sparkle, and again after dropSparkleLayer() has emptied the handle.
    if (!sparkleLayer_) {
        auto layer = std::make_unique<Container>();
        layer->setName("sparkles");
        layer->setMouseEnabled(false);
        layer->setMouseChildren(false);
        sparkleLayer_ = parent->addChildAt(std::move(layer), parent->getChildIndex(*board_) + 1).weakAs<Container>();
    }
    // The layer doesn't follow the board by itself. Its transform is copied at each new sparkle,
    // so cell centres in board units land on the right cells.
    sparkleLayer_->setPosition(board_->x(), board_->y());
    sparkleLayer_->setScale(board_->scaleX(), board_->scaleY());
    sparkleLayer_->setRotation(board_->rotation());
    return sparkleLayer_.get();
}

void MosaicBoardView::dropSparkleLayer() {
    if (!sparkleLayer_) return;
    if (auto* parent = sparkleLayer_->parent()) parent->removeChild(*sparkleLayer_);
    sparkleLayer_ = {};
}

// The burst's drawings are white; drawn in the cell's colour directly they look as the tinted
// burst does, without a group to tint per burst.
void MosaicBoardView::paintIn(DisplayObject& o, Color colour) {
    // Groups are walked down to their shapes; objects that are neither container nor shape are
    // left alone.
    if (auto* c = o.asContainer()) {
        for (const auto& child : c->children()) paintIn(*child, colour);
        return;
    }
    auto* shape = dynamic_cast<Shape*>(&o);
    if (!shape) return;
    // Copies are taken first because clear() empties the graphics they come from. Items go back in
    // their old order, which keeps their stacking.
    std::vector<PathItem> items = shape->graphics().items();
    std::vector<TextItem> texts = shape->graphics().texts();
    auto recolour = [&colour](Paint& p) {
        // Alphas multiply, so 0.5 in the drawing and 0.5 in the colour give 0.25. Paints that
        // aren't solid keep their colours.
        if (p.kind == Paint::Kind::Solid) p.color = Color{colour.r, colour.g, colour.b, p.color.a * colour.a};
    };
    Graphics& g = shape->graphics();
    g.clear();
    for (auto& item : items) {
        recolour(item.fill);
        recolour(item.stroke);
        g.addItem(std::move(item));
    }
    for (auto& t : texts) {
        t.color = Color{colour.r, colour.g, colour.b, t.color.a * colour.a};
        g.addText(std::move(t));
    }
}

void MosaicBoardView::addSparkle(int k, uint32_t colour) {
    Container* layer = sparkleLayer();
    if (!layer) return;
    auto sparkle = symbols_.create("Mosaicani");
    if (!sparkle) return;
    sparkle->setMouseEnabled(false);
    sparkle->setWidth(kSparkleSize);
    sparkle->setHeight(kSparkleSize);
    paintIn(*sparkle, Color::fromRgb(colour));
    const Point centre = MosaicBoard::cellCentre(k);
    sparkle->setPosition(centre.x, centre.y);
    // The layer owns the burst; the weak handle lets pruneSparkles() find it later.
    sparkles_.push_back(layer->addChild(std::move(sparkle)).weakAs<Container>());
}

bool MosaicBoardView::pruneSparkles(bool all) {
    std::erase_if(sparkles_, [all](const WeakHandle<Container>& h) {
        if (!h) return true;
        auto* burst = h->childAs<Clip>("ani2");
        // A burst without an "ani2" clip has no end to wait for and goes at the next prune.
        if (!all && burst && burst->currentView() < kSparkleLastView) return false;
        if (auto* parent = h->parent()) parent->removeChild(*h);
        return true;
    });
    // This also removes a layer left empty because its sparkle symbol could not be created.
    if (sparkles_.empty()) dropSparkleLayer();
    return !sparkles_.empty();
}

void MosaicBoardView::hideForVictory(const MosaicBoard& rules, const std::string& bgColor) {
    if (!board_) return;
    for (const char* part : {"grid", "bg"})
        if (DisplayObject* o = board_->getChildByName(part)) o->setVisible(false);
    // Background cells are found by comparing colour texts, so bgColor must be spelled as in the
    // model's list. They are hidden, not removed, and their handles stay valid.
    for (int k = 0; k < static_cast<int>(cells_.size()); ++k)
        if (cells_[k] && rules.modelText(k) == bgColor) cells_[k]->setVisible(false);
}

std::optional<Point> MosaicBoardView::cellOnScreen(int k) const {
    if (!board_ || k < 0 || k >= kCells) return std::nullopt;
    // Converted through the board's current transform, so the point is good only until the board
    // moves or is scaled.
    return board_->localToGlobal(MosaicBoard::cellCentre(k));
}

std::optional<Point> MosaicBoardView::swatchOnScreen(int swatch) const {
    if (swatch < 0 || swatch >= swatchCount() || !swatches_[swatch]) return std::nullopt;
    return swatches_[swatch]->localToGlobal({0, 0});
}

}  // namespace pintalo::mosaic
