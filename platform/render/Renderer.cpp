#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/CairoGuards.h"
#include "platform/render/LeafGeometry.h"
#include "platform/render/TextEngine.h"

namespace pintalo {

namespace {

// A layer must cover at least this many pixels to be worth its memory and compositing.
constexpr double kMinLayerArea = 64 * 64;
// And at most this many screens: enough for a scrolled sheet one and a half screens long.
constexpr double kMaxLayerScreens = 2;
// Frames a subtree must stay unchanged before it is cached; doubled each time a layer of
// it is lost to a change, up to 2 << kMaxBackoff.
constexpr int kMaxBackoff = 5;

uint64_t childrenKey(const Container& c) {
    uint64_t h = 1469598103934665603ull;
    for (const auto& child : c.children()) {
        h ^= reinterpret_cast<uintptr_t>(child.get());
        h *= 1099511628211ull;
    }
    return h ^ c.children().size();
}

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

void dropLayersBelow(const Container& c) {
    for (const auto& child : c.children()) {
        if (auto* rec = NodeRecord::find(*child)) rec->layer.reset();
        if (const Container* sub = child->asContainer()) dropLayersBelow(*sub);
    }
}

// The whole pixels inside a rectangle.
Rect roundedIn(const Rect& r) {
    if (r.isEmpty()) return {};
    double x0 = std::ceil(r.x), y0 = std::ceil(r.y), x1 = std::floor(r.right()), y1 = std::floor(r.bottom());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void paintBackground(cairo_t* cr, Color bg) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, bg.r, bg.g, bg.b, bg.a);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

uint64_t nextRendererId() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

Renderer::Renderer(LayerCache cache) : id_(nextRendererId()), cacheMode_(cache), budget_(std::make_shared<LayerBudget>()) {
    TextEngine::ensureStarted();
}

Renderer::~Renderer() = default;

std::vector<Rect> Renderer::render(Stage& stage) {
    TextEngine::ensureStarted();
    stats_ = {};
    int w = std::max(1, stage.stageWidth()), h = std::max(1, stage.stageHeight());
    bool full = fullNext_ || frame_.width() != w || frame_.height() != h || !lastStage_.refersTo(&stage) ||
                !(stage.background() == background_);
    if (!full && !stage.needsRender() && softLayers_.empty()) return {};

    if (frame_.width() != w || frame_.height() != h) frame_ = Image(w, h);
    budget_->limit = static_cast<size_t>(w) * static_cast<size_t>(h) * 4 * 4;
    ++frameNo_;
    stage_ = &stage;
    damage_ = std::make_unique<DamageRegion>(Rect{0, 0, static_cast<double>(w), static_cast<double>(h)});
    if (full) damage_->addAll();
    for (const Rect& r : stage.takeDamage()) damage_->add(r);

    update(stage, Matrix{}, {.changed = full, .covered = full, .reordered = false});
    sharpenSoftLayers(stage);
    releaseDetachedLayers(stage);
    if (!damage_->empty()) draw(stage);
    stats_.damagedArea = damage_->area();

    stage.renderDone();
    // Layers drawn stretched this frame are redrawn sharp once their motion stops.
    if (!softLayers_.empty()) stage.requestRender();
    lastStage_ = stage.weak();
    background_ = stage.background();
    fullNext_ = false;
    stage_ = nullptr;
    return damage_->rects();
}

Rect Renderer::update(DisplayObject& o, const Matrix& parent, FromParent from) {
    const bool parentChanged = from.changed, covered = from.covered, parentReordered = from.reordered;
    RenderState& st = o.renderState();
    bool selfDirty = o.isDirty(), below = o.hasDirtyDescendant();
    if (!parentChanged && !selfDirty && !below) return st.drawn ? st.drawnBounds : Rect{};

    if (!o.visible() || o.alpha() <= 0) {
        if (st.drawn && !covered) damage_->add(st.drawnBounds);
        forget(o);
        return {};
    }
    NodeRecord& rec = NodeRecord::of(o);
    if (rec.owner != id_) rec.adopt(id_);
    Matrix screen = parent * o.drawMatrix();
    Container* c = o.asContainer();
    uint64_t key = c ? childrenKey(*c) : 0;
    bool moved = !rec.known || !(rec.screen == screen);
    bool clipChanged = !(rec.clip == o.clipRect());
    // A container flagged only because its child list changed has not changed itself: the
    // children that left damaged their areas, and the ones that came are flagged. A child
    // flagged in a reordered list may have changed places, which changes what is on top.
    bool lookChanged =
        clipChanged || rec.alpha != o.alpha() || !(rec.tint == o.tint()) || (selfDirty && (!c || parentReordered));
    bool ownChanged = parentChanged || moved || lookChanged;
    // Only moved (by itself or with its parents), looking as it did: its parts tell what the
    // move changed, each where it was and where it is, instead of its whole bounds.
    bool onlyMoved = rec.known && !lookChanged && (!parentChanged || from.onlyMoved);
    // A container's layer is drawn without the container's own clip, which cuts it when it is
    // composited: a scroll view's clip, which follows its content, leaves the layer as it is.
    bool contentChanged = !rec.known || below || (clipChanged && !c) || (selfDirty && (!c || key != rec.childrenKey));
    if (contentChanged) {
        rec.contentChangedAt = frameNo_;
        if (rec.layer) {
            rec.layer.reset();
            rec.layerDrops = std::min(rec.layerDrops + 1, kMaxBackoff);
        }
    }
    if (moved) rec.movedAt = frameNo_;

    bool damageHere = ownChanged && !covered;
    bool byParts = damageHere && onlyMoved;
    if (damageHere && !byParts && st.drawn) damage_->add(st.drawnBounds);
    Rect bounds;
    if (c) {
        bool reordered = rec.known && key != rec.childrenKey;
        const bool clipMoved = from.clipMoved || (ownChanged && o.clipRect().has_value());
        for (const auto& child : c->children())
            bounds = bounds.united(update(*child, screen,
                                          {.changed = ownChanged,
                                           .covered = covered || (ownChanged && !byParts),
                                           .reordered = reordered,
                                           .onlyMoved = onlyMoved,
                                           .clipMoved = clipMoved}));
    } else {
        bounds = leafBounds(o, screen, rec);
        if (byParts) damageMovedLeaf(o, rec, screen, !from.clipMoved);
    }
    rec.contentBounds = bounds;
    if (o.clipRect()) bounds = bounds.intersected(screen.applyToRect(*o.clipRect()).inflated(1).roundedOut());
    if (damageHere && !byParts) damage_->add(bounds);

    rec.known = true;
    rec.screen = screen;
    rec.alpha = o.alpha();
    rec.tint = o.tint();
    rec.clip = o.clipRect();
    rec.childrenKey = key;
    st.drawnBounds = bounds;
    st.drawn = !bounds.isEmpty();
    o.clearDirtyFlags();
    return bounds;
}

Rect Renderer::leafBounds(const DisplayObject& o, const Matrix& screen, NodeRecord& rec) {
    if (!Painter::invertible(screen)) return {};
    Rect local;
    if (const auto* s = dynamic_cast<const Shape*>(&o))
        local = rec.drawingBounds(s->drawing());
    else if (const auto* t = dynamic_cast<const TextField*>(&o))
        local = t->text().empty() ? Rect{} : LeafGeometry::fieldBounds(*t, rec.fieldLayoutOf(*t));
    else
        local = o.contentBounds();
    if (local.isEmpty()) return {};
    // One pixel of room for antialiased edges.
    return screen.applyToRect(local).inflated(1).roundedOut();
}

void Renderer::damageMovedLeaf(const DisplayObject& o, NodeRecord& rec, const Matrix& now, bool keepInteriors) {
    // The record still holds last frame's matrix; the drawing is the same (it did not change).
    const Matrix& before = rec.screen;
    const auto* s = dynamic_cast<const Shape*>(&o);
    if (!s) {
        if (o.renderState().drawn) damage_->add(o.renderState().drawnBounds);
        damage_->add(leafBounds(o, now, rec));
        return;
    }
    const Graphics& g = s->drawing();
    const std::vector<Rect>& boxes = rec.pathItemBounds(g);
    const bool wasShown = o.renderState().drawn && Painter::invertible(before), isShown = Painter::invertible(now);
    const bool upright = before.b == 0 && before.c == 0 && now.b == 0 && now.c == 0;
    const std::vector<Rect>* interiors =
        keepInteriors && upright && wasShown && isShown ? &rec.pathItemInteriors(g) : nullptr;
    auto onScreen = [](const Matrix& m, const Rect& local) { return m.applyToRect(local).inflated(1).roundedOut(); };
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].isEmpty()) continue;
        Rect kept;
        if (interiors && i < interiors->size() && !(*interiors)[i].isEmpty()) {
            // Pixels well inside the even part, before and after, stay as they were.
            Rect both = before.applyToRect((*interiors)[i]).intersected(now.applyToRect((*interiors)[i]));
            kept = roundedIn(both.inflated(-1));
        }
        if (wasShown) addOutside(onScreen(before, boxes[i]), kept);
        if (isShown) addOutside(onScreen(now, boxes[i]), kept);
    }
    if (!rec.textBounds.isEmpty()) {
        if (wasShown) damage_->add(onScreen(before, rec.textBounds));
        if (isShown) damage_->add(onScreen(now, rec.textBounds));
    }
}

