/*
 * Converts SVG transform lists to a single matrix, and splits a matrix into position, rotation and
 * scale. parseTransform reads one function after another with an SvgScanner and multiplies them
 * up, refusing the whole text if a part is unreadable. decompose gives a result only when the
 * matrix has no skew; decomposeDroppingSkew does the arithmetic for both and always gives one.
 */
#include "platform/assets/SvgTransform.h"

#include <cctype>
#include <cmath>
#include <string>

#include "platform/assets/SvgScanner.h"

namespace pintalo {

std::optional<Matrix> parseTransform(std::string_view text) {
    SvgScanner s(text);
    Matrix total;
    s.skipSpaces();
    while (!s.atEnd()) {
        std::string name;
        while (!s.atEnd() && std::isalpha(static_cast<unsigned char>(s.peek()))) {
            name += s.peek();
            s.advance();
        }
        if (name.empty() || !s.accept('(')) return std::nullopt;
        double v[6];
        int n = 0;
        s.skipSpaces();
        // Stops at six numbers, the most a function takes; a seventh then fails the test for the
        // closing bracket.
        while (n < 6) {
            auto num = s.number();
            if (!num) break;
            v[n++] = *num;
            s.skipSeparators();
        }
        if (!s.accept(')')) return std::nullopt;
        Matrix m;
        if (name == "matrix" && n == 6) {
            m = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            m = Matrix::translation(v[0], n == 2 ? v[1] : 0);
        } else if (name == "scale" && (n == 1 || n == 2)) {
            m = Matrix::scaling(v[0], n == 2 ? v[1] : v[0]);
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            m = Matrix::rotationDegrees(v[0]);
            // Shifts the given centre to the origin, rotates, and shifts it back.
            if (n == 3) m = Matrix::translation(v[1], v[2]) * m * Matrix::translation(-v[1], -v[2]);
        } else if (name == "skewX" && n == 1) {
            m = {1, 0, std::tan(v[0] * M_PI / 180.0), 1, 0, 0};
        } else if (name == "skewY" && n == 1) {
            m = {1, std::tan(v[0] * M_PI / 180.0), 0, 1, 0, 0};
        } else {
            return std::nullopt;
        }
        // Multiplying on the right keeps the order of the text, so as SVG requires, the last
        // function written is the first to act on a point.
        total = total * m;
        s.skipSeparators();
    }
    return total;
}

Decomposition decomposeDroppingSkew(const Matrix& m) {
    Decomposition d;
    d.x = m.tx;
    d.y = m.ty;
    const double det = m.a * m.d - m.b * m.c;
    const double sx = std::hypot(m.a, m.b);
    if (sx > 0) {
        d.scaleX = sx;
        d.rotation = std::atan2(m.b, m.a) * 180.0 / M_PI;
        // The determinant carries the sign, so a mirrored matrix shows up as a negative scaleY
        // while scaleX stays positive. With a = -1, d = 1 and b = c = 0 this gives rotation 180,
        // scaleX 1 and scaleY -1.
        d.scaleY = det / sx;
    } else {
        // The x axis collapsed: take the rotation from the y axis.
        d.scaleX = 0;
        d.scaleY = std::hypot(m.c, m.d);
        d.rotation = std::atan2(-m.c, m.d) * 180.0 / M_PI;
    }
    if (std::fabs(d.rotation) < 1e-9) d.rotation = 0;
    return d;
}

std::optional<Decomposition> decompose(const Matrix& m) {
    // Zero when the two axes are perpendicular, that is, without skew. The tolerance grows with
    // the axis lengths, so rounding in large scales is not taken for skew.
    const double dot = m.a * m.c + m.b * m.d;
    const double scale = std::hypot(m.a, m.b) * std::hypot(m.c, m.d);
    if (std::fabs(dot) > 1e-9 * std::max(1.0, scale)) return std::nullopt;
    return decomposeDroppingSkew(m);
}

}  // namespace pintalo
