#pragma once
// Draws the missing bands of layers: at once, where a frame needs them as it paints, or
// listed first and then drawn side by side by the band workers, a run of bands for each job.

#include <vector>

#include "platform/display/Container.h"
#include "platform/render/BandWorkers.h"
#include "platform/render/Layer.h"
#include "platform/render/RenderFrame.h"

namespace pintalo {

class LayerFiller {
public:
    explicit LayerFiller(RenderFrame& frame) : frame_(frame) {}

    // While set, fillNeeded lists the bands instead of drawing them.
    void setListing(bool listing) { listing_ = listing; }
    // Draws (or lists) the bands of the layer that this frame's damage needs where it shows.
    void fillNeeded(Layer& layer, const Container& c, const Matrix& screen, const Rect& shown);
    // Lists bands first .. last - 1 of the layer, for drawListed.
    void list(Layer& layer, const Container& c, const Matrix& screen, int first, int last);
    // Draws every listed band still missing, each once, side by side.
    void drawListed(BandWorkers& workers);

private:
    // Draws the missing bands among first .. last - 1.
    void fill(Layer& layer, const Container& c, const Matrix& screen, int first, int last);

    struct Listed {
        Layer* layer;
        const Container* c;
        Matrix screen;
        int first, last;  // bands of the layer
    };
    RenderFrame& frame_;
    std::vector<Listed> listed_;
    bool listing_ = false;
};

}  // namespace pintalo