void Renderer::addOutside(const Rect& r, const Rect& kept) {
    if (r.isEmpty()) return;
    Rect k = kept.intersected(r);
    if (k.isEmpty()) {
        damage_->add(r);
        return;
    }
    // r less k: the bands above and below k, and the pieces left and right of it.
    damage_->add({r.x, r.y, r.width, k.y - r.y});
    damage_->add({r.x, k.bottom(), r.width, r.bottom() - k.bottom()});
    damage_->add({r.x, k.y, k.x - r.x, k.height});
    damage_->add({k.right(), k.y, r.right() - k.right(), k.height});
}

void Renderer::forget(DisplayObject& o) {
    RenderState& st = o.renderState();
    st.drawn = false;
    st.drawnBounds = {};
    if (auto* rec = NodeRecord::find(o)) {
        rec->known = false;
        rec->layer.reset();
    }
    o.clearDirtyFlags();
    if (Container* c = o.asContainer())
        for (const auto& child : c->children())
            if (child->renderState().drawn || child->isDirty() || child->hasDirtyDescendant()) forget(*child);
}

void Renderer::sharpenSoftLayers(Stage& stage) {
    std::vector<WeakHandle<DisplayObject>> still;
    for (auto& handle : softLayers_) {
        DisplayObject* o = handle.get();
        NodeRecord* rec = o ? NodeRecord::find(*o) : nullptr;
        if (!rec || !rec->layer || !rec->layer->soft) continue;
        if (rec->movedAt == frameNo_) {
            still.push_back(handle);  // still moving: this frame decides again
            continue;
        }
        // At rest: drop the stretched picture and repaint its area; drawing makes it anew.
        rec->layer.reset();
        if (o->stage() == &stage && o->renderState().drawn) damage_->add(o->renderState().drawnBounds);
    }
    softLayers_ = std::move(still);
}

