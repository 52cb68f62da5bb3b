#pragma once
// The rules of one opened mosaic, apart from anything drawn: which cells are still to be
// copied, what a painting step does to a cell, the counters and the completion test, and the
// values a save writes.
//
// Cells are numbered k = 11 * column + row. A white model cell is outside the picture. A
// non-white cell is restored when its saved value is its model colour, and pending (still to
// be copied) otherwise. A pending cell is correct while it is painted with its model colour.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "activities/copy_the_mosaic/MosaicColour.h"
#include "activities/copy_the_mosaic/MosaicModelFile.h"
#include "platform/display/Geometry.h"

namespace pintalo::mosaic {

inline constexpr double kPixelSize = 280;             // side of one cell in board units
inline constexpr double kMaxSize = kPixelSize * kColumns;  // side of the grid
inline constexpr int kPaletteSize = 9;                // swatches the palette can place

// How a board cell is drawn.
enum class CellLook {
    Blank,    // white, plain outline (unpainted)
    Painted,  // its model colour, plain outline (restored from the saved drawing)
    Correct,  // its model colour, the correct-cell outline
    Wrong,    // 0xCCCCCC, plain outline
    Cleared,  // neither fill nor outline (painted with white)
};

struct PaletteColour {
    std::string text;  // as written in the model file
    uint32_t value = 0;
};

struct PaintResult {
    bool reacted = false;  // the cell was pending and was redrawn
    bool sparkle = false;  // newly counted as correct: sparkle, sound, count + 1
    CellLook look = CellLook::Blank;
};

class MosaicBoard {
public:
    // `saved` holds the model's saved values by cell (may be shorter, or empty).
    MosaicBoard(const std::vector<std::string>& modelColours, const std::vector<std::string>& saved);

    // The cell holding a point in board units; a point on a border belongs to the cell
    // before it (left or above). Nothing outside the grid.
    static std::optional<int> cellAt(Point boardPoint);
    static Point cellCentre(int k);

    // The distinct non-white colours in order of first appearance (two spellings of one
    // colour are two entries); the palette offers the first kPaletteSize.
    const std::vector<PaletteColour>& colours() const { return colours_; }
    std::vector<PaletteColour> palette() const;

    const std::string& modelText(int k) const { return cells_[k].text; }
    uint32_t modelValue(int k) const { return cells_[k].value; }
    bool inPicture(int k) const { return cells_[k].value != kWhite; }
    bool isPending(int k) const { return cells_[k].pending; }
    bool isRestored(int k) const { return cells_[k].restored; }
    // Restored, or pending and painted right since the opening.
    bool isMarkedCorrect(int k) const { return cells_[k].restored || cells_[k].correct; }
    CellLook look(int k) const { return cells_[k].look; }

    // `counter`: cells in the picture; `colorDoneCounter`: restored cells; `count`: pending
    // cells painted right since the opening.
    int counter() const { return counter_; }
    int colorDoneCounter() const { return colorDoneCounter_; }
    int count() const { return count_; }
    void clearColorDoneCounter() { colorDoneCounter_ = 0; }

    // One painting step on cell k with the selected colour (nothing: none chosen yet).
    PaintResult paint(int k, std::optional<uint32_t> selected);
    // How a pending cell stands, and putting it back so (a pinch took a painting step back).
    struct CellState {
        bool correct = false;
        CellLook look = CellLook::Blank;
    };
    CellState state(int k) const { return {cells_[k].correct, cells_[k].look}; }
    void restore(int k, CellState before);
    bool complete() const { return counter_ == count_ + colorDoneCounter_; }

    // What a save writes: each cell's model colour as written when it is marked correct,
    // else white.
    std::vector<std::string> savedValues() const;

private:
    struct Cell {
        std::string text;
        uint32_t value = kWhite;
        bool pending = false;
        bool restored = false;
        bool correct = false;
        CellLook look = CellLook::Blank;
    };

    std::vector<Cell> cells_;
    std::vector<PaletteColour> colours_;
    int counter_ = 0;
    int colorDoneCounter_ = 0;
    int count_ = 0;
};

}  // namespace pintalo::mosaic
