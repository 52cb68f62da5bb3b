#pragma once
// Paints a frame's damage into the frame's image. A frame that repaints a large area (the
// first drawing of a new screen) is cut into bands of about equal repainted area, painted
// side by side by a few threads (BandWorkers), each with its own context on its rows of the
// frame. Every band culls and draws as a whole frame would; the layer cache decides on each
// layer once (made, reused or stretched) and every band follows that choice.

#include <vector>

#include "platform/render/BandWorkers.h"
#include "platform/render/Image.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderFrame.h"

namespace pintalo {

class BandPainter {
public:
    explicit BandPainter(RenderFrame& frame) : frame_(frame) {}

    // Paints the frame's damage into `image` (the frame's size), counting the leaves drawn.
    // `layers` draws the containers it keeps as layers, `occlusion` skips what is hidden;
    // either may be null.
    void paint(Image& image, LayerHook* layers, const Occlusion* occlusion, BandWorkers& workers);

    static void paintBackground(cairo_t* cr, Color background);

private:
    // Paints the rectangles of `region` into `target`, whose top row is row y0 of the frame;
    // returns the leaves drawn.
    int paintBand(const DamageRegion& region, cairo_surface_t* target, int y0, LayerHook* layers,
                  const Occlusion* occlusion, std::vector<const DisplayObject*>* leaves = nullptr) const;
    // The frame's damage cut into bands of about equal area, each with its rows.
    struct Band {
        int y0, y1;
        std::vector<Rect> rects;
    };
    std::vector<Band> bandsOfDamage(int count) const;

    RenderFrame& frame_;
};

}  // namespace pintalo
