/*
 * Repaints the damaged part of a frame, either in one pass or as horizontal bands run by several
 * threads. paint() chooses, bandsOfDamage() cuts the damage into bands of similar repainted area,
 * and paintBand() does the drawing in both cases. Bands cover separate rows of one pixel buffer
 * and record their leaves in separate lists, so the jobs need no lock for either. The frame's leaf
 * count is updated only by the calling thread.
 */
#include "platform/render/BandPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/CairoGuards.h"

namespace pintalo {

namespace {

// A frame repainting at least this much of the screen is painted in bands side by side
// (BandWorkers::kJobsPerPainter for each painter), none thinner than kMinBandRows.
constexpr double kBandedScreens = 0.0625;
constexpr int kMinBandRows = 32;

}  // namespace

// SOURCE replaces the old pixels, so a translucent background does not let the previous frame show
// through. OVER is put back for the drawing that follows; the caller's clip limits the fill.
void BandPainter::paintBackground(cairo_t* cr, Color bg) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, bg.r, bg.g, bg.b, bg.a);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void BandPainter::paint(Image& image, LayerHook* layers, const Occlusion* occlusion, BandWorkers& workers) {
    const DamageRegion& damage = *frame_.damage;
    std::vector<Band> bands;
    if (workers.painters() > 1 && damage.area() >= kBandedScreens * frame_.screenArea())
        bands = bandsOfDamage(workers.painters() * BandWorkers::kJobsPerPainter);
    // No bands were wanted, or the damage is too small to cut: the whole of it is painted straight
    // into the image.
    if (bands.size() <= 1) {
        frame_.stats.leavesDrawn += paintBand(damage, image.surface(), 0, layers, occlusion);
        return;
    }
    // Each band paints through a surface of its own on its rows of the frame.
    unsigned char* pixels = image.data();
    const int stride = image.stride();
    std::vector<std::vector<const DisplayObject*>> leaves(bands.size());
    workers.run(static_cast<int>(bands.size()), [&](int i) {
        const Band& band = bands[static_cast<size_t>(i)];
        const double w = image.width();
        // The region stays in frame coordinates, limited to this band's rows; paintBand() does the
        // shift to the band's own surface.
        DamageRegion region({0, static_cast<double>(band.y0), w, static_cast<double>(band.y1 - band.y0)});
        for (const Rect& r : band.rects) region.add(r);
        cairo_surface_t* rows = cairo_image_surface_create_for_data(
            pixels + static_cast<size_t>(band.y0) * stride, CAIRO_FORMAT_ARGB32, image.width(), band.y1 - band.y0, stride);
        if (cairo_surface_status(rows) == CAIRO_STATUS_SUCCESS)
            paintBand(region, rows, band.y0, layers, occlusion, &leaves[static_cast<size_t>(i)]);
        cairo_surface_destroy(rows);
    });
    // The bands wrote to the pixels through other surfaces, so Cairo has to be told that the
    // image's own surface changed.
    image.markDirty();
    // A leaf across several bands counts once.
    std::vector<const DisplayObject*> all;
    for (const auto& list : leaves) all.insert(all.end(), list.begin(), list.end());
    // std::unique only removes neighbours that are equal, so the pointers are sorted first.
    std::sort(all.begin(), all.end());
    frame_.stats.leavesDrawn += static_cast<int>(std::unique(all.begin(), all.end()) - all.begin());
}

int BandPainter::paintBand(const DamageRegion& region, cairo_surface_t* target, int y0, LayerHook* layers,
                           const Occlusion* occlusion, std::vector<const DisplayObject*>* leaves) const {
    CairoContext context(target);
    cairo_t* cr = context.get();
    // Frame rows become rows of the target: with y0 = 480, frame row 500 is drawn at row 20. The
    // painter's translation below makes the same shift, while culling and the object matrices keep
    // frame coordinates.
    for (const Rect& r : region.rects()) cairo_rectangle(cr, r.x, r.y - y0, r.width, r.height);
    cairo_clip(cr);
    paintBackground(cr, frame_.stage->background());
    Painter painter(cr, Painter::Mode::Tracked, Matrix::translation(0, -y0));
    painter.setCulling(&region);
    if (layers) painter.setLayerHook(layers);
    if (occlusion) painter.setOcclusion(occlusion);
    painter.setLeafList(leaves);
    painter.drawObject(*frame_.stage, frame_.root, 1.0);
    return painter.leavesDrawn();
}

std::vector<BandPainter::Band> BandPainter::bandsOfDamage(int count) const {
    const std::vector<Rect>& rects = frame_.damage->rects();
    if (rects.empty() || count < 2) return {};
    double top = rects[0].y, bottom = rects[0].bottom();
    for (const Rect& r : rects) {
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.bottom());
    }
    const int y0 = static_cast<int>(std::floor(top)), y1 = static_cast<int>(std::ceil(bottom));
    // The repainted width of each row (the rectangles do not overlap).
    std::vector<double> widths(static_cast<size_t>(std::max(0, y1 - y0)), 0.0);
    double total = 0;
    for (const Rect& r : rects)
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y) {
            widths[static_cast<size_t>(y - y0)] += r.width;
            total += r.width;
        }
    // A cut is the first row of the next band. One rectangle 1080 wide and 1920 tall with count 8
    // has an eighth of its area after 240 rows, so the cuts fall at 240, 480 and so on.
    std::vector<int> cuts{y0};
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
        sum += widths[static_cast<size_t>(y - y0)];
        const int k = static_cast<int>(cuts.size());
        // k is the number of the band being filled, and it closes once its share of the area is
        // reached. Both the closed band and the rows left over must have at least kMinBandRows, so
        // damage less than 64 rows tall stays in one piece.
        if (k < count && sum >= total * k / count && y + 1 - cuts.back() >= kMinBandRows && y1 - (y + 1) >= kMinBandRows)
            cuts.push_back(y + 1);
    }
    cuts.push_back(y1);
    std::vector<Band> bands;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        Band band{cuts[i], cuts[i + 1], {}};
        const Rect rows{0, static_cast<double>(band.y0), static_cast<double>(frame_.width),
                        static_cast<double>(band.y1 - band.y0)};
        for (const Rect& r : rects)
            if (Rect part = r.intersected(rows); !part.isEmpty()) band.rects.push_back(part);
        // A band lying wholly in a gap between rectangles has nothing to repaint and gets no job.
        if (!band.rects.empty()) bands.push_back(std::move(band));
    }
    return bands;
}

}  // namespace pintalo
