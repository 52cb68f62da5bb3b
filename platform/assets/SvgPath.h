#pragma once
// SVG path data ("M 10 10 h 20 a 5 5 0 0 1 5 5 z") into the drawing's path commands.
// Every command, absolute and relative, is supported; quadratic curves and elliptical arcs
// become cubic curves.

#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Graphics.h"

namespace pintalo {

struct PathData {
    std::vector<PathCommand> commands;
    // Empty when the whole text was read. Otherwise what went wrong; the commands then hold
    // everything before the fault, which is how SVG renders a faulty path.
    std::string error;
};

PathData parsePathData(std::string_view d);

// Appends the cubic curves that trace an SVG elliptical arc from `from` to `to` (at most one
// per quarter turn). Zero radii give a straight line; equal end points give nothing.
void appendArc(std::vector<PathCommand>& out, Point from, double rx, double ry, double xAxisRotationDegrees,
               bool largeArc, bool sweep, Point to);

// The tight bounding box of a path's geometry (curve extremes, not control points).
Rect pathBounds(const std::vector<PathCommand>& commands);

// Every point of the path mapped through a matrix (affine maps keep cubic curves exact).
void transformPath(std::vector<PathCommand>& commands, const Matrix& m);

}  // namespace pintalo
