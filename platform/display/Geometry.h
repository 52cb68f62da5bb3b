#pragma once
// Points, rectangles and 2D affine matrices shared by the display tree and the renderer.

#include <algorithm>
#include <cmath>
#include <limits>

namespace pintalo {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point centre() const { return {x + width / 2, y + height / 2}; }
    bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
    bool intersects(const Rect& o) const {
        return !isEmpty() && !o.isEmpty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    // The smallest rectangle holding both; an empty rectangle counts as nothing.
    Rect united(const Rect& o) const;
    Rect intersected(const Rect& o) const;
    // Grows the rectangle outward to whole pixels.
    Rect roundedOut() const;
    // The whole pixels inside the rectangle.
    Rect roundedIn() const;
    Rect inflated(double d) const { return {x - d, y - d, width + 2 * d, height + 2 * d}; }
};

// Accumulates points into their bounding rectangle.
class BoundsBuilder {
public:
    void add(Point p);
    void add(const Rect& r);
    bool empty() const { return empty_; }
    Rect rect() const;

private:
    bool empty_ = true;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotationDegrees(double degrees);

    // Applies `other` first, then this one.
    Matrix operator*(const Matrix& other) const;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect applyToRect(const Rect& r) const;
    // The inverse; all zeros when there is none.
    Matrix inverted() const;
    // False for a matrix that squashes the plane to a line or a point (a scale of 0).
    bool invertible() const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const Matrix&) const = default;
};

}  // namespace pintalo
