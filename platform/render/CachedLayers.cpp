#include "platform/render/CachedLayers.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Shape.h"


namespace pintalo {

namespace {

// A layer must cover at least this many pixels to be worth its memory and compositing.
constexpr double kMinLayerArea = 64 * 64;
// And at most this many screens: enough for a scrolled sheet one and a half screens long.
constexpr double kMaxLayerScreens = 2;
// A frame that repainted less than this has time to spare for preparing layers, this much.
constexpr double kSpareFrameScreens = 0.25;
constexpr double kPrepareScreensPerFrame = 0.125;
// At most this many layers, and this many screens of them, are drawn stretched in one frame.
constexpr int kMaxStretched = 8;
constexpr double kMaxStretchedScreens = 1.5;
// A container of a single drawing is cached only when it is a background, half a screen
// large at least, whose drawing is costly: a millisecond or more at 1080x1920. A smaller
// drawing (a tile of a sheet) is left to the layer of the sheet around it. The cost is
// estimated from the drawing, in microseconds at that size (fitted to the activities' lawns,
// boards, papers and doorsteps, each within a third or so): a stroke costs most, a path
// command less, a filled path little.
constexpr double kCostlyDrawingUs = 1000;
constexpr double kStrokeUs = 14, kCommandUs = 0.4, kFillUs = 0.2, kTextUs = 50;
constexpr double kMinBackgroundScreens = 0.5;
// Frames a subtree must stay unchanged before it is cached; doubled each time a layer of
// it is lost to a change, up to 2 << kMaxBackoff.
constexpr int kMaxBackoff = 5;

// Counts drawn leaves below a container, stopping at `enough`.
int countLeaves(const Container& c, int enough) {
    int n = 0;
    for (const auto& child : c.children()) {
        if (!child->renderState().drawn) continue;
        if (const Container* sub = child->asContainer())
            n += countLeaves(*sub, enough - n);
        else
            ++n;
        if (n >= enough) break;
    }
    return n;
}

// The estimated drawing time (see kCostlyDrawingUs) of the drawn shapes below a container,
// stopping at `enough`.
double drawingCost(const Container& c, double enough) {
    double cost = 0;
    for (const auto& child : c.children()) {
        if (!child->renderState().drawn) continue;
        if (const Container* sub = child->asContainer()) {
            cost += drawingCost(*sub, enough - cost);
        } else if (const auto* shape = dynamic_cast<const Shape*>(child.get())) {
            const Graphics& g = shape->drawing();
            cost += kTextUs * static_cast<double>(g.texts().size());
            for (const PathItem& item : g.items()) {
                cost += kCommandUs * static_cast<double>(item.commands.size()) +
                        (item.stroke.kind == Paint::Kind::None ? 0 : kStrokeUs) +
                        (item.fill.kind == Paint::Kind::None ? 0 : kFillUs);
                if (cost >= enough) break;
            }
        }
        if (cost >= enough) break;
    }
    return cost;
}

// Whether a container below holds a layer of its own (a scrolled sheet inside a panel).
bool layerBelow(const Container& c) {
    for (const auto& child : c.children()) {
        const Container* sub = child->asContainer();
        if (!sub) continue;
        if (const auto* rec = NodeRecord::find(*sub); rec && rec->layer) return true;
        if (layerBelow(*sub)) return true;
    }
    return false;
}

int depthOf(const DisplayObject& o) {
    int d = 0;
    for (const DisplayObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

void dropLayersBelow(const Container& c) {
    for (const auto& child : c.children()) {
        if (auto* rec = NodeRecord::find(*child)) rec->layer.reset();
        if (const Container* sub = child->asContainer()) dropLayersBelow(*sub);
    }
}

}  // namespace

CachedLayers::CachedLayers(RenderFrame& frame)
    : frame_(frame), budget_(std::make_shared<LayerBudget>()), filler_(frame) {}

void CachedLayers::dropForChange(NodeRecord& rec) {
    rec.layer.reset();
    rec.layerDrops = std::min(rec.layerDrops + 1, kMaxBackoff);
}

void CachedLayers::await(const DisplayObject& c, NodeRecord& rec) {
    if (rec.awaitingLayer) return;
    rec.awaitingLayer = true;
    waiting_.push_back(c.weak());
}

void CachedLayers::sharpenSoftLayers(const Stage& stage) {
    std::vector<WeakHandle<DisplayObject>> still;
    for (auto& handle : softLayers_) {
        DisplayObject* o = handle.get();
        NodeRecord* rec = o ? NodeRecord::find(*o) : nullptr;
        if (!rec || !rec->layer || !rec->layer->soft) continue;
        if (rec->movedAt == frame_.number) {
            still.push_back(handle);  // still moving: this frame decides again
            continue;
        }
        // At rest: drop the stretched picture and repaint its area; drawing makes it anew.
        rec->layer.reset();
        if (o->stage() == &stage && o->renderState().drawn) frame_.damage->add(o->renderState().drawnBounds);
    }
    softLayers_ = std::move(still);
}

void CachedLayers::releaseDetachedLayers(const Stage& stage) {
    std::erase_if(layered_, [&](const WeakHandle<DisplayObject>& handle) {
        DisplayObject* o = handle.get();
        NodeRecord* rec = o ? NodeRecord::find(*o) : nullptr;
        if (!rec || !rec->layer) return true;
        if (o->stage() == &stage) return false;
        rec->layer.reset();
        return true;
    });
}

void CachedLayers::decideBeforePainting(const Occlusion* occlusion, BandWorkers& workers) {
    filler_.setListing(true);
    decideLayers(*frame_.stage, frame_.root, occlusion);
    filler_.setListing(false);
    filler_.drawListed(workers);
}

bool CachedLayers::drawLayer(Painter& painter, const Container& c, const Matrix& screen, double alpha,
                             const std::optional<Color>& tint) {
    if (&c == frame_.stage) return false;
    NodeRecord& rec = NodeRecord::of(c);
    bool turned = false;
    const std::optional<Rect> clip = Painter::snappedClip(c, screen, turned);
    // Where the layer shows: the container's bounds, cut by its clip.
    const Rect bounds = clip ? c.renderState().drawnBounds.intersected(*clip) : c.renderState().drawnBounds;
    switch (decideLayer(c, screen)) {
        case LayerUse::Vectors: return false;
        case LayerUse::Exact: {
            const Point at = rec.layer->originFor(screen);
            painter.composite(rec.layer->surface(), Matrix::translation(-at.x, -at.y), Painter::Sampling::Exact, alpha,
                              tint, bounds);
            return true;
        }
        case LayerUse::Stretched:
            painter.composite(rec.layer->surface(), rec.layer->deviceToLayer(screen), Painter::Sampling::Smooth, alpha,
                              tint, bounds);
            return true;
    }
    return false;
}

CachedLayers::LayerUse CachedLayers::decideLayer(const Container& c, const Matrix& screen) {
    NodeRecord& rec = NodeRecord::of(c);
    std::lock_guard<std::mutex> turn(layerTurn_);
    if (rec.layerFrame != frame_.number) {
        rec.layerFrame = frame_.number;
        bool turned = false;
        const std::optional<Rect> clip = Painter::snappedClip(c, screen, turned);
        const Rect bounds = clip ? c.renderState().drawnBounds.intersected(*clip) : c.renderState().drawnBounds;
        if (turned) rec.layer.reset();  // a turned clip is cut softly, by a group: no layer
        rec.layerUse = static_cast<int>(turned ? LayerUse::Vectors : chooseLayerUse(c, rec, screen, bounds));
    }
    return static_cast<LayerUse>(rec.layerUse);
}

void CachedLayers::decideLayers(const DisplayObject& o, const Matrix& parent, const Occlusion* occlusion) {
    // The painter's own walk: what it skips, and the containers it would ask about.
    if (!o.visible() || o.alpha() <= 0) return;
    const RenderState& st = o.renderState();
    if (!st.drawn || !frame_.damage->intersects(st.drawnBounds)) return;
    if (occlusion && occlusion->hidden(o)) return;
    const Container* c = o.asContainer();
    if (!c) return;
    const Matrix screen = parent * o.drawMatrix();
    if (!Painter::invertible(screen)) return;
    if (c != frame_.stage && decideLayer(*c, screen) != LayerUse::Vectors) return;
    for (const auto& child : c->children()) decideLayers(*child, screen, occlusion);
}

CachedLayers::LayerUse CachedLayers::chooseLayerUse(const Container& c, NodeRecord& rec, const Matrix& screen,
                                                    const Rect& bounds) {
    if (rec.layer) {
        Layer& layer = *rec.layer;
        if (layer.exactFor(screen)) {
            filler_.fillNeeded(layer, c, screen, bounds);
            layer.soft = false;
            ++frame_.stats.layersReused;
            return LayerUse::Exact;
        }
        // Stretching samples every pixel of the layer: many layers stretched at once (a
        // zooming picture of many parts, each cached) cost more than drawing their vectors.
        const Rect shownArea = bounds.intersected(frame_.damage->limits());
        const double area = shownArea.isEmpty() ? 0 : shownArea.width * shownArea.height;
        if (rec.movedAt == frame_.number && layer.complete() && layer.stretchableTo(screen) &&
            stretchedArea_ + area <= kMaxStretchedScreens * frame_.screenArea() &&
            frame_.stats.layersStretched < kMaxStretched) {
            stretchedArea_ += area;
            if (!layer.soft) softLayers_.push_back(c.weak());
            layer.soft = true;
            ++frame_.stats.layersStretched;
            return LayerUse::Stretched;
        }
        rec.layer.reset();  // too far from how it was drawn, or at rest: draw it anew
    }
    if (bounds.isEmpty()) return LayerUse::Vectors;
    // While it zooms or turns, a picture made now would be stretched from the next frame on:
    // it is made once the motion stops. A frame that repaints much of the screen draws it as
    // it is: making the picture there too would cost that frame both; a frame with time to
    // spare makes it. A container sliding by whole pixels (a dragged sheet) gets its picture
    // at once all the same: every frame of the drag repaints much of the screen, so none
    // would have time to spare, and each would draw it from its vectors again.
    const bool busyFrame =
        frame_.damage->area() > kSpareFrameScreens * frame_.screenArea() && rec.movedAt != frame_.number;
    if (rec.scaledAt == frame_.number || busyFrame || !worthALayer(c, rec, rec.contentBounds)) {
        // Worth one once it has been still for a while: a frame with time to spare makes it.
        if (!rec.awaitingLayer && worthALayer(c, rec, rec.contentBounds, Calm::Ignore)) await(c, rec);
        return LayerUse::Vectors;
    }
    Layer* layer = startLayer(c, rec, screen);
    if (!layer) return LayerUse::Vectors;
    filler_.fillNeeded(*layer, c, screen, bounds);
    return LayerUse::Exact;
}

bool CachedLayers::worthALayer(const Container& c, const NodeRecord& rec, const Rect& b, Calm calmRule) const {
    if (b.isEmpty()) return false;
    uint64_t calm = 2ull << std::min(rec.layerDrops, kMaxBackoff);
    if (calmRule == Calm::Require && frame_.number - rec.contentChangedAt < calm) return false;
    double area = b.width * b.height;
    if (area < kMinLayerArea || area > kMaxLayerScreens * frame_.screenArea()) return false;
    if (!b.intersects({0, 0, static_cast<double>(frame_.width), static_cast<double>(frame_.height)})) return false;
    if (!budget_->fits(Layer::bytesFor(b))) return false;
    // The inner layer stays: it is the one that moves, or changes, on its own.
    // A single cheap drawing is drawn as fast as its picture would be copied.
    const bool enoughToDraw =
        countLeaves(c, 2) >= 2 ||
        (area >= kMinBackgroundScreens * frame_.screenArea() && drawingCost(c, kCostlyDrawingUs) >= kCostlyDrawingUs);
    return enoughToDraw && !layerBelow(c);
}

Layer* CachedLayers::startLayer(const Container& c, NodeRecord& rec, const Matrix& screen) {
    auto layer = std::make_unique<Layer>(rec.contentBounds, screen, budget_);
    if (!layer->ok()) return nullptr;
    ++frame_.stats.layersBuilt;
    dropLayersBelow(c);
    rec.layer = std::move(layer);
    layered_.push_back(c.weak());
    return rec.layer.get();
}

void CachedLayers::prepare(Stage& stage, BandWorkers& workers) {
    // The menu's sheet is ready before the first drag, a chooser's before the first swipe.
    if (frame_.damage->area() > kSpareFrameScreens * frame_.screenArea()) {
        if (!waiting_.empty()) stage.requestRender();
        return;
    }
    double rowsLeft = kPrepareScreensPerFrame * frame_.height;
    // Inner containers first: a sheet that scrolls inside a panel gets the layer, and the
    // panel then keeps none of its own.
    std::stable_sort(waiting_.begin(), waiting_.end(), [](const auto& a, const auto& b) {
        const DisplayObject *x = a.get(), *y = b.get();
        return (x ? depthOf(*x) : 0) > (y ? depthOf(*y) : 0);
    });
    std::vector<WeakHandle<DisplayObject>> still, filling;
    for (auto& handle : waiting_) {
        DisplayObject* o = handle.get();
        const Container* c = o ? o->asContainer() : nullptr;
        NodeRecord* rec = c ? NodeRecord::find(*c) : nullptr;
        if (!rec) continue;
        const bool shown = o->stage() == &stage && c->renderState().drawn && rec->known && rec->owner == frame_.renderer;
        if (!shown || (rec->layer && rec->layer->complete())) {
            rec->awaitingLayer = false;
            continue;
        }
        if (rowsLeft <= 0) {
            still.push_back(handle);
            continue;
        }
        bool turned = false;
        Painter::snappedClip(*c, rec->screen, turned);
        if (turned || !worthALayer(*c, *rec, rec->contentBounds, Calm::Ignore)) {
            rec->awaitingLayer = false;
            continue;
        }
        if (!rec->layer) {
            if (!worthALayer(*c, *rec, rec->contentBounds) || rec->scaledAt == frame_.number) {
                still.push_back(handle);  // not still long enough yet
                continue;
            }
            filler_.drawListed(workers);  // a new layer drops those below it: the listed bands first
            if (!startLayer(*c, *rec, rec->screen)) {
                rec->awaitingLayer = false;
                continue;
            }
        }
        Layer& layer = *rec->layer;
        if (!layer.exactFor(rec->screen)) {
            still.push_back(handle);  // moving: it is drawn as it is for now
            continue;
        }
        // Its next missing bands, as many rows as the frame can spare, drawn side by side below.
        for (int b = 0; b < layer.bandCount() && rowsLeft > 0; ++b) {
            if (layer.bandReady(b)) continue;
            rowsLeft -= layer.bandRect(b).height;
            filler_.list(layer, *c, rec->screen, b, b + 1);
        }
        filling.push_back(handle);
    }
    filler_.drawListed(workers);
    for (auto& handle : filling) {
        DisplayObject* o = handle.get();
        NodeRecord* rec = o ? NodeRecord::find(*o) : nullptr;
        if (!rec) continue;
        if (rec->layer && !rec->layer->complete())
            still.push_back(handle);
        else
            rec->awaitingLayer = false;
    }
    waiting_ = std::move(still);
    if (!waiting_.empty()) stage.requestRender();
}

}  // namespace pintalo
