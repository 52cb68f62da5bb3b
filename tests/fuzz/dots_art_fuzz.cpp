// Feeds arbitrary bytes to Dots Art's model file reader, then plays every model it read by the
// board's rules: every number picked in turn and every circle touched. Fuzz targets link only
// the platform library, so the reader's sources are compiled in here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "activities/dots_art/DotsBoard.cpp"
#include "activities/dots_art/DotsModelFile.cpp"
#include "platform/files/BoardReach.h"
#include "platform/log/Log.h"

using namespace pintalo::dots;

namespace {
bool onBoard(double v) { return pintalo::withinBoardReach(v, DotsModelFile::kBoardSize); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (pintalo::log::setQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DotsModelFile file = DotsModelFile::parse(text);
    if (!file.ok()) return 0;
    for (int n = 1; n <= 10; ++n) {
        const DotsModel* model = file.model("level" + std::to_string(n));
        if (!model) continue;
        for (const DotsCircle& c : model->circles)
            if (!(c.size > 0) || !parseDotsColour(c.colourText) || !onBoard(c.x) || !onBoard(c.y) || !onBoard(c.size))
                __builtin_trap();
        DotsBoard board(model->circles, 12);
        if (board.circleCount() != static_cast<int>(model->circles.size())) __builtin_trap();
        for (int number = 1; number <= board.pickableNumbers(); ++number) {
            board.pick(number);
            for (int i = 0; i < board.circleCount(); ++i)
                if (board.numberOf(i) == number) board.touch(i);
        }
        // Every circle is filled once its number has been played: the picture is complete,
        // and the child's share never counts a circle twice.
        if (!board.complete() || board.circleColored() + board.prefilled() != board.circleCount()) __builtin_trap();
    }
    return 0;
}
