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
// A frame that repainted less than this has time to spare for preparing layers, this much.
constexpr double kSpareFrameScreens = 0.25;
// An opaque part smaller than this across hides too little to be worth checking.
constexpr double kMinOccluderSide = 48;
// At most this many layers, and this many screens of them, are drawn stretched in one frame.
constexpr int kMaxStretched = 8;
constexpr double kMaxStretchedScreens = 1.5;
constexpr double kPrepareScreensPerFrame = 0.125;
// Frames a subtree must stay unchanged before it is cached; doubled each time a layer of
// it is lost to a change, up to 2 << kMaxBackoff.
constexpr int kMaxBackoff = 5;
// A frame repainting at least this much of the screen is painted in bands side by side, this
// many bands for each painter (bands of very different cost even out), none thinner than
// kMinBandRows.
constexpr double kBandedScreens = 0.0625;
constexpr int kBandsPerPainter = 2;
constexpr int kMinBandRows = 32;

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
    stretchedArea_ = 0;
    int w = std::max(1, stage.stageWidth()), h = std::max(1, stage.stageHeight());
    bool full = fullNext_ || frame_.width() != w || frame_.height() != h || !lastStage_.refersTo(&stage) ||
                !(stage.background() == background_);
    if (!full && !stage.needsRender() && softLayers_.empty() && waiting_.empty()) return {};

    if (frame_.width() != w || frame_.height() != h) frame_ = Image(w, h);
    budget_->limit = static_cast<size_t>(kLayerAllowanceScreens * w * h * 4);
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
    if (cacheMode_ == LayerCache::On) prepareLayers(stage);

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
        if (st.drawn) invalidateLayersAround(st.drawnBounds);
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
    // A layer whose container moves by whole pixels at most while something inside it
    // changes keeps what did not change: the changes mark its bands to draw again. A new
    // child list of the container itself drops it. (Its own clip, alpha and tint are applied
    // when it is composited.)
    const bool keepLayer = rec.layer && contentChanged && rec.known && !(selfDirty && key != rec.childrenKey) &&
                           !rec.layer->soft && rec.layer->exactFor(rec.screen) && rec.layer->exactFor(screen);
    // Inside a kept layer: whether this object looks different in the layer's own terms (not
    // merely carried along by the layer's container), so that its old and new areas are to be
    // drawn again in the layer.
    bool changedInLayer = false;
    if (sinks_) {
        const Point d{sinks_->at.x - sinks_->atBefore.x, sinks_->at.y - sinks_->atBefore.y};
        const bool carried = rec.known && std::fabs(screen.a - rec.screen.a) < 1e-12 &&
                             std::fabs(screen.b - rec.screen.b) < 1e-12 && std::fabs(screen.c - rec.screen.c) < 1e-12 &&
                             std::fabs(screen.d - rec.screen.d) < 1e-12 &&
                             std::fabs(screen.tx - (rec.screen.tx + d.x)) < 1e-9 &&
                             std::fabs(screen.ty - (rec.screen.ty + d.y)) < 1e-9;
        changedInLayer = from.changedInLayer || !carried || lookChanged;
        if (changedInLayer && st.drawn) invalidateLayersAround(st.drawnBounds);
    }
    if (contentChanged) {
        rec.contentChangedAt = frameNo_;
        if (rec.layer && !keepLayer) {
            rec.layer.reset();
            rec.layerDrops = std::min(rec.layerDrops + 1, kMaxBackoff);
        }
    }
    if (moved) rec.movedAt = frameNo_;
    if (rec.known && (screen.a != rec.screen.a || screen.b != rec.screen.b || screen.c != rec.screen.c ||
                      screen.d != rec.screen.d))
        rec.scaledAt = frameNo_;

    bool damageHere = ownChanged && !covered;
    bool byParts = damageHere && onlyMoved;
    if (damageHere && !byParts && st.drawn) damage_->add(st.drawnBounds);
    Rect bounds;
    if (c) {
        bool reordered = rec.known && key != rec.childrenKey;
        const bool clipMoved = from.clipMoved || (ownChanged && o.clipRect().has_value());
        // Children that left damaged the screen through the stage; a layer around learns of
        // them here, where they were.
        if (sinks_ && rec.known && key != rec.childrenKey && st.drawn) invalidateLayersAround(st.drawnBounds);
        const LayerSink* outer = sinks_;
        LayerSink mine{keepLayer ? rec.layer.get() : nullptr, keepLayer ? layerOrigin(*rec.layer, screen) : Point{},
                       keepLayer ? layerOrigin(*rec.layer, rec.screen) : Point{}, outer};
        if (keepLayer) sinks_ = &mine;
        for (const auto& child : c->children())
            bounds = bounds.united(update(*child, screen,
                                          {.changed = ownChanged,
                                           .covered = covered || (ownChanged && !byParts),
                                           .reordered = reordered,
                                           .onlyMoved = onlyMoved,
                                           .clipMoved = clipMoved,
                                           .changedInLayer = changedInLayer && !keepLayer}));
        sinks_ = outer;
        const Rect held{mine.at.x, mine.at.y, keepLayer ? rec.layer->bounds().width : 0,
                        keepLayer ? rec.layer->bounds().height : 0};
        if (keepLayer && !bounds.isEmpty() && !(bounds.intersected(held) == bounds)) {
            // The content grew out of the picture: it is made anew when it is still again.
            rec.layer.reset();
            rec.layerDrops = std::min(rec.layerDrops + 1, kMaxBackoff);
        } else if (keepLayer && !rec.layer->complete() && !rec.awaitingLayer) {
            rec.awaitingLayer = true;
            waiting_.push_back(o.weak());
        }
    } else {
        bounds = leafBounds(o, screen, rec);
        if (byParts) damageMovedLeaf(o, rec, screen, !from.clipMoved);
    }
    rec.contentBounds = bounds;
    if (o.clipRect()) bounds = bounds.intersected(screen.applyToRect(*o.clipRect()).inflated(1).roundedOut());
    if (changedInLayer) invalidateLayersAround(bounds);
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
    const bool interiors = keepInteriors && upright && wasShown && isShown;
    auto onScreen = [](const Matrix& m, const Rect& local) { return m.applyToRect(local).inflated(1).roundedOut(); };
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].isEmpty()) continue;
        const Rect was = wasShown ? onScreen(before, boxes[i]) : Rect{}, is = isShown ? onScreen(now, boxes[i]) : Rect{};
        Rect kept;
        // Pixels well inside the even part, before and after, stay as they were (worth the
        // looking only for a part that is large on screen).
        if (interiors && std::min(is.width, is.height) >= kMinOccluderSide) {
            const Rect& inner = rec.pathItemInterior(g, i);
            if (!inner.isEmpty()) kept = roundedIn(before.applyToRect(inner).intersected(now.applyToRect(inner)).inflated(-1));
        }
        if (wasShown) addOutside(was, kept);
        if (isShown) addOutside(is, kept);
    }
    if (!rec.textBounds.isEmpty()) {
        if (wasShown) damage_->add(onScreen(before, rec.textBounds));
        if (isShown) damage_->add(onScreen(now, rec.textBounds));
    }
}

