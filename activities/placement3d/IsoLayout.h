#pragma once
// Where blocks stand on screen and in which order they are drawn: the isometric projection of
// the grid, the drawing order within a layer, and the palette order of a model's block types.

#include <functional>
#include <string>
#include <vector>

#include "activities/placement3d/PlacementModelFile.h"
#include "platform/display/Geometry.h"

namespace pintalo::placement {

inline constexpr double kStepX = 86.65;   // across, per unit of a - b
inline constexpr double kStepY = 50;      // up, per unit of a + b
inline constexpr double kStepZ = 100;     // up, per unit of c

// The block's place in the building area, for a model whose origin is (gx, gy).
Point project(const PlacedBlock& block, int gx, int gy);

// How far a block's symbol reaches above its place (its top corner).
inline constexpr double kBlockAbove = 100;

// The top of the finished model in the building area (the smallest y any of its blocks
// reaches); 0 for a model without blocks.
double modelTop(const BlockModel& model);

// The drawing order of a layer, nearer blocks after farther ones: an exchange over every pair
// i < j that swaps when c_i > c_j, or when the two heights are written alike and
// a_i + b_i < a_j + b_j.
void sortForDrawing(std::vector<PlacedBlock>& blocks);

// The model's block types in order of first appearance (layers in order, blocks in document
// order), counting only blocks of the types that `usable` accepts.
std::vector<std::string> paletteTypes(const BlockModel& model, const std::function<bool(const std::string&)>& usable);

}  // namespace pintalo::placement
