/*
 * Turns path text into Move, Line, Cubic and Close commands, and measures or maps such command
 * lists. parsePathData pulls numbers from an SvgScanner and hands absolute points to a
 * PathBuilder, which tracks the current point, the subpath start and the last control point, since
 * relative and smooth commands depend on what came before. Quadratic curves are rewritten as
 * cubics and arcs go through appendArc, so pathBounds and transformPath have just these four kinds
 * of command to handle.
 */
#include "platform/assets/SvgPath.h"

#include <cmath>
#include <optional>

#include "platform/assets/SvgScanner.h"

namespace pintalo {

namespace {

using Op = PathCommand::Op;

bool isCommandLetter(char c) {
    switch (c) {
        case 'M': case 'm': case 'L': case 'l': case 'H': case 'h': case 'V': case 'v':
        case 'C': case 'c': case 'S': case 's': case 'Q': case 'q': case 'T': case 't':
        case 'A': case 'a': case 'Z': case 'z':
            return true;
        default:
            return false;
    }
}

// How many numbers one repetition of a command takes.
int arity(char c) {
    // Setting bit 0x20 turns an ASCII capital into its small letter, so both forms share a case.
    // 'z' lands in the default and takes no numbers.
    switch (c | 0x20) {
        case 'm': case 'l': case 't': return 2;
        case 'h': case 'v': return 1;
        case 'c': return 6;
        case 's': case 'q': return 4;
        case 'a': return 7;
        default: return 0;
    }
}

// Appends to a list it does not own, so that list must outlive the builder. Every drawing method
// calls ensureStart() before it reads cur_ or appends, then moves cur_ to its end point and sets
// or clears the two remembered control points.
class PathBuilder {
public:
    explicit PathBuilder(std::vector<PathCommand>& out) : out_(out) {}

    void moveTo(Point p) {
        out_.push_back({Op::Move, {p}});
        cur_ = start_ = p;
        open_ = true;
        lastCubicControl_.reset();
        lastQuadControl_.reset();
    }
    void lineTo(Point p) {
        ensureStart();
        out_.push_back({Op::Line, {p}});
        cur_ = p;
        lastCubicControl_.reset();
        lastQuadControl_.reset();
    }
    void cubicTo(Point c1, Point c2, Point p) {
        ensureStart();
        out_.push_back({Op::Cubic, {c1, c2, p}});
        cur_ = p;
        // Just one kind of control point is remembered at a time: a smooth cubic after a quadratic
        // curve, or the reverse, must not reflect the wrong one.
        lastCubicControl_ = c2;
        lastQuadControl_.reset();
    }
    void quadTo(Point c, Point p) {
        ensureStart();
        // The same curve raised to a cubic: each control point lies two thirds of the way from an
        // end point to c. From (0,0) with c (3,3) and p (6,0) this gives (2,2) and (4,2).
        Point c1{cur_.x + 2.0 / 3.0 * (c.x - cur_.x), cur_.y + 2.0 / 3.0 * (c.y - cur_.y)};
        Point c2{p.x + 2.0 / 3.0 * (c.x - p.x), p.y + 2.0 / 3.0 * (c.y - p.y)};
        out_.push_back({Op::Cubic, {c1, c2, p}});
        cur_ = p;
        lastCubicControl_.reset();
        // Keeps the quadratic control point as written, not the derived c1 or c2, because a
        // following 't' reflects this one.
        lastQuadControl_ = c;
    }
    void arcTo(double rx, double ry, double rotation, bool large, bool sweep, Point p) {
        ensureStart();
        appendArc(out_, cur_, rx, ry, rotation, large, sweep, p);
        cur_ = p;
        lastCubicControl_.reset();
        lastQuadControl_.reset();
    }
    void close() {
        // A second close in a row adds nothing, as no subpath is open any more.
        if (!open_) return;
        out_.push_back({Op::Close, {}});
        cur_ = start_;
        open_ = false;
        lastCubicControl_.reset();
        lastQuadControl_.reset();
    }
    Point current() const { return cur_; }
    // The reflection of the previous curve's last control point, or the current point.
    Point reflectedCubic() const { return reflect(lastCubicControl_); }
    Point reflectedQuad() const { return reflect(lastQuadControl_); }

private:
    // Mirrors the control point through the current point: with cur_ at (10,10) and a control
    // point at (8,6) the result is (12,14). Without a remembered point the curve starts out from
    // cur_ itself.
    Point reflect(const std::optional<Point>& c) const {
        if (!c) return cur_;
        return {2 * cur_.x - c->x, 2 * cur_.y - c->y};
    }
    // Drawing after a close starts a new subpath at the closed one's start.
    void ensureStart() {
        // "M 1 2 h 5 z l 3 0" becomes Move (1,2), Line (6,2), Close, Move (1,2), Line (4,2);
        // close() has already put cur_ back at the start.
        if (!open_) moveTo(cur_);
    }