void Renderer::invalidateLayersAround(const Rect& r) {
    // Off screen as well as on it: a layer holds its container's parts beyond the screen. A
    // rectangle of the last frame or of this one, where the container was or where it is.
    for (const LayerSink* s = sinks_; s; s = s->up) {
        s->layer->invalidate({r.x - s->at.x, r.y - s->at.y, r.width, r.height});
        if (!(s->atBefore == s->at)) s->layer->invalidate({r.x - s->atBefore.x, r.y - s->atBefore.y, r.width, r.height});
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
    occluders_.clear();
    uint64_t order = 0;
    findOccluders(stage, true, damage_->limits(), order);
    BandWorkers& workers = workers_ ? *workers_ : BandWorkers::shared();
    if (cacheMode_ == LayerCache::On) {
        collectBands_ = true;
        decideLayers(stage, Matrix{});
        collectBands_ = false;
        drawPendingBands(workers);
    }
    const double screen = static_cast<double>(frame_.width()) * frame_.height();
    std::vector<Band> bands;
    if (workers.painters() > 1 && damage_->area() >= kBandedScreens * screen)
        bands = bandsOfDamage(workers.painters() * kBandsPerPainter);
    if (bands.size() <= 1) {
        stats_.leavesDrawn += paintBand(stage, *damage_, frame_.surface(), 0);
        return;
    }
    // Each band paints through a surface of its own on its rows of the frame.
    unsigned char* pixels = frame_.data();
    const int stride = frame_.stride();
    std::vector<std::vector<const DisplayObject*>> leaves(bands.size());
    workers.run(static_cast<int>(bands.size()), [&](int i) {
        const Band& band = bands[static_cast<size_t>(i)];
        const double w = frame_.width();
        DamageRegion region({0, static_cast<double>(band.y0), w, static_cast<double>(band.y1 - band.y0)});
        for (const Rect& r : band.rects) region.add(r);
        cairo_surface_t* rows = cairo_image_surface_create_for_data(
            pixels + static_cast<size_t>(band.y0) * stride, CAIRO_FORMAT_ARGB32, frame_.width(), band.y1 - band.y0, stride);
        if (cairo_surface_status(rows) == CAIRO_STATUS_SUCCESS)
            paintBand(stage, region, rows, band.y0, &leaves[static_cast<size_t>(i)]);
        cairo_surface_destroy(rows);
    });
    frame_.markDirty();
    // A leaf across several bands counts once.
    std::vector<const DisplayObject*> all;
    for (const auto& list : leaves) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    stats_.leavesDrawn += static_cast<int>(std::unique(all.begin(), all.end()) - all.begin());
}

int Renderer::paintBand(Stage& stage, const DamageRegion& region, cairo_surface_t* target, int y0,
                        std::vector<const DisplayObject*>* leaves) {
    CairoContext context(target);
    cairo_t* cr = context.get();
    for (const Rect& r : region.rects()) cairo_rectangle(cr, r.x, r.y - y0, r.width, r.height);
    cairo_clip(cr);
    paintBackground(cr, stage.background());
    Painter painter(cr, Painter::Mode::Tracked, Matrix::translation(0, -y0));
    painter.setCulling(&region);
    if (cacheMode_ == LayerCache::On) painter.setLayerHook(this);
    if (!occluders_.empty()) painter.setOcclusion(this);
    painter.setLeafList(leaves);
    painter.drawObject(stage, Matrix{}, 1.0);
    return painter.leavesDrawn();
}

std::vector<Renderer::Band> Renderer::bandsOfDamage(int count) const {
    const std::vector<Rect>& rects = damage_->rects();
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
    std::vector<int> cuts{y0};
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
        sum += widths[static_cast<size_t>(y - y0)];
        const int k = static_cast<int>(cuts.size());
        if (k < count && sum >= total * k / count && y + 1 - cuts.back() >= kMinBandRows && y1 - (y + 1) >= kMinBandRows)
            cuts.push_back(y + 1);
    }
    cuts.push_back(y1);
    std::vector<Band> bands;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        Band band{cuts[i], cuts[i + 1], {}};
        const Rect rows{0, static_cast<double>(band.y0), static_cast<double>(frame_.width()),
                        static_cast<double>(band.y1 - band.y0)};
        for (const Rect& r : rects)
            if (Rect part = r.intersected(rows); !part.isEmpty()) band.rects.push_back(part);
        if (!band.rects.empty()) bands.push_back(std::move(band));
    }
    return bands;
}

