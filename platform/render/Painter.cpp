#include "platform/render/Painter.h"

#include <cmath>
#include <mutex>
#include <optional>

#include "platform/render/CairoGuards.h"
#include "platform/render/LeafGeometry.h"
#include "platform/render/NodeRecord.h"
#include "platform/render/TextEngine.h"

namespace pintalo {

namespace {

// Cairo's fields run xx, yx, xy, yy, x0, y0, so b and c keep their order here.
cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// Looks at all points of each command, used or not; one infinite or NaN coordinate makes drawPath
// drop the whole item.
bool finitePath(const std::vector<PathCommand>& commands) {
    for (const auto& c : commands)
        for (const auto& p : c.p)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

// Pango and its font caches are not for several threads at once: painters drawing bands of
// one frame side by side take turns for them. A layout whose glyphs are read out beforehand
// is drawn by Cairo alone, outside the turn.
std::mutex& textTurn() {
    // One mutex for all painters in the process; a function-local static is initialised safely
    // even if several threads arrive at once.
    static std::mutex m;
    return m;
}

cairo_extend_t extendOf(Paint::Spread s) {
    switch (s) {
        case Paint::Spread::Pad: return CAIRO_EXTEND_PAD;
        case Paint::Spread::Reflect: return CAIRO_EXTEND_REFLECT;
        case Paint::Spread::Repeat: return CAIRO_EXTEND_REPEAT;
    }
    return CAIRO_EXTEND_PAD;
}

}  // namespace

// Takes no reference on the context, so the caller must keep it alive as long as the painter.
Painter::Painter(cairo_t* cr, Mode mode, const Matrix& base) : cr_(cr), mode_(mode), base_(base) {}

// Cairo puts a context into a lasting error state when given a matrix it cannot invert, and later
// drawing on it does nothing, so matrices are tested first. A scale of 0.001 both ways has
// determinant 1e-6 and passes; a scale of 0 on one axis fails, as does NaN.
bool Painter::invertible(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && std::fabs(det) > 1e-12 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Replaces the context's matrix instead of multiplying into it, so no drawing step depends on what
// the last one left. Points go through `screen` first, then base_.
void Painter::setMatrix(const Matrix& screen) {
    cairo_matrix_t m = toCairo(base_ * screen);
    cairo_set_matrix(cr_, &m);
}

// Leaves the matrix mapping plain screen pixels, so a caller that draws in local coordinates must
// set its own afterwards. Cairo clips only ever narrow; callers save the state first to be able to
// undo this one.
void Painter::clipToScreenRect(const Rect& r) {
    setMatrix(Matrix{});
    cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    cairo_clip(cr_);
}

bool Painter::tintsByColour(const DisplayObject& o) {
    if (o.clipRect() || !o.visible()) return false;
    if (const Container* c = o.asContainer()) {
        // Drawings directly inside only: a nested container may be drawn from a cached layer.
        for (const auto& child : c->children()) {
            // drawObject skips these children as well, so what they hold cannot matter.
            if (!child->visible() || child->alpha() <= 0) continue;
            if (child->asContainer() || child->alpha() < 1 || child->tint() || !tintsByColour(*child)) return false;
        }
        return true;
    }
    const auto* s = dynamic_cast<const Shape*>(&o);
    // Text is ruled out because the text functions paint with the text's own colour and ignore
    // paintColour_.
    if (!s || !s->drawing().texts().empty()) return false;
    // The comparison counts on None and Solid coming before the gradient kinds in the enum.
    for (const auto& item : s->drawing().items())
        if (item.fill.kind > Paint::Kind::Solid || item.stroke.kind > Paint::Kind::Solid) return false;
    return true;
}

bool Painter::takesAlphaExactly(const DisplayObject& o) const {
    // Alpha can be passed down to a single painting operation; two overlapping ones need a
    // group so that the lower does not show through the upper.
    if (const Container* c = o.asContainer()) {
        // With a single shown child the alpha is simply passed on, and drawObject judges again for
        // that child with the multiplied value.
        int shown = 0;
        for (const auto& child : c->children())
            if (child->visible() && child->alpha() > 0 && ++shown > 1) return false;
        return true;
    }
    if (const auto* s = dynamic_cast<const Shape*>(&o)) {
        // A shape with both a fill and a stroke counts 2 and needs a group: at half alpha the fill
        // would otherwise show through the inner half of the stroke.
        int ops = 0;
        for (const auto& item : s->drawing().items())
            ops += LeafGeometry::paintsFill(item) + LeafGeometry::paintsStroke(item);
        for (const auto& t : s->drawing().texts()) ops += !t.text.empty();
        return ops <= 1;
    }
    return true;
}

void Painter::drawObject(const DisplayObject& o, const Matrix& parent, double alpha) {
    if (!o.visible() || o.alpha() <= 0) return;
    if (mode_ == Mode::Tracked) {
        // The painter only reads drawn and drawnBounds, so they must be set before painting
        // starts. These tests come before any matrix work, and skipping a container skips its
        // whole subtree.
        const RenderState& st = o.renderState();
        if (!st.drawn) return;
        if (cull_ && !cull_->intersects(st.drawnBounds)) return;
        if (occlusion_ && occlusion_->hidden(o)) return;
    }
    Matrix screen = parent * o.drawMatrix();
    if (!invertible(screen)) return;  // squashed flat: nothing shows
    // Alpha multiplies down the tree: 0.5 inside 0.5 arrives as 0.25.
    double a = alpha * o.alpha();
    const std::optional<Color>& tint = o.tint();
    // The hook is asked before tint or alpha is handled, since it applies both itself. It never
    // runs while paintColour_ is set, because tintsByColour refuses nested containers.
    if (const Container* c = o.asContainer(); c && hook_ && hook_->drawLayer(*this, *c, screen, a, tint)) return;

    if (tint && tint->a >= 1 && a >= 1 && !paintColour_ && tintsByColour(o)) {
        // Painting each path in the tint colour over the ones below gives the same pixels as
        // the group's coverage masked with the tint, when nothing is translucent on the whole.
        paintColour_ = *tint;
        // paintColour_ must be set only for this subtree; left on, it would recolour the solid
        // paints of objects drawn later.
        drawContent(o, screen, a);
        paintColour_.reset();
        return;
    }
    bool group = tint.has_value() || (a < 1 && !takesAlphaExactly(o));
    if (!group) {
        drawContent(o, screen, a);
        return;
    }
    CairoStateSaver saved(cr_);
    // A group is as large as the clip; keep it to the object's own area.
    if (mode_ == Mode::Tracked) clipToScreenRect(o.renderState().drawnBounds);
    // The content is drawn at full alpha into the group and the alpha is applied once, on the way
    // out. Pushing and popping also save and restore the Cairo state, so matrices set by
    // drawContent do not leak.
    cairo_push_group(cr_);
    drawContent(o, screen, 1.0);
    cairo_pattern_t* picture = cairo_pop_group(cr_);
    if (tint) {
        // Every drawn pixel takes the tint, keeping its coverage and alpha.
        cairo_set_source_rgba(cr_, tint->r, tint->g, tint->b, tint->a * a);
        // The mask uses only the picture's alpha; its colours are dropped in favour of the tint.
        cairo_mask(cr_, picture);
    } else {
        cairo_set_source(cr_, picture);
        cairo_paint_with_alpha(cr_, a);
    }
    cairo_pattern_destroy(picture);
}

// An empty Rect and null mean different things: the first is a clip that leaves nothing to show,
// the second is no clip or a turned one. Edges are rounded one by one, so 10.4 to 20.6 becomes 10
// to 21. Keep the rounding the same as in drawContent, or a cached layer would be cut differently
// from direct drawing.
std::optional<Rect> Painter::snappedClip(const DisplayObject& o, const Matrix& screen, bool& turned) {
    const auto& clip = o.clipRect();
    turned = clip && !(screen.b == 0 && screen.c == 0);
    if (!clip || turned) return std::nullopt;
    Rect d = screen.applyToRect(*clip);
    double x0 = std::round(d.x), y0 = std::round(d.y);
    double x1 = std::round(d.right()), y1 = std::round(d.bottom());
    if (x1 <= x0 || y1 <= y0) return Rect{};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void Painter::drawContent(const DisplayObject& o, const Matrix& screen, double alpha, OwnClip ownClip) {
    const std::optional<Rect> clip = ownClip == OwnClip::Apply ? o.clipRect() : std::nullopt;
    // Any b or c other than 0 counts as turned, a quarter turn included.
    bool turned = clip && !(screen.b == 0 && screen.c == 0);
    // Empty unless there is a clip; it lives to the end of the function, so the early return below
    // restores the state too.
    std::optional<CairoStateSaver> saved;
    if (clip) {
        saved.emplace(cr_);
        if (!turned) {
            // An upright clip is snapped to whole pixels: a hard edge that clips every child
            // the same way, whether they are drawn one by one or cached together.
            Rect d = screen.applyToRect(*clip);
            double x0 = std::round(d.x), y0 = std::round(d.y);
            double x1 = std::round(d.right()), y1 = std::round(d.bottom());
            if (x1 <= x0 || y1 <= y0) return;
            clipToScreenRect({x0, y0, x1 - x0, y1 - y0});
        } else {
            // A turned clip has soft edges: draw the children together, then cut the group.
            cairo_push_group(cr_);
        }
    }
    // Children are painted in list order, later ones on top. An object of any other kind draws
    // nothing.
    if (const Container* c = o.asContainer()) {
        for (const auto& child : c->children()) drawObject(*child, screen, alpha);
    } else if (const auto* s = dynamic_cast<const Shape*>(&o)) {
        drawShape(*s, screen, alpha);
    } else if (const auto* t = dynamic_cast<const TextField*>(&o)) {
        drawTextField(*t, screen, alpha);
    }
    if (turned) {
        cairo_pattern_t* picture = cairo_pop_group(cr_);
        // The source must be set before the matrix changes: Cairo ties a pattern to the matrix in
        // force when it becomes the source, and the group's picture lines up only under the one
        // restored by the pop. The rectangle is then laid out in the object's own coordinates.
        cairo_set_source(cr_, picture);
        setMatrix(screen);
        cairo_rectangle(cr_, clip->x, clip->y, clip->width, clip->height);
        cairo_fill(cr_);
        cairo_pattern_destroy(picture);
    }
}

void Painter::drawShape(const Shape& s, const Matrix& screen, double alpha) {
    const Graphics& g = s.drawing();
    // The shape counts as one leaf even if all its paths are culled below.
    ++leaves_;
    if (leafList_) leafList_->push_back(&s);
    if (!g.items().empty()) {
        // Set once for all the paths, as drawPath leaves the matrix alone.
        setMatrix(screen);
        // A drawing of many paths (a patterned floor, a sheet of dots) is culled path by path.
        const std::vector<Rect>* boxes = nullptr;
        if (mode_ == Mode::Tracked && cull_) {
            boxes = &NodeRecord::of(s).pathItemBounds(g);
            // If the boxes do not match the items one to one, culling is given up and each path is
            // drawn.
            if (boxes->size() != g.items().size()) boxes = nullptr;
        }
        for (size_t i = 0; i < g.items().size(); ++i) {
            // The boxes are local while the damage is in screen pixels, hence the transform; the
            // extra pixel covers soft edges.
            if (boxes && !cull_->intersects(screen.applyToRect((*boxes)[i]).inflated(1))) continue;
            drawPath(g.items()[i], alpha);
        }
    }
    if (g.texts().empty()) return;
    // Owns the layouts in Fresh mode and must outlive the loop below; in Tracked mode the object's
    // record owns them.
    std::vector<std::shared_ptr<TextLayout>> fresh;
    const std::vector<std::shared_ptr<TextLayout>>* layouts;
    if (mode_ == Mode::Tracked) {
        layouts = &NodeRecord::of(s).drawingLayouts(g);
    } else {
        fresh = LeafGeometry::layoutsFor(g);
        layouts = &fresh;
    }
    for (size_t i = 0; i < g.texts().size() && i < layouts->size(); ++i)
        drawTextItem(g.texts()[i], *(*layouts)[i], screen, alpha);
}

// The source is read under the current matrix, so gradient points are in the coordinates drawShape
// has set. On false the old source is still in place, and the caller must not paint.
bool Painter::setSource(const Paint& paint, double alpha) {
    switch (paint.kind) {
        case Paint::Kind::None: return false;
        case Paint::Kind::Solid:
            // Only red, green and blue are replaced; the paint keeps its own alpha, and the tint's
            // is at least 1 whenever paintColour_ is set.
            if (paintColour_)
                cairo_set_source_rgba(cr_, paintColour_->r, paintColour_->g, paintColour_->b, paint.color.a * alpha);
            else
                cairo_set_source_rgba(cr_, paint.color.r, paint.color.g, paint.color.b, paint.color.a * alpha);
            return true;
        case Paint::Kind::Linear:
        case Paint::Kind::Radial: break;
    }
    if (paint.stops.empty()) return false;
    const Color& last = paint.stops.back().color;
    // Written as !(radius > 0) so that a NaN radius counts as degenerate too.
    bool degenerate = paint.stops.size() == 1 || (paint.kind == Paint::Kind::Radial && !(paint.radius > 0)) ||
                      (paint.kind == Paint::Kind::Linear && paint.p1 == paint.p2);
    if (degenerate || !invertible(paint.gradientTransform)) {
        // A gradient with no extent paints its last colour.
        cairo_set_source_rgba(cr_, last.r, last.g, last.b, last.a * alpha);
        return true;
    }
    // The radial gradient starts from a circle of radius 0 at p2 and ends at the circle of the
    // given radius around p1.
    cairo_pattern_t* pattern =
        paint.kind == Paint::Kind::Linear
            ? cairo_pattern_create_linear(paint.p1.x, paint.p1.y, paint.p2.x, paint.p2.y)
            : cairo_pattern_create_radial(paint.p2.x, paint.p2.y, 0, paint.p1.x, paint.p1.y, paint.radius);
    // Alpha goes into each stop: a stop at 0.8 drawn with alpha 0.5 gets 0.4.
    for (const auto& stop : paint.stops)
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(stop.offset, 0.0, 1.0), stop.color.r, stop.color.g,
                                          stop.color.b, stop.color.a * alpha);
    cairo_pattern_set_extend(pattern, extendOf(paint.spread));
    if (!paint.gradientTransform.isIdentity()) {
        // Cairo's pattern matrix goes from user space to gradient space.
        cairo_matrix_t m = toCairo(paint.gradientTransform.inverted());
        cairo_pattern_set_matrix(pattern, &m);
    }
    cairo_set_source(cr_, pattern);
    // The context holds its own reference by now, so this releases only the local one.
    cairo_pattern_destroy(pattern);
    return true;
}

void Painter::drawPath(const PathItem& item, double alpha) {
    bool fill = LeafGeometry::paintsFill(item), stroke = LeafGeometry::paintsStroke(item);
    if (!fill && !stroke) return;
    // Tested before the first command is sent, so a rejected item leaves no half-built path
    // behind.
    if (!finitePath(item.commands)) return;
    for (const auto& c : item.commands) {
        switch (c.op) {
            case PathCommand::Op::Move: cairo_move_to(cr_, c.p[0].x, c.p[0].y); break;
            case PathCommand::Op::Line: cairo_line_to(cr_, c.p[0].x, c.p[0].y); break;
            case PathCommand::Op::Cubic:
                cairo_curve_to(cr_, c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y);
                break;
            case PathCommand::Op::Close: cairo_close_path(cr_); break;
        }
    }
    double a = std::clamp(item.opacity, 0.0, 1.0) * alpha;
    if (fill && setSource(item.fill, a)) {
        cairo_set_fill_rule(cr_, item.fillRule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        // Keeps the path so that the stroke can follow the same outline, over the fill.
        cairo_fill_preserve(cr_);
    }
    if (stroke && setSource(item.stroke, a)) {
        cairo_set_line_width(cr_, item.strokeWidth);
        cairo_set_line_cap(cr_, item.cap == LineCap::Butt     ? CAIRO_LINE_CAP_BUTT
                                : item.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                              : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, item.join == LineJoin::Miter   ? CAIRO_LINE_JOIN_MITER
                                 : item.join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                : CAIRO_LINE_JOIN_ROUND);
        // pathBounds pads by the same constant; a higher limit here alone would let miter tips
        // paint outside the culling bounds.
        cairo_set_miter_limit(cr_, LeafGeometry::kMiterLimit);
        cairo_stroke_preserve(cr_);
    }
    // Both drawing calls keep the path, and a paint without a source never uses it; without this
    // the next item would be added to it.
    cairo_new_path(cr_);
}

void Painter::drawTextItem(const TextItem& t, const TextLayout& layout, const Matrix& screen, double alpha) {
    if (t.text.empty() || t.opacity <= 0) return;
    // Each item has its own transform, so the matrix is set again per item and the combined one is
    // tested: the shape's may be fine while the item's is flat.
    Matrix m = screen * t.transform;
    if (!invertible(m)) return;
    setMatrix(m);
    cairo_set_source_rgba(cr_, t.color.r, t.color.g, t.color.b, t.color.a * std::clamp(t.opacity, 0.0, 1.0) * alpha);
    Point o = LeafGeometry::originOf(t, layout);
    // With its glyph runs ready a layout needs no turn, so painters can draw it side by side.
    if (layout.glyphRunsReady()) {
        layout.draw(cr_, o.x, o.y);
        return;
    }
    std::lock_guard<std::mutex> turn(textTurn());
    layout.draw(cr_, o.x, o.y);
}

void Painter::drawTextField(const TextField& t, const Matrix& screen, double alpha) {
    if (t.text().empty()) return;
    ++leaves_;
    if (leafList_) leafList_->push_back(&t);
    // Taken before the layout is looked up, since that may create one. It is declared ahead of
    // `fresh`, and locals are destroyed in reverse order, so a fresh layout goes while the turn is
    // still held.
    std::unique_lock<std::mutex> turn(textTurn());
    std::shared_ptr<TextLayout> fresh;
    const TextLayout* layout;
    if (mode_ == Mode::Tracked) {
        layout = &NodeRecord::of(t).fieldLayoutOf(t);
    } else {
        fresh = TextEngine::layout(LeafGeometry::styleOf(t));
        layout = fresh.get();
    }
    // A fresh layout is let go of (through Pango) inside the turn.
    if (layout->glyphRunsReady() && !fresh) turn.unlock();
    setMatrix(screen);
    Color c = t.color();
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a * alpha);
    Point o = LeafGeometry::originOf(t, *layout);
    layout->draw(cr_, o.x, o.y);
}

void Painter::composite(cairo_surface_t* surface, const Matrix& screenToSurface, Sampling sampling, double alpha,
                        const std::optional<Color>& tint, const Rect& screenClip) {
    if (!surface || screenClip.isEmpty() || alpha <= 0) return;
    CairoStateSaver saved(cr_);
    clipToScreenRect(screenClip);
    // The painters of other bands may draw the same layer at this moment, and Cairo keeps state
    // in a source surface while it draws from it (its pixman image's transform, filter and
    // repeat are set for each draw). So this draw reads the layer's pixels, which nobody writes
    // during the frame, through a surface of its own; no Cairo object is shared between bands.
    cairo_surface_t* own = surface;
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE && cairo_image_surface_get_data(surface))
        own = cairo_image_surface_create_for_data(cairo_image_surface_get_data(surface),
                                                  cairo_image_surface_get_format(surface),
                                                  cairo_image_surface_get_width(surface),
                                                  cairo_image_surface_get_height(surface),
                                                  cairo_image_surface_get_stride(surface));
    else
        cairo_surface_reference(own);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(own);
    cairo_matrix_t m = toCairo(screenToSurface);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, sampling == Sampling::Exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    if (tint) {
        cairo_set_source_rgba(cr_, tint->r, tint->g, tint->b, tint->a * alpha);
        cairo_mask(cr_, pattern);
    } else {
        cairo_set_source(cr_, pattern);
        if (alpha >= 1)
            cairo_paint(cr_);
        else
            cairo_paint_with_alpha(cr_, alpha);
    }
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(own);
}

}  // namespace pintalo
