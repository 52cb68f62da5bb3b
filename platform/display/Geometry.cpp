/*
 * Does the rectangle and affine matrix arithmetic of the display tree. Rectangles are held as
 * origin and size, so the operations work on edges and convert back at the end. Results with no
 * area come back from the intersection and rounding methods as the zero rectangle, which united()
 * and the Rect form of BoundsBuilder::add() then ignore. Matrix::applyToRect() sends transformed
 * corners through a BoundsBuilder to get an upright box.
 */
#include "platform/display/Geometry.h"

namespace pintalo {

Rect Rect::united(const Rect& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

Rect Rect::intersected(const Rect& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that merely share an edge do not intersect: 0 to 10 and 10 to 20 give l = r = 10.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

Rect Rect::roundedOut() const {
    if (isEmpty()) return {};
    double l = std::floor(x), t = std::floor(y);
    // The far edge is rounded, not the width: 0.6 to 1.6 must become 0 to 2, two pixels for a
    // width of 1.
    return {l, t, std::ceil(right()) - l, std::ceil(bottom()) - t};
}

Rect Rect::roundedIn() const {
    if (isEmpty()) return {};
    double x0 = std::ceil(x), y0 = std::ceil(y), x1 = std::floor(right()), y1 = std::floor(bottom());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void BoundsBuilder::add(Point p) {
    // One NaN or infinite coordinate would spoil the whole box, so such points are dropped.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (empty_) {
        minX_ = maxX_ = p.x;
        minY_ = maxY_ = p.y;
        empty_ = false;
        return;
    }
    minX_ = std::min(minX_, p.x);
    maxX_ = std::max(maxX_, p.x);
    minY_ = std::min(minY_, p.y);
    maxY_ = std::max(maxY_, p.y);
}

void BoundsBuilder::add(const Rect& r) {
    if (r.isEmpty()) return;
    add(Point{r.x, r.y});
    add(Point{r.right(), r.bottom()});
}

Rect BoundsBuilder::rect() const {
    if (empty_) return {};
    return {minX_, minY_, maxX_ - minX_, maxY_ - minY_};
}

Matrix Matrix::rotationDegrees(double degrees) {
    double r = degrees * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Matrix Matrix::operator*(const Matrix& o) const {
    return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
            b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Rect Matrix::applyToRect(const Rect& r) const {
    if (r.isEmpty()) return {};
    BoundsBuilder bb;
    bb.add(apply({r.x, r.y}));
    bb.add(apply({r.right(), r.y}));
    bb.add(apply({r.x, r.bottom()}));
    bb.add(apply({r.right(), r.bottom()}));
    return bb.rect();
}

bool Matrix::invertible() const {
    double det = a * d - b * c;
    return det != 0 && std::isfinite(det);
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone after the linear part: scale 2 with tx 10 inverts to scale 0.5 with tx
    // -5, so 3 goes to 16 and back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace pintalo
