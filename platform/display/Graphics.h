#pragma once
// Vector drawing as plain data: a list of painted paths. Shapes drawn in code and shapes
// read from asset packages both use it; the renderer turns it into pixels, and hit tests
// use the same geometry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Color.h"
#include "platform/display/Geometry.h"

namespace pintalo {

struct PathCommand {
    enum class Op { Move, Line, Cubic, Close };
    Op op = Op::Move;
    // Move/Line use p[0]; Cubic uses p[0], p[1] (controls) and p[2] (end).
    Point p[3];
};

struct GradientStop {
    double offset = 0;
    Color color;
};

struct Paint {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    Color color;                       // Solid
    std::vector<GradientStop> stops;   // Linear, Radial
    Point p1, p2;                      // Linear: from p1 to p2. Radial: centre p1, focus p2
    double radius = 0;                 // Radial
    Matrix gradientTransform;          // from gradient space to path space
    enum class Spread { Pad, Reflect, Repeat } spread = Spread::Pad;

    static Paint solid(Color c) {
        Paint p;
        p.kind = Kind::Solid;
        p.color = c;
        return p;
    }
    bool isVisible() const { return kind != Kind::None; }
};

enum class FillRule { NonZero, EvenOdd };
enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

struct PathItem {
    std::vector<PathCommand> commands;
    Paint fill;
    Paint stroke;
    double strokeWidth = 1;
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    FillRule fillRule = FillRule::NonZero;
    double opacity = 1;  // applies to fill and stroke together
};

// Text placed inside a drawing (asset packages' <text>); laid out by the renderer.
struct TextItem {
    std::string text;
    std::string fontFamily;
    double fontSize = 16;
    bool bold = false;
    Color color;
    Point position;  // baseline start, adjusted by anchor
    enum class Anchor { Start, Middle, End } anchor = Anchor::Start;
    Matrix transform;
    double opacity = 1;
};

class Graphics {
public:
    // Drawing API in the manner of a retained vector canvas.
    void clear();
    void lineStyle(double width, Color color);  // width 0 or alpha 0: no stroke
    void noLineStyle();
    void beginFill(Color color);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);  // quadratic
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawCircle(double cx, double cy, double r);
    void drawEllipse(double cx, double cy, double rx, double ry);

    // Direct access for loaders.
    void addItem(PathItem item);
    void addText(TextItem text);
    const std::vector<PathItem>& items() const { return items_; }
    const std::vector<TextItem>& texts() const { return texts_; }
    bool empty() const { return items_.empty() && texts_.empty(); }

    // Bounds of everything drawn, strokes included, in the drawing's own coordinates.
    Rect bounds() const;
    // Exact test against filled areas and stroked lines.
    bool hitTest(Point p) const;
    // Bumped on every change, so caches can tell a drawing changed.
    uint64_t version() const { return version_; }

private:
    PathItem& current();
    void touch();

    std::vector<PathItem> items_;
    std::vector<TextItem> texts_;
    Paint pendingFill_;
    Paint pendingStroke_;
    double pendingWidth_ = 1;
    bool open_ = false;  // the last item is still being added to
    uint64_t version_ = 1;
    mutable bool boundsValid_ = false;
    mutable Rect bounds_;
};

// Appends closed outlines to a path: a rectangle with corners rounded by radii rx and ry
// (square corners when either is 0), and an ellipse, each as cubic curves.
void appendRoundRect(std::vector<PathCommand>& path, double x, double y, double w, double h, double rx, double ry);
void appendEllipse(std::vector<PathCommand>& path, double cx, double cy, double rx, double ry);

// Flattens a path into polylines (one per subpath) with the given tolerance.
std::vector<std::vector<Point>> flattenPath(const std::vector<PathCommand>& commands, double tolerance = 0.25);

// Measures text for bounds and hit tests; the renderer installs the real one (Pango).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height of the laid-out text (its ink box from the top-left of the layout).
    virtual Rect measure(const std::string& text, const std::string& family, double size, bool bold,
                         double wrapWidth) const = 0;
    // True when an unwrapped text's box grows in proportion to its font size (unhinted
    // outlines, unrounded glyph positions). Such text is then measured once, at one size,
    // and scaled: a font at a new size costs far more to make than a layout at a known one,
    // and a picture whose numbers each have their own size would make hundreds of fonts.
    virtual bool scalesWithSize() const { return false; }
    static const TextMeasurer& current();
    static void install(std::shared_ptr<TextMeasurer> measurer);
    // The measurer, remembering each text it measured when it scales with size (as install
    // makes the current one), for one thread.
    static std::shared_ptr<TextMeasurer> remembering(std::shared_ptr<TextMeasurer> measurer);
};

}  // namespace pintalo