void Renderer::releaseDetachedLayers(Stage& stage) {
    // A subtree taken off the stage but kept alive must not hold its picture's memory.
    std::erase_if(layered_, [&](const WeakHandle<DisplayObject>& handle) {
        DisplayObject* o = handle.get();
        NodeRecord* rec = o ? NodeRecord::find(*o) : nullptr;
        if (!rec || !rec->layer) return true;
        if (o->stage() == &stage) return false;
        rec->layer.reset();
        return true;
    });
}

void Renderer::draw(Stage& stage) {
    CairoContext context(frame_.surface());
    cairo_t* cr = context.get();
    for (const Rect& r : damage_->rects()) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    paintBackground(cr, stage.background());
    Painter painter(cr, Painter::Mode::Tracked);
    painter.setCulling(damage_.get());
    if (cacheMode_ == LayerCache::On) painter.setLayerHook(this);
    painter.drawObject(stage, Matrix{}, 1.0);
    stats_.leavesDrawn += painter.leavesDrawn();
}

bool Renderer::worthALayer(const Container& c, const NodeRecord& rec, const Rect& b) const {
    if (b.isEmpty()) return false;
    uint64_t calm = 2ull << std::min(rec.layerDrops, kMaxBackoff);
    if (frameNo_ - rec.contentChangedAt < calm) return false;
    double area = b.width * b.height;
    double screen = static_cast<double>(frame_.width()) * frame_.height();
    if (area < kMinLayerArea || area > kMaxLayerScreens * screen) return false;
    if (!b.intersects({0, 0, static_cast<double>(frame_.width()), static_cast<double>(frame_.height())})) return false;
    if (!budget_->fits(Layer::bytesFor(b))) return false;
    return countLeaves(c, 2) >= 2;
}

