/*
 * Keeps a subtree's pixels in a Cairo surface split into bands, and answers whether and where they
 * can be shown under a later screen matrix. The constructor charges the surface to the shared
 * budget and the destructor gives the same amount back. missing_ always equals the number of false
 * entries in ready_, which setBandReady() and invalidate() keep true by changing both together.
 */
#include "platform/render/Layer.h"

#include <algorithm>
#include <cmath>

namespace pintalo {

namespace {
// The tolerance absorbs rounding left by matrix arithmetic.
bool isWhole(double v) { return std::fabs(v - std::round(v)) < 1e-9; }
}  // namespace

size_t Layer::bytesFor(const Rect& r) {
    if (r.isEmpty()) return 0;
    return static_cast<size_t>(r.width) * static_cast<size_t>(r.height) * 4;
}

Layer::Layer(const Rect& deviceBounds, const Matrix& raster, std::shared_ptr<LayerBudget> budget)
    : bounds_(deviceBounds.roundedOut()), raster_(raster), budget_(std::move(budget)) {
    if (bounds_.isEmpty()) return;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(bounds_.width),
                                          static_cast<int>(bounds_.height));
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
    bytes_ = bytesFor(bounds_);
    if (budget_) budget_->used += bytes_;
    // Rounded up so that a short last band counts: 300 rows give (300 + 127) / 128 = 3 bands, the
    // last of 44 rows.
    missing_ = (static_cast<int>(bounds_.height) + kBandRows - 1) / kBandRows;
    ready_.assign(static_cast<size_t>(missing_), false);
}

// Rows 100 to 260 give floor(0.78) = 0 and ceil(2.03) = 3, bands 0 to 2. Clamping turns a range
// wholly outside the layer into an empty one.
std::pair<int, int> Layer::bandsFor(double y0, double y1) const {
    const int n = bandCount();
    int first = static_cast<int>(std::floor(y0 / kBandRows));
    int last = static_cast<int>(std::ceil(y1 / kBandRows));
    return {std::clamp(first, 0, n), std::clamp(last, 0, n)};
}

void Layer::setBandReady(int band) {
    // A band already ready must not lower missing_ twice.
    if (ready_[static_cast<size_t>(band)]) return;
    ready_[static_cast<size_t>(band)] = true;
    --missing_;
}

void Layer::invalidate(const Rect& r) {
    // Only the sides are tested here; a rectangle above or below the layer gets no bands from
    // bandsFor().
    if (r.isEmpty() || r.right() <= 0 || r.x >= bounds_.width) return;
    auto [first, last] = bandsFor(r.y, r.bottom());
    for (int b = first; b < last; ++b) {
        if (!ready_[static_cast<size_t>(b)]) continue;
        ready_[static_cast<size_t>(b)] = false;
        ++missing_;
    }
}

Rect Layer::bandRect(int band) const {
    const double y = static_cast<double>(band) * kBandRows;
    return {0, y, bounds_.width, std::min<double>(kBandRows, bounds_.height - y)};
}

Layer::~Layer() {
    if (surface_) cairo_surface_destroy(surface_);
    if (budget_) budget_->used -= bytes_;
}

bool Layer::exactFor(const Matrix& s) const {
    return s.a == raster_.a && s.b == raster_.b && s.c == raster_.c && s.d == raster_.d &&
           isWhole(s.tx - raster_.tx) && isWhole(s.ty - raster_.ty);
}

bool Layer::stretchableTo(const Matrix& s) const {
    // The relative linear map from the raster's space to the new one.
    Matrix r0{raster_.a, raster_.b, raster_.c, raster_.d, 0, 0};
    Matrix s0{s.a, s.b, s.c, s.d, 0, 0};
    // With both moves zeroed, only scale, rotation and skew remain. A raster scale of 2 shown at
    // 2.4 gives 1.2 and passes; at 3 it gives 1.5 and fails.
    Matrix rel = s0 * r0.inverted();
    double sx = std::hypot(rel.a, rel.b), sy = std::hypot(rel.c, rel.d);
    auto modest = [](double k) { return k >= 0.5 && k <= 1.25; };
    return std::isfinite(sx) && std::isfinite(sy) && modest(sx) && modest(sy);
}

Matrix Layer::deviceToLayer(const Matrix& screen) const {
    // Applied right to left: back to the subtree's own space, forward through the raster matrix,
    // then shifted so that the layer's corner is at 0, 0.
    return Matrix::translation(-bounds_.x, -bounds_.y) * raster_ * screen.inverted();
}

Point Layer::originFor(const Matrix& screen) const {
    return {bounds_.x + std::round(screen.tx - raster_.tx), bounds_.y + std::round(screen.ty - raster_.ty)};
}

}  // namespace pintalo