void Renderer::findOccluders(const DisplayObject& o, bool opaque, const Rect& clip, uint64_t& order) {
    if (!o.visible() || o.alpha() <= 0 || !o.renderState().drawn) return;
    NodeRecord* rec = NodeRecord::find(o);
    if (!rec || rec->owner != id_ || !rec->known) return;
    rec->paintOrder = ++order;
    rec->paintFrame = frameNo_;
    const Matrix& screen = rec->screen;
    const bool upright = screen.b == 0 && screen.c == 0;
    opaque = opaque && o.alpha() >= 1 && !o.tint();
    Rect inside = clip;
    if (o.clipRect()) inside = upright ? inside.intersected(screen.applyToRect(*o.clipRect())) : Rect{};
    if (const Container* c = o.asContainer()) {
        for (const auto& child : c->children()) findOccluders(*child, opaque, inside, order);
    } else if (const auto* s = dynamic_cast<const Shape*>(&o); s && opaque && upright && !inside.isEmpty()) {
        const Graphics& g = s->drawing();
        const std::vector<Rect>& boxes = rec->pathItemBounds(g);
        for (size_t i = 0; i < g.items().size() && i < boxes.size(); ++i) {
            const PathItem& item = g.items()[i];
            if (item.fill.kind != Paint::Kind::Solid || item.fill.color.a < 1 || item.opacity < 1 ||
                !LeafGeometry::paintsFill(item))
                continue;
            const Rect box = screen.applyToRect(boxes[i]);
            if (std::min(box.width, box.height) < kMinOccluderSide) continue;
            const Rect& inner = rec->pathItemInterior(g, i);
            if (inner.isEmpty()) continue;
            const Rect r = roundedIn(screen.applyToRect(inner).inflated(-1)).intersected(inside);
            if (r.width >= kMinOccluderSide && r.height >= kMinOccluderSide) occluders_.push_back({r, rec->paintOrder});
        }
    }
    rec->paintLast = order;
}

