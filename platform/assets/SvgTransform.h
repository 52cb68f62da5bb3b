#pragma once
// SVG transform lists ("translate(10 5) rotate(30 50 50) scale(2)") and their split into the
// position, scale and rotation that a display object keeps.

#include <optional>
#include <string_view>

#include "platform/display/Geometry.h"

namespace pintalo {

// The product of the list, left to right; nothing when the text is malformed.
std::optional<Matrix> parseTransform(std::string_view text);

struct Decomposition {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;  // rotation in degrees
};

// Splits translate * rotate * scale, the order display objects use. Nothing when the matrix
// has skew (its columns are not perpendicular), which those five numbers cannot express.
std::optional<Decomposition> decompose(const Matrix& m);
// The same split, dropping any skew: the nearest position, rotation and scale.
Decomposition decomposeDroppingSkew(const Matrix& m);

}  // namespace pintalo
