#pragma once
// What a mosaic looks like in the play view: the cells drawn into the board `outerimage` and
// the model picture `answerImage`, the transparent number labels, the palette swatches in
// `panel` with the selection box, and the sparkles
// (in a container of their own above the board). The rules live in MosaicBoard; this class
// only draws what they decide.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "activities/copy_the_mosaic/MosaicBoard.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {
class SymbolLibrary;
}

namespace pintalo::mosaic {

class MosaicBoardView {
public:
    // The play view's drawn parts, found in the activity clip.
    MosaicBoardView(SymbolLibrary& symbols, Clip& clip);
    ~MosaicBoardView();
    MosaicBoardView(const MosaicBoardView&) = delete;
    MosaicBoardView& operator=(const MosaicBoardView&) = delete;

    bool complete() const { return board_ && picture_ && panel_; }
    Container* board() const { return board_.get(); }
    Container* picture() const { return picture_.get(); }
    Container* panel() const { return panel_.get(); }
    Clip* wheel() const { return wheel_.get(); }
    DisplayObject* overlay() const { return overlay_.get(); }

    // Cells of board and picture, labels, palette; grid lines brought in front of the cells.
    void build(const MosaicBoard& rules, std::function<void(int swatch)> onSwatch);
    void drawCell(int k, CellLook look, uint32_t colour);
    // The selection box over swatch i; the tint colour of the swatch.
    std::optional<uint32_t> select(int swatch);
    void addSparkle(int k, uint32_t colour);
    // Removes sparkles whose burst reached its last view (all of them with `all`); true while
    // some remain.
    bool pruneSparkles(bool all = false);
    // The finished picture: no grid, no frame, no background cells.
    void hideForVictory(const MosaicBoard& rules, const std::string& bgColor);

    // Centres on screen, for the solver and tests.
    std::optional<Point> cellOnScreen(int k) const;
    std::optional<Point> swatchOnScreen(int swatch) const;
    int swatchCount() const { return static_cast<int>(swatches_.size()); }

private:
    static void paintCell(Graphics& g, int k, CellLook look, uint32_t colour);
    void bringGridToFront(Container& parent);
    void showCard(int swatches);
    Container* sparkleLayer();
    void dropSparkleLayer();
    static void paintIn(DisplayObject& o, Color colour);

    SymbolLibrary& symbols_;
    WeakHandle<Container> board_;
    WeakHandle<Container> picture_;
    WeakHandle<Container> panel_;
    WeakHandle<Clip> wheel_;
    WeakHandle<DisplayObject> overlay_;
    std::vector<WeakHandle<Shape>> cells_;
    std::vector<WeakHandle<Container>> swatches_;
    std::vector<uint32_t> swatchColours_;
    WeakHandle<DisplayObject> box_;
    WeakHandle<Container> sparkleLayer_;
    std::vector<WeakHandle<Container>> sparkles_;
};

}  // namespace pintalo::mosaic
