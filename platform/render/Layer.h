#pragma once
// A cached picture of a static subtree at device resolution, with the screen matrix it was
// drawn under. It is reused as is while the subtree only moves by whole pixels, and drawn
// stretched (softly) while its transform animates.

#include <cairo.h>

#include <cstddef>
#include <memory>

#include "platform/display/Geometry.h"

namespace pintalo {

// Memory shared by all layers of one renderer.
struct LayerBudget {
    size_t used = 0;
    size_t limit = 0;
    bool fits(size_t bytes) const { return used + bytes <= limit; }
};

class Layer {
public:
    // An empty (transparent) layer covering `deviceBounds` (whole pixels).
    Layer(const Rect& deviceBounds, const Matrix& raster, std::shared_ptr<LayerBudget> budget);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    static size_t bytesFor(const Rect& deviceBounds);

    bool ok() const { return surface_ != nullptr; }
    cairo_surface_t* surface() const { return surface_; }
    const Rect& bounds() const { return bounds_; }
    const Matrix& raster() const { return raster_; }

    // True when `screen` is the raster matrix moved by whole device pixels.
    bool exactFor(const Matrix& screen) const;
    // True when `screen` differs from the raster matrix by a modest scale (and any rotation
    // or move), so that stretching the picture still looks right for a moment.
    bool stretchableTo(const Matrix& screen) const;
    // From device space under `screen` to the layer's pixels.
    Matrix deviceToLayer(const Matrix& screen) const;

    // Drawn stretched in the last frame: it must be redrawn sharp once the motion stops.
    bool soft = false;

private:
    cairo_surface_t* surface_ = nullptr;
    Rect bounds_;
    Matrix raster_;
    size_t bytes_ = 0;
    std::shared_ptr<LayerBudget> budget_;
};

}  // namespace pintalo