    std::vector<PathCommand>& out_;
    Point cur_, start_;
    bool open_ = false;
    std::optional<Point> lastCubicControl_, lastQuadControl_;
};

}  // namespace

// Each turn of the loop reads one command letter, or reuses the last one if a number follows
// directly, then collects that command's numbers and draws. A command is drawn only after all its
// numbers were read, so a fault leaves no half-built command in the result. Blank text gives an
// empty list and no error.
PathData parsePathData(std::string_view d) {
    PathData result;
    PathBuilder b(result.commands);
    SvgScanner s(d);
    char command = 0;
    bool first = true;
    auto fail = [&](std::string why) {
        result.error = why + " at offset " + std::to_string(s.position());
        return result;
    };
    s.skipSpaces();
    while (!s.atEnd()) {
        char c = s.peek();
        if (isCommandLetter(c)) {
            command = c;
            s.advance();
            if (first && (command | 0x20) != 'm') return fail("path data must start with M");
        } else if (command == 0) {
            return fail("path data must start with a command");
        } else if ((command | 0x20) == 'z') {
            // 'z' takes no numbers, so it cannot be repeated by leaving out the letter.
            return fail(std::string("unexpected '") + c + "'");
        }
        first = false;
        // In ASCII the small letters come after the capitals, so this is true just for the
        // relative forms.
        const bool rel = command >= 'a';
        // The origin is fixed once per repetition, so all points of one relative curve count from
        // where that curve starts. Absolute commands add a zero origin and can share the code
        // below.
        const Point o = rel ? b.current() : Point{};
        const char lower = static_cast<char>(command | 0x20);
        if (lower == 'z') {
            b.close();
            s.skipSeparators();
            continue;
        }
        // Seven is the largest arity, that of an arc.
        double v[7];
        for (int i = 0; i < arity(command); ++i) {
            if (i > 0) s.skipSeparators();
            else s.skipSpaces();
            std::optional<double> n;
            // The arc flags need their own reader because they may be written without separators:
            // in "a5 5 0 0110 5" the flags are 0 and 1 and the next number is 10.
            if (lower == 'a' && (i == 3 || i == 4)) {
                auto f = s.flag();
                if (f) n = *f ? 1.0 : 0.0;
            } else {
                n = s.number();
            }
            if (!n) return fail(std::string("missing number for '") + command + "'");
            v[i] = *n;
        }
        switch (lower) {
            case 'm':
                b.moveTo({o.x + v[0], o.y + v[1]});
                command = rel ? 'l' : 'L';  // further pairs are lines
                break;
            case 'l': b.lineTo({o.x + v[0], o.y + v[1]}); break;
            // 'h' and 'v' give one coordinate; the other comes from the current point, not from o,
            // which is zero for the absolute forms.
            case 'h': b.lineTo({rel ? o.x + v[0] : v[0], b.current().y}); break;
            case 'v': b.lineTo({b.current().x, rel ? o.y + v[0] : v[0]}); break;
            case 'c': b.cubicTo({o.x + v[0], o.y + v[1]}, {o.x + v[2], o.y + v[3]}, {o.x + v[4], o.y + v[5]}); break;
            case 's': b.cubicTo(b.reflectedCubic(), {o.x + v[0], o.y + v[1]}, {o.x + v[2], o.y + v[3]}); break;
            case 'q': b.quadTo({o.x + v[0], o.y + v[1]}, {o.x + v[2], o.y + v[3]}); break;
            case 't': b.quadTo(b.reflectedQuad(), {o.x + v[0], o.y + v[1]}); break;
            case 'a': b.arcTo(v[0], v[1], v[2], v[3] != 0, v[4] != 0, {o.x + v[5], o.y + v[6]}); break;
        }
        s.skipSeparators();
    }
    return result;
}

// Finds the ellipse's centre, start angle and sweep from the two end points, then cuts the sweep
// into equal pieces of at most a quarter turn and emits a cubic for each. For example, (10,0) to
// (0,10) with radii 10, a small arc and sweep set gives centre (0,0), start angle 0, a sweep of a
// quarter turn and one cubic.
void appendArc(std::vector<PathCommand>& out, Point from, double rx, double ry, double xAxisRotationDegrees,
               bool largeArc, bool sweep, Point to) {
    if (from == to) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
        out.push_back({Op::Line, {to}});
        return;
    }
    // Centre parameterisation of the endpoint arc.
    const double phi = std::fmod(xAxisRotationDegrees, 360.0) * M_PI / 180.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx2 = (from.x - to.x) / 2, dy2 = (from.y - to.y) / 2;
    // Half the chord, turned into the ellipse's own axes, where its equation needs no rotation.
    const double x1p = cosPhi * dx2 + sinPhi * dy2;
    const double y1p = -sinPhi * dx2 + cosPhi * dy2;
    // Radii too small to reach: scale them up just enough.
    const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    // For a chord of length 10 and radii of 2, lambda is 25 / 4 = 6.25, so both radii grow by 2.5
    // to 5 and the ellipse just spans the chord.
    if (lambda > 1) {
        const double k = std::sqrt(lambda);
        rx *= k;
        ry *= k;
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    double num = rx2 * ry2 - rx2 * y1p * y1p - ry2 * x1p * x1p;
    double den = rx2 * y1p * y1p + ry2 * x1p * x1p;
    // After scaling, num should be zero but rounding can push it below; coef then stays 0, which
    // puts the centre on the chord's midpoint and keeps the square root real.
    double coef = den > 0 && num > 0 ? std::sqrt(num / den) : 0;
    // Two ellipses of this size pass through both points; the sign picks the one that fits the
    // pair of flags.
    if (largeArc == sweep) coef = -coef;
    const double cxp = coef * rx * y1p / ry;
    const double cyp = -coef * ry * x1p / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (from.x + to.x) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (from.y + to.y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
    const double vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
    double theta = angle(1, 0, ux, uy);
    double delta = angle(ux, uy, vx, vy);
    // atan2 gives the shorter way round. The sweep flag fixes the direction, so a delta of minus a
    // quarter turn becomes three quarters when sweep is set.
    if (!sweep && delta > 0) delta -= 2 * M_PI;
    if (sweep && delta < 0) delta += 2 * M_PI;
    // Has to precede the conversion to int below, which is undefined for NaN or infinity. Extreme
    // input degrades to a straight line.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(theta) || !std::isfinite(delta)) {
        out.push_back({Op::Line, {to}});
        return;
    }
    // The small allowance stops rounding from adding a piece: a quarter turn that comes out a hair
    // above 1 still counts as one.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (M_PI / 2) - 1e-9)));
    const double step = delta / segments;
    // Length of the control handles relative to the tangents, about 0.5523 for a quarter turn.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    // The point and the tangent at each segment end, from one cosine and sine of its angle;
    // a segment's end is the next one's start.
    struct End {
        Point at, tangent;
    };
    auto endAt = [&](double t) {
        const double cosT = std::cos(t), sinT = std::sin(t);
        const double x = rx * cosT, y = ry * sinT;
        const double dx = -rx * sinT, dy = ry * cosT;
        return End{{cosPhi * x - sinPhi * y + cx, sinPhi * x + cosPhi * y + cy},
                   {cosPhi * dx - sinPhi * dy, sinPhi * dx + cosPhi * dy}};
    };
    End e1 = endAt(theta + step * 0);
    for (int i = 0; i < segments; ++i) {
        const End e2 = endAt(theta + step * (i + 1));
        // The last piece ends exactly on the requested point, so rounding leaves no gap before the
        // next command.
        const Point p1 = e1.at, p2 = i + 1 == segments ? to : e2.at;
        const Point d1 = e1.tangent, d2 = e2.tangent;
        out.push_back({Op::Cubic, {{p1.x + k * d1.x, p1.y + k * d1.y}, {p2.x - k * d2.x, p2.y - k * d2.y}, p2}});
        e1 = e2;
    }
}

namespace {

// At most four parameters where a cubic turns, in the order they were found.
struct Turns {
    double t[4];
    int n = 0;
    void push_back(double v) { t[n++] = v; }
    const double* begin() const { return t; }
    const double* end() const { return t + n; }
};

// Adds the extremes of one cubic coordinate between 0 and 1 to the box.
void cubicExtremes(double p0, double p1, double p2, double p3, Turns& ts) {
    // Derivative: 3(a t^2 + b t + c)
    double a = -p0 + 3 * p1 - 3 * p2 + p3;
    double b = 2 * (p0 - 2 * p1 + p2);
    double c = p1 - p0;
    // Nearly no square term, so the derivative is linear; dividing by a would blow up. For
    // coordinates 0, 10, 10, 0, a is 0, b is -20 and c is 10, which gives t = 0.5.
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12) ts.push_back(-c / b);
        return;
    }
    double disc = b * b - 4 * a * c;
    if (disc < 0) return;
    double sq = std::sqrt(disc);
    ts.push_back((-b + sq) / (2 * a));
    ts.push_back((-b - sq) / (2 * a));
}

}  // namespace

