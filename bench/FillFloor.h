#pragma once
// The floor every drawing benchmark is measured against: one opaque full-screen fill of a
// 1080x1920 image, the cost of touching every pixel once. Measured once per run.

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace pintalo {

// Median time of one fill, in seconds.
inline double fillSeconds() {
    static double seconds = [] {
        constexpr int w = 1080, h = 1920;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        std::vector<double> times;
        for (int i = 0; i < 60; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgb(cr, 0.2, 0.4 + (i % 2) * 0.1, 0.6);
            cairo_paint(cr);
            cairo_surface_flush(s);
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }();
    return seconds;
}

}  // namespace pintalo
