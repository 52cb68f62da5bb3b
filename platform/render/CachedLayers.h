#pragma once
// The layers a renderer keeps: a container whose subtree has not changed for a few frames,
// that covers a fair area and holds more than one drawing or one costly drawing (a still
// background that takes a millisecond or more to draw), is kept as a picture at device
// resolution. The picture is
// reused exactly while the container only moves by whole pixels. While its transform
// animates (a scale, a rotation, a move by fractions of a pixel) the picture is drawn
// stretched with bilinear sampling, which looks slightly soft; the frame after the motion
// stops it is drawn again sharp (the renderer asks the stage for that frame itself). Any
// change inside the subtree drops its picture; subtrees that keep changing wait longer before
// they are cached again. A layer is drawn band by band: the bands a frame needs when it first
// shows, and the rest a few at a time in frames that repaint little, so a still sheet is
// ready before it moves and no frame draws a whole layer at once (LayerFiller draws them).
//
// The damage walk tells the cache which layers a change drops and which wait to be made or
// finished; the painter asks it, container by container, to draw a layer instead.

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/render/BandWorkers.h"
#include "platform/render/Layer.h"
#include "platform/render/LayerFiller.h"
#include "platform/render/NodeRecord.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderFrame.h"

namespace pintalo {

class CachedLayers : public LayerHook {
public:
    explicit CachedLayers(RenderFrame& frame);

    // A frame begins: no layer has been drawn stretched in it yet.
    void startFrame() { stretchedArea_ = 0; }
    // All layers together hold at most this many bytes.
    void setAllowance(size_t bytes) { budget_->limit = bytes; }
    size_t bytes() const { return budget_->used; }
    // Layers wait to be made or finished in frames with time to spare.
    bool preparing() const { return !waiting_.empty(); }
    // Layers drawn stretched wait to be drawn sharp once their motion stops.
    bool softening() const { return !softLayers_.empty(); }

    // The container's layer is lost to a change inside it: the container waits longer before
    // it is cached again.
    static void dropForChange(NodeRecord& rec);
    // The container's layer is to be made or finished in a frame with time to spare.
    void await(const DisplayObject& c, NodeRecord& rec);

    // Stretched layers at rest are dropped, their area repainted (drawing makes them anew).
    void sharpenSoftLayers(const Stage& stage);
    // A subtree taken off the stage but kept alive gives up its picture's memory.
    void releaseDetachedLayers(const Stage& stage);
    // Before a frame is painted: how each container it reaches is drawn (the walk the painter
    // makes), with the layer bands it needs drawn side by side. `occlusion` (or null) says
    // what the painter skips.
    void decideBeforePainting(const Occlusion* occlusion, BandWorkers& workers);
    // After a frame that repainted little: containers still long enough get their layer, and
    // unfinished layers their missing bands, a few rows a frame.
    void prepare(Stage& stage, BandWorkers& workers);

    bool drawLayer(Painter& painter, const Container& c, const Matrix& screen, double alpha,
                   const std::optional<Color>& tint) override;

private:
    enum class LayerUse { Vectors, Exact, Stretched };
    // Decides how the container is drawn this frame, making or finishing its layer as needed.
    LayerUse chooseLayerUse(const Container& c, NodeRecord& rec, const Matrix& screen, const Rect& bounds);
    // The choice for this frame: made by the first band that reaches the container, followed
    // by the others.
    LayerUse decideLayer(const Container& c, const Matrix& screen);
    void decideLayers(const DisplayObject& o, const Matrix& parent, const Occlusion* occlusion);
    enum class Calm { Require, Ignore };
    bool worthALayer(const Container& c, const NodeRecord& rec, const Rect& bounds, Calm calm = Calm::Require) const;
    // A new, empty layer for the container, drawn under `screen`.
    Layer* startLayer(const Container& c, NodeRecord& rec, const Matrix& screen);

    RenderFrame& frame_;
    std::shared_ptr<LayerBudget> budget_;
    std::mutex layerTurn_;  // bands painted side by side decide on layers one at a time
    double stretchedArea_ = 0;  // pixels of layers drawn stretched this frame
    LayerFiller filler_;
    std::vector<WeakHandle<DisplayObject>> softLayers_;
    std::vector<WeakHandle<DisplayObject>> layered_;  // objects that may hold a layer
    std::vector<WeakHandle<DisplayObject>> waiting_;  // containers whose layer is to be made or finished
};

}  // namespace pintalo
