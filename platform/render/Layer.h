#pragma once
// A cached picture of a static subtree at device resolution, with the screen matrix it was
// drawn under. It is reused as is while the subtree only moves by whole pixels, and drawn
// stretched (softly) while its transform animates. It is filled band by band; a band not yet
// drawn is transparent.

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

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
    // The layer's top left on screen under `screen`: where it was drawn, moved by the whole
    // pixels since.
    Point originFor(const Matrix& screen) const;

    // Drawn stretched in the last frame: it must be redrawn sharp once the motion stops.
    bool soft = false;

    // A layer is drawn band by band, as its parts are first needed or when a frame has time
    // to spare: bands are kBandRows rows of the layer, whole width.
    static constexpr int kBandRows = 128;
    int bandCount() const { return static_cast<int>(ready_.size()); }
    bool complete() const { return missing_ == 0; }
    int missingBands() const { return missing_; }
    // The first and one past the last band that rows y0 .. y1 (layer pixels) touch.
    std::pair<int, int> bandsFor(double y0, double y1) const;
    bool bandReady(int band) const { return ready_[static_cast<size_t>(band)]; }
    void setBandReady(int band);
    // The bands that a rectangle (layer pixels) touches are to be drawn again.
    void invalidate(const Rect& r);
    // The band's rows as a rectangle in layer pixels.
    Rect bandRect(int band) const;

private:
    cairo_surface_t* surface_ = nullptr;
    Rect bounds_;
    Matrix raster_;
    size_t bytes_ = 0;
    std::shared_ptr<LayerBudget> budget_;
    std::vector<bool> ready_;
    int missing_ = 0;
};

}  // namespace pintalo