Rect pathBounds(const std::vector<PathCommand>& commands) {
    BoundsBuilder bb;
    Point cur{0, 0};
    for (const auto& c : commands) {
        switch (c.op) {
            case Op::Move:
            case Op::Line:
                cur = c.p[0];
                bb.add(cur);
                break;
            case Op::Cubic: {
                bb.add(cur);
                bb.add(c.p[2]);
                Turns ts;
                cubicExtremes(cur.x, c.p[0].x, c.p[1].x, c.p[2].x, ts);
                cubicExtremes(cur.y, c.p[0].y, c.p[1].y, c.p[2].y, ts);
                for (double t : ts) {
                    // cubicExtremes does not limit its roots to the curve, so those outside it are
                    // dropped here. Written this way round, the test also drops a NaN.
                    if (!(t > 0 && t < 1)) continue;
                    double u = 1 - t;
                    double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                    bb.add(Point{w0 * cur.x + w1 * c.p[0].x + w2 * c.p[1].x + w3 * c.p[2].x,
                            w0 * cur.y + w1 * c.p[0].y + w2 * c.p[1].y + w3 * c.p[2].y});
                }
                cur = c.p[2];
                break;
            }
            // cur can stay as it is: PathBuilder puts a Move before whatever is drawn after a
            // close.
            case Op::Close:
                break;
        }
    }
    return bb.rect();
}

void transformPath(std::vector<PathCommand>& commands, const Matrix& m) {
    if (m.isIdentity()) return;
    for (auto& c : commands) {
        // The number of points in use: three for a cubic, none for a close, one otherwise.
        int n = c.op == Op::Cubic ? 3 : c.op == Op::Close ? 0 : 1;
        for (int i = 0; i < n; ++i) c.p[i] = m.apply(c.p[i]);
    }
}

}  // namespace pintalo
