// Feeds arbitrary bytes to the building activity's model file reader, then lays out what it
// read: every layer in drawing order, the palette of every model, and the projection of every
// block. Fuzz targets link only the platform library, so the reader's sources are compiled in.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "activities/placement3d/IsoLayout.cpp"
#include "activities/placement3d/PlacementModelFile.cpp"
#include "platform/files/BoardReach.h"
#include "platform/log/Log.h"

using namespace pintalo::placement;

namespace {

bool sameBlock(const PlacedBlock& p, const PlacedBlock& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.cText == q.cText && p.type == q.type;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (pintalo::log::setQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The bytes as one `pos`: three whole numbers in range, or refused.
    PlacedBlock one;
    if (parsePos(text, one) && (std::abs(one.a) > 1000000 || std::abs(one.b) > 1000000 || std::abs(one.c) > 1000000))
        __builtin_trap();

    const PlacementModelFile file = PlacementModelFile::parse(text);
    if (!file.ok() && !file.models().empty()) __builtin_trap();
    for (const BlockModel& model : file.models()) {
        if (!pintalo::withinBoardReach(model.x, PlacementModelFile::kAreaSize) ||
            !pintalo::withinBoardReach(model.y, PlacementModelFile::kAreaSize))
            __builtin_trap();
        const auto types = paletteTypes(model, {});
        for (std::size_t i = 0; i < types.size(); ++i)
            if (std::count(types.begin(), types.end(), types[i]) != 1) __builtin_trap();
        for (const BlockLayer& layer : model.layers) {
            if (layer.blocks.size() > 400) continue;  // the exchange sort is quadratic
            std::vector<PlacedBlock> drawn = layer.blocks;
            sortForDrawing(drawn);
            // The same blocks, the lower ones first.
            if (drawn.size() != layer.blocks.size()) __builtin_trap();
            for (const PlacedBlock& b : layer.blocks) {
                auto inLayer = std::count_if(layer.blocks.begin(), layer.blocks.end(), [&](const PlacedBlock& o) { return sameBlock(o, b); });
                auto inDrawn = std::count_if(drawn.begin(), drawn.end(), [&](const PlacedBlock& o) { return sameBlock(o, b); });
                if (inLayer != inDrawn) __builtin_trap();
            }
            for (std::size_t i = 1; i < drawn.size(); ++i)
                if (drawn[i - 1].c > drawn[i].c) __builtin_trap();
            for (const PlacedBlock& b : drawn) {
                if (!pintalo::withinBoardReach(b.a, PlacementModelFile::kGridSize) ||
                    !pintalo::withinBoardReach(b.b, PlacementModelFile::kGridSize) ||
                    !pintalo::withinBoardReach(b.c, PlacementModelFile::kGridSize))
                    __builtin_trap();
                const pintalo::Point p = project(b, model.x, model.y);
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
            }
        }
    }
    return 0;
}
