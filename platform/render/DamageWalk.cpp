#include "platform/render/DamageWalk.h"

#include <algorithm>
#include <cmath>

#include "platform/render/LeafGeometry.h"
#include "platform/render/Painter.h"

namespace pintalo {

namespace {

// A moved path keeps the pixels inside its even part only when the part is at least this
// large across on screen (a smaller one is not worth the looking).
constexpr double kMinKeptSide = 48;

// A kept layer that loses at least this many bands, and half of them, in one frame is dropped.
constexpr int kMinLostBands = 3;

uint64_t childrenKey(const Container& c) {
    uint64_t h = 1469598103934665603ull;
    for (const auto& child : c.children()) {
        h ^= reinterpret_cast<uintptr_t>(child.get());
        h *= 1099511628211ull;
    }
    return h ^ c.children().size();
}

// Whether `now` is `before` carried along by the move d of a layer around it.
bool carriedBy(const Matrix& now, const Matrix& before, Point d) {
    return std::fabs(now.a - before.a) < 1e-12 && std::fabs(now.b - before.b) < 1e-12 &&
           std::fabs(now.c - before.c) < 1e-12 && std::fabs(now.d - before.d) < 1e-12 &&
           std::fabs(now.tx - (before.tx + d.x)) < 1e-9 && std::fabs(now.ty - (before.ty + d.y)) < 1e-9;
}

}  // namespace

void DamageWalk::run(Stage& stage, bool full) {
    update(stage, frame_.root, {.changed = full, .covered = full, .reordered = false});
}

DamageWalk::Change DamageWalk::changeOf(const DisplayObject& o, const NodeRecord& rec, const Matrix& screen,
                                        uint64_t key, const FromParent& from) const {
    const bool selfDirty = o.isDirty(), below = o.hasDirtyDescendant();
    const bool isContainer = o.asContainer() != nullptr;
    const bool clipChanged = !(rec.clip == o.clipRect());
    Change ch;
    ch.moved = !rec.known || !(rec.screen == screen);
    ch.scaled = rec.known && (screen.a != rec.screen.a || screen.b != rec.screen.b || screen.c != rec.screen.c ||
                              screen.d != rec.screen.d);
    // A container flagged only because its child list changed has not changed itself: the
    // children that left damaged their areas, and the ones that came are flagged. A child
    // flagged in a reordered list may have changed places, which changes what is on top.
    ch.look = clipChanged || rec.alpha != o.alpha() || !(rec.tint == o.tint()) ||
              (selfDirty && (!isContainer || from.reordered));
    ch.own = from.changed || ch.moved || ch.look;
    // Only moved, looking as it did: its parts tell what the move changed, each where it was
    // and where it is, instead of its whole bounds.
    ch.onlyMoved = rec.known && !ch.look && (!from.changed || from.onlyMoved);
    // A container's layer is drawn without the container's own clip, which cuts it when it is
    // composited: a scroll view's clip, which follows its content, leaves the layer as it is.
    ch.content = !rec.known || below || (clipChanged && !isContainer) ||
                 (selfDirty && (!isContainer || key != rec.childrenKey));
    ch.newChildren = rec.known && key != rec.childrenKey;
    // A layer whose container moves by whole pixels at most while something inside it
    // changes keeps what did not change: the changes mark its bands to draw again. A new
    // child list of the container itself drops it. (Its own clip, alpha and tint are applied
    // when it is composited.)
    ch.keepLayer = rec.layer && ch.content && rec.known && !(selfDirty && key != rec.childrenKey) &&
                   !rec.layer->soft && rec.layer->exactFor(rec.screen) && rec.layer->exactFor(screen);
    // Inside a kept layer: whether this object looks different in the layer's own terms (not
    // merely carried along by the layer's container), so that its old and new areas are to be
    // drawn again in the layer.
    if (sinks_) {
        const Point d{sinks_->at.x - sinks_->atBefore.x, sinks_->at.y - sinks_->atBefore.y};
        ch.inLayer = from.changedInLayer || !(rec.known && carriedBy(screen, rec.screen, d)) || ch.look;
    }
    ch.damageHere = ch.own && !from.covered;
    ch.byParts = ch.damageHere && ch.onlyMoved;
    ch.clipMoved = from.clipMoved || (ch.own && o.clipRect().has_value());
    return ch;
}

Rect DamageWalk::update(DisplayObject& o, const Matrix& parent, FromParent from) {
    RenderState& st = o.renderState();
    if (!from.changed && !o.isDirty() && !o.hasDirtyDescendant()) return st.drawn ? st.drawnBounds : Rect{};

    if (!o.visible() || o.alpha() <= 0) {
        if (st.drawn && !from.covered) frame_.damage->add(st.drawnBounds);
        if (st.drawn) invalidateLayersAround(st.drawnBounds);
        forget(o);
        return {};
    }
    NodeRecord& rec = NodeRecord::of(o);
    if (rec.owner != frame_.renderer) rec.adopt(frame_.renderer);
    const Matrix screen = parent * o.drawMatrix();
    Container* c = o.asContainer();
    const uint64_t key = c ? childrenKey(*c) : 0;
    const Change change = changeOf(o, rec, screen, key, from);

    if (change.inLayer && st.drawn) invalidateLayersAround(st.drawnBounds);
    if (change.content) {
        rec.contentChangedAt = frame_.number;
        if (rec.layer && !change.keepLayer) CachedLayers::dropForChange(rec);
    }
    if (change.moved) rec.movedAt = frame_.number;
    if (change.scaled) rec.scaledAt = frame_.number;

    if (change.damageHere && !change.byParts && st.drawn) frame_.damage->add(st.drawnBounds);
    Rect bounds;
    if (c) {
        bounds = updateChildren(*c, rec, screen, change, from.covered);
    } else {
        bounds = leafBounds(o, screen, rec);
        if (change.byParts) damageMovedLeaf(o, rec, screen, !from.clipMoved);
    }
    rec.contentBounds = bounds;
    if (o.clipRect()) bounds = bounds.intersected(screen.applyToRect(*o.clipRect()).inflated(1).roundedOut());
    if (change.inLayer) invalidateLayersAround(bounds);
    if (change.damageHere && !change.byParts) frame_.damage->add(bounds);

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

Rect DamageWalk::updateChildren(Container& c, NodeRecord& rec, const Matrix& screen, const Change& change,
                                bool covered) {
    const RenderState& st = c.renderState();
    // Children that left damaged the screen through the stage; a layer around learns of
    // them here, where they were.
    if (sinks_ && change.newChildren && st.drawn) invalidateLayersAround(st.drawnBounds);
    const bool keep = change.keepLayer;
    const LayerSink* outer = sinks_;
    LayerSink mine{keep ? rec.layer.get() : nullptr, keep ? rec.layer->originFor(screen) : Point{},
                   keep ? rec.layer->originFor(rec.screen) : Point{}, outer};
    if (keep) sinks_ = &mine;
    const int missingBefore = keep ? rec.layer->missingBands() : 0;
    Rect bounds;
    for (const auto& child : c.children())
        bounds = bounds.united(update(*child, screen,
                                      {.changed = change.own,
                                       .covered = covered || (change.own && !change.byParts),
                                       .reordered = change.newChildren,
                                       .onlyMoved = change.onlyMoved,
                                       .clipMoved = change.clipMoved,
                                       .changedInLayer = change.inLayer && !keep}));
    sinks_ = outer;
    if (!keep) return bounds;
    const Rect held{mine.at.x, mine.at.y, rec.layer->bounds().width, rec.layer->bounds().height};
    if (!bounds.isEmpty() && !(bounds.intersected(held) == bounds)) {
        // The content grew out of the picture: it is made anew when it is still again.
        CachedLayers::dropForChange(rec);
    } else if (const int lost = rec.layer->missingBands() - missingBefore;
               lost >= kMinLostBands && 2 * lost >= rec.layer->bandCount()) {
        // Changes spread over most of its rows (a ring of dots pulsing across a board): drawing
        // those whole rows again in the picture costs more than drawing the damaged areas alone.
        // It is made anew when it is still again.
        CachedLayers::dropForChange(rec);
    } else if (!rec.layer->complete()) {
        layers_.await(c, rec);
    }
    return bounds;
}

Rect DamageWalk::leafBounds(const DisplayObject& o, const Matrix& screen, NodeRecord& rec) {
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

void DamageWalk::damageMovedLeaf(const DisplayObject& o, NodeRecord& rec, const Matrix& now, bool keepInteriors) {
    // The record still holds last frame's matrix; the drawing is the same (it did not change).
    const Matrix& before = rec.screen;
    const auto* s = dynamic_cast<const Shape*>(&o);
    if (!s) {
        if (o.renderState().drawn) frame_.damage->add(o.renderState().drawnBounds);
        frame_.damage->add(leafBounds(o, now, rec));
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
        // Pixels well inside the even part, before and after, stay as they were.
        if (interiors && std::min(is.width, is.height) >= kMinKeptSide) {
            const Rect& inner = rec.pathItemInterior(g, i);
            if (!inner.isEmpty()) kept = before.applyToRect(inner).intersected(now.applyToRect(inner)).inflated(-1).roundedIn();
        }
        if (wasShown) addOutside(was, kept);
        if (isShown) addOutside(is, kept);
    }
    if (!rec.textBounds.isEmpty()) {
        if (wasShown) frame_.damage->add(onScreen(before, rec.textBounds));
        if (isShown) frame_.damage->add(onScreen(now, rec.textBounds));
    }
}

void DamageWalk::invalidateLayersAround(const Rect& r) {
    // Off screen as well as on it: a layer holds its container's parts beyond the screen. A
    // rectangle of the last frame or of this one, where the container was or where it is.
    for (const LayerSink* s = sinks_; s; s = s->up) {
        s->layer->invalidate({r.x - s->at.x, r.y - s->at.y, r.width, r.height});
        if (!(s->atBefore == s->at)) s->layer->invalidate({r.x - s->atBefore.x, r.y - s->atBefore.y, r.width, r.height});
    }
}

void DamageWalk::addOutside(const Rect& r, const Rect& kept) {
    if (r.isEmpty()) return;
    Rect k = kept.intersected(r);
    if (k.isEmpty()) {
        frame_.damage->add(r);
        return;
    }
    // r less k: the bands above and below k, and the pieces left and right of it.
    frame_.damage->add({r.x, r.y, r.width, k.y - r.y});
    frame_.damage->add({r.x, k.bottom(), r.width, r.bottom() - k.bottom()});
    frame_.damage->add({r.x, k.y, k.x - r.x, k.height});
    frame_.damage->add({k.right(), k.y, r.right() - k.right(), k.height});
}

void DamageWalk::forget(DisplayObject& o) {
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

}  // namespace pintalo
