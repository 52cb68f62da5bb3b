/*
 * Turns grid places into screen places and orders blocks for drawing and for the palette. The
 * functions keep no state; modelTop goes through project, so its result follows the same steps.
 */
#include "activities/placement3d/IsoLayout.h"

#include <algorithm>
#include <utility>

namespace pintalo::placement {

// For a = 2, b = 1, c = 1 and origin (0, 0) this gives x = 86.65 and y = -150 - 100 = -250; up is
// negative.
Point project(const PlacedBlock& block, int gx, int gy) {
    return {(block.a - block.b) * kStepX + gx, -(block.a + block.b) * kStepY - block.c * kStepZ + gy};
}

double modelTop(const BlockModel& model) {
    double top = 0;
    for (const BlockLayer& layer : model.layers)
        for (const PlacedBlock& block : layer.blocks) top = std::min(top, project(block, model.x, model.y).y - kBlockAbove);
    return top;
}

void sortForDrawing(std::vector<PlacedBlock>& blocks) {
    const std::size_t n = blocks.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const PlacedBlock& p = blocks[i];
            const PlacedBlock& q = blocks[j];
            // Sums in long long: grid numbers may be large, their sums must not wrap.
            const long long sp = static_cast<long long>(p.a) + p.b;
            const long long sq = static_cast<long long>(q.a) + q.b;
            // With heights written alike, sums 1 and 3 are swapped: the block with sum 3 stands
            // higher on the screen and is drawn first.
            if (p.c > q.c || (p.cText == q.cText && sp < sq)) std::swap(blocks[i], blocks[j]);
        }
    }
}

std::vector<std::string> paletteTypes(const BlockModel& model, const std::function<bool(const std::string&)>& usable) {
    std::vector<std::string> types;
    for (const BlockLayer& layer : model.layers) {
        for (const PlacedBlock& block : layer.blocks) {
            if (std::find(types.begin(), types.end(), block.type) != types.end()) continue;
            if (usable && !usable(block.type)) continue;
            types.push_back(block.type);
        }
    }
    return types;
}

}  // namespace pintalo::placement
