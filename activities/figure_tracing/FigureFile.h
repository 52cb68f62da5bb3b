#pragma once
// The figure file shared by the tracing activities: models of parts of dots.
//
//   <CircuitArt>
//     <dots name="Cat" x="0" y="40">
//       <part1><dot xPos="-20" yPos="10"/> ...</part1>
//       <part2/> ...
//     </dots> ...
//   </CircuitArt>
//
// The k-th `dots` element is model `level` k. Part i of a model is looked up by the name
// `part` i, for i from 1 to the model's number of child elements, so a model whose
// children are not numbered parts without gaps loses the missing ones (logged). A dot without
// numeric xPos/yPos, or beyond the reach of a board of `boardSize` (platform/files/BoardReach.h),
// is left out (logged).

#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Geometry.h"

namespace pintalo {

using FigurePart = std::vector<Point>;

struct FigureModel {
    std::string name;
    int x = 0;  // integer parts of the offsets, truncated toward zero
    int y = 0;
    std::vector<FigurePart> parts;  // as read: parts with fewer than two dots included
};

struct FigureFile {
    std::vector<FigureModel> models;
    std::string error;  // empty when the text parsed as a figure file

    bool ok() const { return error.empty(); }
    static FigureFile parse(std::string_view text, double boardSize);
};

// The parts that can be traced: those with at least two dots, in their order.
std::vector<FigurePart> traceableParts(const std::vector<FigurePart>& parts);
// Segments of traceable parts: the sum of (dots - 1).
int segmentCount(const std::vector<FigurePart>& parts);

}  // namespace pintalo
