/*
 * Holds the state of one opened mosaic: the constructor sorts the cells into white, restored and
 * pending, and painting afterwards changes pending cells only. Counters are kept in step with the
 * cell flags, so the completion test compares numbers without scanning the grid. Code that changes
 * a cell's correct flag must therefore adjust count_ too.
 */
#include "activities/copy_the_mosaic/MosaicBoard.h"

#include <algorithm>
#include <cmath>

#include "activities/copy_the_mosaic/MosaicColour.h"
#include "platform/log/Log.h"

namespace pintalo::mosaic {

MosaicBoard::MosaicBoard(const std::vector<std::string>& modelColours, const std::vector<std::string>& saved) {
    cells_.resize(kCells);
    for (int k = 0; k < kCells; ++k) {
        Cell& cell = cells_[k];
        cell.text = k < static_cast<int>(modelColours.size()) ? trimmed(modelColours[k]) : kWhiteText;
        cell.value = parseColour(cell.text).value_or(kWhite);
        // White cells stay neither pending nor restored, so paint ignores them and completion does
        // not wait for them.
        if (cell.value == kWhite) continue;
        ++counter_;
        auto known = std::find_if(colours_.begin(), colours_.end(),
                                  [&](const PaletteColour& c) { return c.text == cell.text; });
        if (known == colours_.end()) colours_.push_back({cell.text, cell.value});
    }

    // A cell no swatch can paint (its colour is past the palette's nine, or black, which a
    // swatch reads as white) is given: drawn and counted as if restored, so that the model
    // can still be completed.
    const std::vector<PaletteColour> offered = palette();
    // Compares values, not spellings: a colour whose spelling falls past the ninth entry is still
    // paintable if an offered swatch has the same value.
    auto paintable = [&](uint32_t value) {
        return value != 0 && std::any_of(offered.begin(), offered.end(),
                                         [&](const PaletteColour& c) { return c.value == value; });
    };
    if (colours_.size() > static_cast<size_t>(kPaletteSize))
        log::debug("CopyTheMosaic: the model has " + std::to_string(colours_.size()) +
                   " colours; the palette offers the first nine, the rest are painted in");

    // A second pass is needed because the palette is known only once every model cell has been
    // read.
    for (int k = 0; k < kCells; ++k) {
        Cell& cell = cells_[k];
        if (cell.value == kWhite) continue;
        std::optional<uint32_t> savedValue =
            k < static_cast<int>(saved.size()) ? parseColour(saved[k]) : std::nullopt;
        // A saved value counts only where it is the cell's own colour: anything else (white,
        // 0, empty, unreadable, or a colour the model no longer has there) is unpainted.
        if ((savedValue && *savedValue == cell.value) || !paintable(cell.value)) {
            cell.restored = true;
            cell.look = CellLook::Painted;
            ++colorDoneCounter_;
        } else {
            cell.pending = true;
        }
    }
}

std::vector<PaletteColour> MosaicBoard::palette() const {
    const size_t n = std::min(colours_.size(), static_cast<size_t>(kPaletteSize));
    return {colours_.begin(), colours_.begin() + static_cast<long>(n)};
}

std::optional<int> MosaicBoard::cellAt(Point p) {
    auto index = [](double t) -> std::optional<int> {
        // The negated test also refuses NaN; 0 is outside the grid, while kMaxSize itself belongs
        // to the last cell.
        if (!(t > 0) || t > kMaxSize) return std::nullopt;
        // With cells of 280, t = 280 gives ceil(1) - 1 = 0 and t = 281 gives 1.
        return static_cast<int>(std::ceil(t / kPixelSize)) - 1;
    };
    auto c = index(p.x), r = index(p.y);
    if (!c || !r) return std::nullopt;
    return *c * kColumns + *r;
}

Point MosaicBoard::cellCentre(int k) {
    const int c = k / kColumns, r = k % kColumns;
    return {kPixelSize / 2 + kPixelSize * c, kPixelSize / 2 + kPixelSize * r};
}

PaintResult MosaicBoard::paint(int k, std::optional<uint32_t> selected) {
    PaintResult result;
    if (k < 0 || k >= kCells || !cells_[k].pending) return result;
    Cell& cell = cells_[k];
    result.reacted = true;
    if (selected && *selected == cell.value) {
        // A swipe can paint the same cell many times; only the change to correct counts and
        // sparkles.
        if (!cell.correct) {
            cell.correct = true;
            ++count_;
            result.sparkle = true;
        }
        cell.look = CellLook::Correct;
    } else {
        // Painting over a correct cell with another colour takes it out of the count again.
        if (cell.correct) --count_;
        cell.correct = false;
        cell.look = selected && *selected == kWhite ? CellLook::Cleared : CellLook::Wrong;
    }
    result.look = cell.look;
    return result;
}

void MosaicBoard::restore(int k, CellState before) {
    if (k < 0 || k >= kCells || !cells_[k].pending) return;
    Cell& cell = cells_[k];
    // The difference of the flags corrects the count: from correct back to not correct adds 0 - 1
    // = -1, and equal flags add 0.
    count_ += static_cast<int>(before.correct) - static_cast<int>(cell.correct);
    cell.correct = before.correct;
    cell.look = before.look;
}

std::vector<std::string> MosaicBoard::savedValues() const {
    std::vector<std::string> out;
    out.reserve(kCells);
    // Restored cells are written again along with new ones, so a save keeps earlier progress.
    for (int k = 0; k < kCells; ++k) out.push_back(isMarkedCorrect(k) ? cells_[k].text : kWhiteText);
    return out;
}

}  // namespace pintalo::mosaic