bool Renderer::drawLayer(Painter& painter, const Container& c, const Matrix& screen, double alpha,
                         const std::optional<Color>& tint) {
    if (&c == stage_) return false;
    NodeRecord& rec = NodeRecord::of(c);
    bool turned = false;
    const std::optional<Rect> clip = Painter::snappedClip(c, screen, turned);
    if (turned) {  // a turned clip is cut softly, by a group: no layer
        rec.layer.reset();
        return false;
    }
    // Where the layer shows: the container's bounds, cut by its clip.
    const Rect bounds = clip ? c.renderState().drawnBounds.intersected(*clip) : c.renderState().drawnBounds;
    if (rec.layer) {
        Layer& layer = *rec.layer;
        if (layer.exactFor(screen)) {
            double dx = std::round(screen.tx - layer.raster().tx), dy = std::round(screen.ty - layer.raster().ty);
            Matrix toLayer = Matrix::translation(-(layer.bounds().x + dx), -(layer.bounds().y + dy));
            painter.composite(layer.surface(), toLayer, Painter::Sampling::Exact, alpha, tint, bounds);
            layer.soft = false;
            ++stats_.layersReused;
            return true;
        }
        if (rec.movedAt == frameNo_ && layer.stretchableTo(screen)) {
            painter.composite(layer.surface(), layer.deviceToLayer(screen), Painter::Sampling::Smooth, alpha, tint,
                              bounds);
            if (!layer.soft) softLayers_.push_back(c.weak());
            layer.soft = true;
            ++stats_.layersStretched;
            return true;
        }
        rec.layer.reset();  // too far from how it was drawn, or at rest: draw it anew
    }
    if (bounds.isEmpty() || !worthALayer(c, rec, rec.contentBounds)) return false;

    auto layer = std::make_unique<Layer>(rec.contentBounds, screen, budget_);
    if (!layer->ok()) return false;
    {
        CairoContext context(layer->surface());
        Painter inner(context.get(), Painter::Mode::Tracked, Matrix::translation(-layer->bounds().x, -layer->bounds().y));
        inner.drawContent(c, screen, 1.0, Painter::OwnClip::Skip);
        stats_.leavesDrawn += inner.leavesDrawn();
    }
    ++stats_.layersBuilt;
    dropLayersBelow(c);
    Matrix toLayer = Matrix::translation(-layer->bounds().x, -layer->bounds().y);
    painter.composite(layer->surface(), toLayer, Painter::Sampling::Exact, alpha, tint, bounds);
    rec.layer = std::move(layer);
    layered_.push_back(c.weak());
    return true;
}

Image Renderer::drawFresh(const Stage& stage) {
    TextEngine::ensureStarted();
    Image image(std::max(1, stage.stageWidth()), std::max(1, stage.stageHeight()));
    if (image.empty()) return image;
    {
        CairoContext context(image.surface());
        paintBackground(context.get(), stage.background());
        Painter painter(context.get(), Painter::Mode::Fresh);
        painter.drawObject(stage, Matrix{}, 1.0);
    }
    return image;
}

}  // namespace pintalo
