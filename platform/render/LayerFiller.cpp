#include "platform/render/LayerFiller.h"

#include <algorithm>

#include "platform/render/CairoGuards.h"
#include "platform/render/Painter.h"

namespace pintalo {

namespace {

// Draws rows of the layer (whole bands) into `target`, whose top row is the layer's row
// `top`; returns the leaves drawn. Marks nothing ready.
int drawLayerRows(cairo_surface_t* target, int top, const Layer& layer, const Container& c, const Matrix& screen,
                  const Rect& rows) {
    const Point at = layer.originFor(screen);
    const Rect onScreen{at.x, at.y + rows.y, rows.width, rows.height};
    DamageRegion cull(onScreen);
    cull.addAll();
    CairoContext context(target);
    cairo_rectangle(context.get(), rows.x, rows.y - top, rows.width, rows.height);
    cairo_clip(context.get());
    cairo_set_operator(context.get(), CAIRO_OPERATOR_CLEAR);  // a band drawn again starts empty
    cairo_paint(context.get());
    cairo_set_operator(context.get(), CAIRO_OPERATOR_OVER);
    Painter inner(context.get(), Painter::Mode::Tracked, Matrix::translation(-at.x, -at.y - top));
    inner.setCulling(&cull);
    inner.drawContent(c, screen, 1.0, Painter::OwnClip::Skip);
    return inner.leavesDrawn();
}

// The rows of a layer that bands first .. last - 1 cover.
Rect rowsOfBands(const Layer& layer, int first, int last) {
    const Rect top = layer.bandRect(first), bottom = layer.bandRect(last - 1);
    return {0, top.y, top.width, bottom.bottom() - top.y};
}

}  // namespace

void LayerFiller::list(Layer& layer, const Container& c, const Matrix& screen, int first, int last) {
    listed_.push_back({&layer, &c, screen, first, last});
}

void LayerFiller::fillNeeded(Layer& layer, const Container& c, const Matrix& screen, const Rect& shown) {
    if (layer.complete()) return;
    const Point at = layer.originFor(screen);
    for (const Rect& r : frame_.damage->rects()) {
        const Rect need = r.intersected(shown);
        if (need.isEmpty()) continue;
        auto [first, last] = layer.bandsFor(need.y - at.y, need.bottom() - at.y);
        if (listing_)
            list(layer, c, screen, first, last);
        else
            fill(layer, c, screen, first, last);
    }
}

void LayerFiller::fill(Layer& layer, const Container& c, const Matrix& screen, int first, int last) {
    for (int b = first; b < last;) {
        if (layer.bandReady(b)) {
            ++b;
            continue;
        }
        // A run of missing bands is drawn in one pass.
        int end = b;
        while (end < last && !layer.bandReady(end)) ++end;
        frame_.stats.leavesDrawn += drawLayerRows(layer.surface(), 0, layer, c, screen, rowsOfBands(layer, b, end));
        for (int k = b; k < end; ++k) layer.setBandReady(k);
        b = end;
    }
}

void LayerFiller::drawListed(BandWorkers& workers) {
    if (listed_.empty()) return;
    // Each missing band once, in runs of a few bands: one job each.
    struct Job {
        const Listed* from;
        int first, last;
    };
    // The missing bands, each once, in the order of the layers and their rows.
    std::vector<std::pair<const Listed*, int>> missing;
    for (const Listed& p : listed_)
        for (int b = p.first; b < p.last; ++b) {
            if (p.layer->bandReady(b)) continue;
            const bool taken = std::any_of(missing.begin(), missing.end(),
                                           [&](const auto& m) { return m.first->layer == p.layer && m.second == b; });
            if (!taken) missing.emplace_back(&p, b);
        }
    std::stable_sort(missing.begin(), missing.end(), [](const auto& x, const auto& y) {
        return x.first->layer != y.first->layer ? x.first->layer < y.first->layer : x.second < y.second;
    });
    const int slots = workers.painters() * BandWorkers::kJobsPerPainter;
    const int run = std::max(1, (static_cast<int>(missing.size()) + slots - 1) / slots);
    std::vector<Job> jobs;
    for (size_t i = 0; i < missing.size();) {
        // A run of adjacent bands of one layer, drawn in one pass.
        size_t end = i + 1;
        while (end < missing.size() && static_cast<int>(end - i) < run &&
               missing[end].first->layer == missing[i].first->layer && missing[end].second == missing[end - 1].second + 1)
            ++end;
        jobs.push_back({missing[i].first, missing[i].second, missing[end - 1].second + 1});
        i = end;
    }
    // Each job draws through a surface of its own on its rows of the layer.
    std::vector<int> leaves(jobs.size(), 0);
    std::vector<std::pair<unsigned char*, int>> pixels(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        cairo_surface_t* surface = jobs[i].from->layer->surface();
        cairo_surface_flush(surface);
        pixels[i] = {cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface)};
    }
    workers.run(static_cast<int>(jobs.size()), [&](int i) {
        const Job& job = jobs[static_cast<size_t>(i)];
        const Layer& layer = *job.from->layer;
        const Rect rows = rowsOfBands(layer, job.first, job.last);
        const int y0 = static_cast<int>(rows.y);
        const auto& [data, stride] = pixels[static_cast<size_t>(i)];
        cairo_surface_t* target =
            cairo_image_surface_create_for_data(data + static_cast<size_t>(y0) * stride, CAIRO_FORMAT_ARGB32,
                                                static_cast<int>(rows.width), static_cast<int>(rows.height), stride);
        if (cairo_surface_status(target) == CAIRO_STATUS_SUCCESS)
            leaves[static_cast<size_t>(i)] = drawLayerRows(target, y0, layer, *job.from->c, job.from->screen, rows);
        cairo_surface_destroy(target);
    });
    for (size_t i = 0; i < jobs.size(); ++i) {
        Layer& layer = *jobs[i].from->layer;
        cairo_surface_mark_dirty(layer.surface());
        for (int b = jobs[i].first; b < jobs[i].last; ++b) layer.setBandReady(b);
        frame_.stats.leavesDrawn += leaves[i];
    }
    listed_.clear();
}

}  // namespace pintalo
