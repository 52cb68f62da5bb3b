/*
 * Keeps one node of the display tree: its transform, its look, its bounds and hit tests, and its
 * event listeners. Setters drop a value that changes nothing; otherwise they store it and call
 * invalidate, which marks this node and its ancestors and asks the stage at the top to render.
 * Changes to position, scale or rotation also discard the cached local matrix. Global matrices are
 * not cached but multiplied up the parent chain on each request, and bounds and hit tests are
 * worked out from them.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace pintalo {

DisplayObject::DisplayObject() : life_(std::make_shared<Lifeline>()) { life_->object = this; }

DisplayObject::~DisplayObject() {
    // Handles must read null before the listeners go, since destroying what a listener captured
    // can run code that looks at this object.
    life_->object = nullptr;
    listeners_.clear();
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Null while the topmost ancestor is not a Stage, as in a detached subtree.
Stage* DisplayObject::stage() { return dynamic_cast<Stage*>(root()); }

void DisplayObject::transformChanged() {
    // Only this object's own matrix is stale: descendants cache nothing that includes it.
    matrixValid_ = false;
    invalidate();
}

void DisplayObject::setX(double v) {
    if (v == x_) return;
    x_ = v;
    transformChanged();
}
void DisplayObject::setY(double v) {
    if (v == y_) return;
    y_ = v;
    transformChanged();
}
void DisplayObject::setPosition(double x, double y) {
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    transformChanged();
}
void DisplayObject::setScaleX(double v) {
    if (v == scaleX_) return;
    scaleX_ = v;
    transformChanged();
}
void DisplayObject::setScaleY(double v) {
    if (v == scaleY_) return;
    scaleY_ = v;
    transformChanged();
}
void DisplayObject::setScale(double sx, double sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    scaleX_ = sx;
    scaleY_ = sy;
    transformChanged();
}
void DisplayObject::setRotation(double degrees) {
    // Kept in (-180, 180] as a retained canvas reports it.
    double r = std::fmod(degrees, 360.0);
    // 270 becomes -90, and -180 becomes 180, so each direction has one value and the comparison
    // below catches equal angles.
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    if (r == rotation_) return;
    rotation_ = r;
    transformChanged();
}
void DisplayObject::setAlpha(double v) {
    // Clamped before the comparison, so 1.5 on an opaque object changes nothing.
    v = std::clamp(v, 0.0, 1.0);
    if (v == alpha_) return;
    alpha_ = v;
    invalidate();
}
void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    invalidate();
}
void DisplayObject::setTint(Color c) {
    if (tint_ && *tint_ == c) return;
    tint_ = c;
    invalidate();
}
void DisplayObject::clearTint() {
    if (!tint_) return;
    tint_.reset();
    invalidate();
}

void DisplayObject::setClipRect(std::optional<Rect> r) {
    if (r == clipRect_) return;
    clipRect_ = r;
    invalidate();
}

Matrix DisplayObject::localMatrix() const {
    if (!matrixValid_) {
        // Applied right to left: scale, then rotation, then position. Unrotated, with scaleX 2 and
        // x 5, the point (10, 0) lands at (25, 0).
        matrix_ = Matrix::translation(x_, y_) * Matrix::rotationDegrees(rotation_) * Matrix::scaling(scaleX_, scaleY_);
        matrixValid_ = true;
    }
    return matrix_;
}

void DisplayObject::setDrawnScale(double k) {
    if (k == drawnScale_) return;
    drawnScale_ = k;
    invalidate();
}

void DisplayObject::setDrawnRotation(double degrees) {
    if (degrees == drawnRotation_) return;
    drawnRotation_ = degrees;
    invalidate();
}

Matrix DisplayObject::drawMatrix() const {
    if (drawnScale_ == 1 && drawnRotation_ == 0) return localMatrix();
    // The middle of what is drawn, children included: a container's own content is empty, and
    // a tile whose reference point is its top-left corner would sink towards that corner.
    const Point c = boundsUnder(Matrix()).centre();
    // Moves the centre to the origin, scales and turns there, and moves it back, so the centre
    // stays put. Content from 0 to 100 at drawn scale 1.2 covers -10 to 110. localMatrix leaves
    // this out, so width() and matrixToGlobal() do not see it.
    return localMatrix() * Matrix::translation(c.x, c.y) * Matrix::rotationDegrees(drawnRotation_) *
           Matrix::scaling(drawnScale_, drawnScale_) * Matrix::translation(-c.x, -c.y);
}

Matrix DisplayObject::matrixToGlobal() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Matrix DisplayObject::matrixTo(const DisplayObject* space) const {
    Matrix toGlobal = matrixToGlobal();
    if (!space) return toGlobal;
    // Up to global, then down into the other space: global x 130 seen from an unscaled, unrotated
    // object at global x 120 is 10.
    return space->matrixToGlobal().inverted() * toGlobal;
}

Rect DisplayObject::boundsUnder(const Matrix& m) const {
    Rect r = contentBounds();
    // The clip is in local coordinates, so it must cut before the matrix is applied.
    if (clipRect_) r = r.intersected(*clipRect_);
    return m.applyToRect(r);
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    if (space == this) return boundsUnder(Matrix{});
    return boundsUnder(matrixTo(space));
}

double DisplayObject::width() const { return boundsUnder(localMatrix()).width; }
double DisplayObject::height() const { return boundsUnder(localMatrix()).height; }

void DisplayObject::setWidth(double w) {
    // Scale so that the width in the parent's space becomes w, with the rotation kept.
    Rect plain = boundsUnder(Matrix::rotationDegrees(rotation_) * Matrix::scaling(1, scaleY_));
    // Content without width cannot be stretched, and dividing by it must be avoided. Otherwise 50
    // wide at scale 1 and a wanted 200 give scaleX 4.
    if (plain.width <= 0) return;
    setScaleX(w / plain.width);
}

void DisplayObject::setHeight(double h) {
    Rect plain = boundsUnder(Matrix::rotationDegrees(rotation_) * Matrix::scaling(scaleX_, 1));
    if (plain.height <= 0) return;
    setScaleY(h / plain.height);
}

bool DisplayObject::hitTestContent(Point local) const {
    const Rect b = contentBounds();
    return !b.isEmpty() && b.contains(local);  // nothing of no size is under a point
}

namespace {
bool shapeHit(const DisplayObject& o, Point stagePoint) {
    // Ends the search for the whole subtree; a matrix without an inverse could not bring the point
    // into local coordinates.
    if (!o.visible() || !o.matrixToGlobal().invertible()) return false;  // scaled to nothing
    Point local = o.globalToLocal(stagePoint);
    if (o.hitTestContent(local)) return true;
    if (auto* c = o.asContainer())
        for (const auto& child : c->children())
            if (shapeHit(*child, stagePoint)) return true;
    return false;
}
}  // namespace

bool DisplayObject::hitTestPoint(Point stagePoint, HitMode mode) const {
    if (mode == HitMode::BoundingBox) return getBounds(nullptr).contains(stagePoint);
    return shapeHit(*this, stagePoint);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

ListenerId DisplayObject::addEventListener(std::string type, Listener listener) {
    return listeners_.add(std::move(type), std::move(listener));
}
void DisplayObject::removeEventListener(ListenerId id) { listeners_.remove(id); }
void DisplayObject::removeEventListeners(const std::string& type) { listeners_.removeAllOfType(type); }
bool DisplayObject::hasEventListener(const std::string& type) const { return listeners_.has(type); }

void DisplayObject::deliverEvent(Event& event) {
    // A listener may destroy this object, so the delivery gets a weak handle through which to ask
    // whether it still exists.
    auto self = weak();
    event.currentTarget = this;
    listeners_.deliver(event, [&] { return static_cast<bool>(self); });
}

void DisplayObject::dispatchEvent(const std::string& type) {
    Event e;
    e.type = type;
    e.target = weak();
    deliverEvent(e);
}

void DisplayObject::invalidate() {
    dirty_ = true;
    markDescendantDirty();
}

void DisplayObject::markDescendantDirty() {
    DisplayObject* o = this;
    while (o->parent_) {
        o = o->parent_;
        // A marked ancestor means those above it are marked and the render requested, so the walk
        // can stop. Clearing a mark while leaving one above it set would break this.
        if (o->dirtyDescendant_) return;
        o->dirtyDescendant_ = true;
    }
    if (auto* s = dynamic_cast<Stage*>(o)) s->requestRender();
}

}  // namespace pintalo