bool Renderer::hidden(const DisplayObject& o) const {
    const NodeRecord* rec = NodeRecord::find(o);
    if (!rec || rec->paintFrame != frameNo_) return false;
    const Rect& b = o.renderState().drawnBounds;
    for (const Occluder& k : occluders_)
        if (k.order > rec->paintLast && k.rect.x <= b.x && k.rect.y <= b.y && k.rect.right() >= b.right() &&
            k.rect.bottom() >= b.bottom())
            return true;
    return false;
}

bool Renderer::worthALayer(const Container& c, const NodeRecord& rec, const Rect& b, Calm calmRule) const {
    if (b.isEmpty()) return false;
    uint64_t calm = 2ull << std::min(rec.layerDrops, kMaxBackoff);
    if (calmRule == Calm::Require && frameNo_ - rec.contentChangedAt < calm) return false;
    double area = b.width * b.height;
    double screen = static_cast<double>(frame_.width()) * frame_.height();
    if (area < kMinLayerArea || area > kMaxLayerScreens * screen) return false;
    if (!b.intersects({0, 0, static_cast<double>(frame_.width()), static_cast<double>(frame_.height())})) return false;
    if (!budget_->fits(Layer::bytesFor(b))) return false;
    // The inner layer stays: it is the one that moves, or changes, on its own.
    return countLeaves(c, 2) >= 2 && !layerBelow(c);
}

