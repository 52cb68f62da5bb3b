// Feeds arbitrary bytes to Copy the Mosaic's readers: the model file, the saved-drawings
// file, and a board built from what they read, then a save of it. Fuzz targets link only the
// platform library, so the readers' sources are compiled in here.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "activities/copy_the_mosaic/MosaicBoard.cpp"
#include "activities/copy_the_mosaic/MosaicColour.cpp"
#include "activities/copy_the_mosaic/MosaicModelFile.cpp"
#include "activities/copy_the_mosaic/SavedDrawings.cpp"
#include "platform/log/Log.h"

using namespace pintalo::mosaic;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (pintalo::log::setQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MosaicModelFile models = MosaicModelFile::parse(text);
    const SavedDrawings saved = SavedDrawings::parse(text);
    std::vector<std::string> colours(kCells, kWhiteText);
    if (!models.models().empty()) colours = models.models().front().colours;
    if (colours.size() != static_cast<size_t>(kCells)) __builtin_trap();

    MosaicBoard board(colours, saved.valuesAt(0));
    if (board.count() != 0 || board.colorDoneCounter() > board.counter()) __builtin_trap();
    for (int k = 0; k < kCells; ++k) board.paint(k, board.palette().empty() ? 0u : board.palette()[0].value);
    if (board.count() + board.colorDoneCounter() > board.counter()) __builtin_trap();

    // What a save writes reads back, by position, as the values it saved.
    const std::string written = saved.withDrawing(3, board.savedValues(), "name", colours[0]);
    const SavedDrawings again = SavedDrawings::parse(written);
    if (again.state() != SavedDrawings::State::Layout) __builtin_trap();
    if (again.valuesAt(3) != board.savedValues()) __builtin_trap();
    return 0;
}
