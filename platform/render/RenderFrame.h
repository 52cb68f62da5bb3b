#pragma once
// The frame a renderer is drawing, as its parts see it: the renderer sets it at the start of
// each render, the damage walk adds to its damage, and the layer cache and the band painter
// read it and count what they draw.

#include <cstdint>
#include <memory>

#include "platform/display/Stage.h"
#include "platform/render/DamageRegion.h"

namespace pintalo {

// What the last frame did.
struct RenderStats {
    int leavesDrawn = 0;      // shapes and text fields painted, on screen or into layers
    int layersBuilt = 0;      // subtrees drawn into a new layer
    int layersReused = 0;     // layers composited exactly
    int layersStretched = 0;  // layers composited under a changed transform
    double damagedArea = 0;   // pixels repainted
};

struct RenderFrame {
    uint64_t renderer = 0;  // the renderer drawing it: records of objects it draws carry this owner
    uint64_t number = 0;    // frames rendered so far by that renderer, this one included
    const Stage* stage = nullptr;  // during a render
    int width = 0, height = 0;     // device pixels
    // Stage pixels to device pixels: the scale the stage is drawn at (its root's matrix).
    Matrix root;
    std::unique_ptr<DamageRegion> damage;  // what this frame repaints
    RenderStats stats;

    double screenArea() const { return static_cast<double>(width) * height; }
};

}  // namespace pintalo