bool Renderer::drawLayer(Painter& painter, const Container& c, const Matrix& screen, double alpha,
                         const std::optional<Color>& tint) {
    if (&c == stage_) return false;
    NodeRecord& rec = NodeRecord::of(c);
    bool turned = false;
    const std::optional<Rect> clip = Painter::snappedClip(c, screen, turned);
    // Where the layer shows: the container's bounds, cut by its clip.
    const Rect bounds = clip ? c.renderState().drawnBounds.intersected(*clip) : c.renderState().drawnBounds;
    switch (decideLayer(c, screen)) {
        case LayerUse::Vectors: return false;
        case LayerUse::Exact: {
            const Point at = layerOrigin(*rec.layer, screen);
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

Renderer::LayerUse Renderer::decideLayer(const Container& c, const Matrix& screen) {
    NodeRecord& rec = NodeRecord::of(c);
    std::lock_guard<std::mutex> turn(layerTurn_);
    if (rec.layerFrame != frameNo_) {
        rec.layerFrame = frameNo_;
        bool turned = false;
        const std::optional<Rect> clip = Painter::snappedClip(c, screen, turned);
        const Rect bounds = clip ? c.renderState().drawnBounds.intersected(*clip) : c.renderState().drawnBounds;
        if (turned) rec.layer.reset();  // a turned clip is cut softly, by a group: no layer
        rec.layerUse = static_cast<int>(turned ? LayerUse::Vectors : chooseLayerUse(c, rec, screen, bounds));
    }
    return static_cast<LayerUse>(rec.layerUse);
}

void Renderer::decideLayers(const DisplayObject& o, const Matrix& parent) {
    // The painter's own walk: what it skips, and the containers it would ask about.
    if (!o.visible() || o.alpha() <= 0) return;
    const RenderState& st = o.renderState();
    if (!st.drawn || !damage_->intersects(st.drawnBounds)) return;
    if (!occluders_.empty() && hidden(o)) return;
    const Container* c = o.asContainer();
    if (!c) return;
    const Matrix screen = parent * o.drawMatrix();
    if (!Painter::invertible(screen)) return;
    if (c != stage_ && decideLayer(*c, screen) != LayerUse::Vectors) return;
    for (const auto& child : c->children()) decideLayers(*child, screen);
}

void Renderer::drawPendingBands(BandWorkers& workers) {
    if (pendingBands_.empty()) return;
    // Each missing band once, in runs of a few bands: one job each.
    struct Job {
        const PendingBand* from;
        int first, last;
    };
    // The missing bands, each once, in the order of the layers and their rows.
    std::vector<std::pair<const PendingBand*, int>> missing;
    for (const PendingBand& p : pendingBands_)
        for (int b = p.first; b < p.last; ++b) {
            if (p.layer->bandReady(b)) continue;
            const bool taken = std::any_of(missing.begin(), missing.end(),
                                           [&](const auto& m) { return m.first->layer == p.layer && m.second == b; });
            if (!taken) missing.emplace_back(&p, b);
        }
    std::stable_sort(missing.begin(), missing.end(), [](const auto& x, const auto& y) {
        return x.first->layer != y.first->layer ? x.first->layer < y.first->layer : x.second < y.second;
    });
    const int slots = workers.painters() * kBandsPerPainter;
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
        const Rect top = layer.bandRect(job.first), bottom = layer.bandRect(job.last - 1);
        const Rect rows{0, top.y, top.width, bottom.bottom() - top.y};
        const int y0 = static_cast<int>(rows.y);
        cairo_surface_t* target = cairo_image_surface_create_for_data(
            pixels[static_cast<size_t>(i)].first + static_cast<size_t>(y0) * pixels[static_cast<size_t>(i)].second,
            CAIRO_FORMAT_ARGB32, static_cast<int>(rows.width), static_cast<int>(rows.height),
            pixels[static_cast<size_t>(i)].second);
        if (cairo_surface_status(target) == CAIRO_STATUS_SUCCESS)
            leaves[static_cast<size_t>(i)] = drawLayerRows(target, y0, layer, *job.from->c, job.from->screen, rows);
        cairo_surface_destroy(target);
    });
    for (size_t i = 0; i < jobs.size(); ++i) {
        Layer& layer = *jobs[i].from->layer;
        cairo_surface_mark_dirty(layer.surface());
        for (int b = jobs[i].first; b < jobs[i].last; ++b) layer.setBandReady(b);
        stats_.leavesDrawn += leaves[i];
    }
    pendingBands_.clear();
}

Renderer::LayerUse Renderer::chooseLayerUse(const Container& c, NodeRecord& rec, const Matrix& screen,
                                            const Rect& bounds) {
    if (rec.layer) {
        Layer& layer = *rec.layer;
        if (layer.exactFor(screen)) {
            fillNeededBands(layer, c, screen, bounds);
            layer.soft = false;
            ++stats_.layersReused;
            return LayerUse::Exact;
        }
        // Stretching samples every pixel of the layer: many layers stretched at once (a
        // zooming picture of many parts, each cached) cost more than drawing their vectors.
        const Rect shownArea = bounds.intersected(damage_->limits());
        const double area = shownArea.isEmpty() ? 0 : shownArea.width * shownArea.height;
        const double screenArea = static_cast<double>(frame_.width()) * frame_.height();
        if (rec.movedAt == frameNo_ && layer.complete() && layer.stretchableTo(screen) &&
            stretchedArea_ + area <= kMaxStretchedScreens * screenArea && stats_.layersStretched < kMaxStretched) {
            stretchedArea_ += area;
            if (!layer.soft) softLayers_.push_back(c.weak());
            layer.soft = true;
            ++stats_.layersStretched;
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
    const double screenArea = static_cast<double>(frame_.width()) * frame_.height();
    const bool busyFrame = damage_->area() > kSpareFrameScreens * screenArea && rec.movedAt != frameNo_;
    if (rec.scaledAt == frameNo_ || busyFrame || !worthALayer(c, rec, rec.contentBounds)) {
        // Worth one once it has been still for a while: a frame with time to spare makes it.
        if (!rec.awaitingLayer && worthALayer(c, rec, rec.contentBounds, Calm::Ignore)) {
            rec.awaitingLayer = true;
            waiting_.push_back(c.weak());
        }
        return LayerUse::Vectors;
    }
    Layer* layer = startLayer(c, rec, screen);
    if (!layer) return LayerUse::Vectors;
    fillNeededBands(*layer, c, screen, bounds);
    return LayerUse::Exact;
}

Layer* Renderer::startLayer(const Container& c, NodeRecord& rec, const Matrix& screen) {
    auto layer = std::make_unique<Layer>(rec.contentBounds, screen, budget_);
    if (!layer->ok()) return nullptr;
    ++stats_.layersBuilt;
    dropLayersBelow(c);
    rec.layer = std::move(layer);
    layered_.push_back(c.weak());
    return rec.layer.get();
}

Point Renderer::layerOrigin(const Layer& layer, const Matrix& screen) {
    // The layer's top left on screen: where it was drawn, moved by the whole pixels since.
    return {layer.bounds().x + std::round(screen.tx - layer.raster().tx),
            layer.bounds().y + std::round(screen.ty - layer.raster().ty)};
}

void Renderer::fillNeededBands(Layer& layer, const Container& c, const Matrix& screen, const Rect& shown) {
    if (layer.complete()) return;
    const Point at = layerOrigin(layer, screen);
    for (const Rect& r : damage_->rects()) {
        const Rect need = r.intersected(shown);
        if (need.isEmpty()) continue;
        auto [first, last] = layer.bandsFor(need.y - at.y, need.bottom() - at.y);
        if (collectBands_)
            pendingBands_.push_back({&layer, &c, screen, first, last});
        else
            fillBands(layer, c, screen, first, last, nullptr);
    }
}

void Renderer::fillBands(Layer& layer, const Container& c, const Matrix& screen, int first, int last, double* rowsLeft) {
    for (int b = first; b < last;) {
        if (layer.bandReady(b)) {
            ++b;
            continue;
        }
        // A run of missing bands is drawn in one pass.
        int end = b;
        while (end < last && !layer.bandReady(end) && (!rowsLeft || *rowsLeft > 0)) {
            if (rowsLeft) *rowsLeft -= layer.bandRect(end).height;
            ++end;
        }
        if (end == b) return;
        const Rect top = layer.bandRect(b), bottom = layer.bandRect(end - 1);
        const Rect rows{0, top.y, top.width, bottom.bottom() - top.y};
        stats_.leavesDrawn += drawLayerRows(layer.surface(), 0, layer, c, screen, rows);
        for (int k = b; k < end; ++k) layer.setBandReady(k);
        b = end;
        if (rowsLeft && *rowsLeft <= 0) return;
    }
}

int Renderer::drawLayerRows(cairo_surface_t* target, int top, const Layer& layer, const Container& c,
                            const Matrix& screen, const Rect& rows) const {
    const Point at = layerOrigin(layer, screen);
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

void Renderer::prepareLayers(Stage& stage) {
    // Containers that have been still long enough get their layer, and unfinished layers
    // their missing bands, a few rows a frame, while the frame itself repainted little: the
    // menu's sheet is ready before the first drag, a chooser's before the first swipe.
    const double screen = static_cast<double>(frame_.width()) * frame_.height();
    if (damage_->area() > kSpareFrameScreens * screen) {
        if (!waiting_.empty()) stage.requestRender();
        return;
    }
    double rowsLeft = kPrepareScreensPerFrame * frame_.height();
    // Inner containers first: a sheet that scrolls inside a panel gets the layer, and the
    // panel then keeps none of its own.
    std::stable_sort(waiting_.begin(), waiting_.end(), [](const auto& a, const auto& b) {
        const DisplayObject *x = a.get(), *y = b.get();
        return (x ? depthOf(*x) : 0) > (y ? depthOf(*y) : 0);
    });
    BandWorkers& workers = workers_ ? *workers_ : BandWorkers::shared();
    std::vector<WeakHandle<DisplayObject>> still, filling;
    for (auto& handle : waiting_) {
        DisplayObject* o = handle.get();
        const Container* c = o ? o->asContainer() : nullptr;
        NodeRecord* rec = c ? NodeRecord::find(*c) : nullptr;
        if (!rec) continue;
        const bool shown = o->stage() == &stage && c->renderState().drawn && rec->known && rec->owner == id_;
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
            if (!worthALayer(*c, *rec, rec->contentBounds) || rec->scaledAt == frameNo_) {
                still.push_back(handle);  // not still long enough yet
                continue;
            }
            drawPendingBands(workers);  // a new layer drops those below it: the listed bands first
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
            pendingBands_.push_back({&layer, c, rec->screen, b, b + 1});
        }
        filling.push_back(handle);
    }
    drawPendingBands(workers);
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
